// Warnings of the match clock: a short cue and a change of colour when the
// clock first reads 05:00 and 01:00, and a cue of its own when time is over.
// Each warning is reached once on the way down, however long a frame is; a
// clock set back above one (a new match time, a reset) makes it due again.
#include "duel/manager.h"
#include "settings/pref_keys.h"
#include "settings/spoken_texts.h"

namespace duelboard {

namespace {

constexpr std::int32_t kFiveMinutes = DuelClocks::kFiveMinutes;
constexpr std::int32_t kOver = DuelClocks::kOver;

constexpr Rgba kFiveMinutesColour = Rgba8(255, 196, 64, 255);
constexpr Rgba kOneMinuteColour = Rgba8(255, 92, 92, 255);

}  // namespace

void Manager::MatchWarning(bool cue) {
    const bool on = Read(Store(), key::TimerWarn) == 0;
    DuelClocks& clocks = D().clocks;
    const std::int32_t level = MatchWarningAt(clocks.match);
    // When one frame passes several warnings, the most urgent one sounds.
    if (cue && on && level > clocks.warned) {
        Sound* s = level == kOver ? AudioTimerOver : AudioTimerWarn;
        if (!s->IsPlaying()) s->Play();
        Announce(MatchWarningSaid(Read(Store(), key::Language), level));
    }
    clocks.warned = level;
    TimerWarnQty = level;
    const std::int32_t shown = on ? level : 0;
    const Rgba colour = shown == 0 ? matchTextColour_ : shown == kFiveMinutes ? kFiveMinutesColour : kOneMinuteColour;
    TimerMatch1BText->SetColor(colour);
    TimerMatch2BText->SetColor(colour);
}

}  // namespace duelboard
