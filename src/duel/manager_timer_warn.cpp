// Warnings of the match clock: a short cue and a change of colour when the
// clock first reads 05:00 and 01:00, and a cue of its own when time is over.
// Each warning is reached once on the way down, however long a frame is; a
// clock set back above one (a new match time, a reset) makes it due again.
#include "duel/manager.h"
#include "settings/pref_keys.h"

namespace duelboard {

namespace {

// The clock holds its nominal time plus a second, so it reads 05:00 from
// just below 301 and "Time's Over" from 0.
constexpr float kFiveMinutesShown = 301;
constexpr float kOneMinuteShown = 61;
constexpr std::int32_t kFiveMinutes = 1;
constexpr std::int32_t kOneMinute = 2;
constexpr std::int32_t kOver = 3;

std::int32_t WarnLevel(float seconds) {
    if (seconds <= 0) return kOver;
    if (seconds < kOneMinuteShown) return kOneMinute;
    if (seconds < kFiveMinutesShown) return kFiveMinutes;
    return 0;
}

constexpr Rgba kFiveMinutesColour = Rgba8(255, 196, 64, 255);
constexpr Rgba kOneMinuteColour = Rgba8(255, 92, 92, 255);

}  // namespace

void Manager::MatchWarning(bool cue) {
    const bool on = Read(Store(), key::TimerWarn) == 0;
    const std::int32_t level = WarnLevel(timermatchtimer);
    // When one frame passes several warnings, the most urgent one sounds.
    if (cue && on && level > TimerWarnQty) {
        Sound* s = level == kOver ? AudioTimerOver : AudioTimerWarn;
        if (!s->IsPlaying()) s->Play();
    }
    TimerWarnQty = level;
    const std::int32_t shown = on ? level : 0;
    const Rgba colour = shown == 0 ? matchTextColour_ : shown == kFiveMinutes ? kFiveMinutesColour : kOneMinuteColour;
    TimerMatch1BText->SetColor(colour);
    TimerMatch2BText->SetColor(colour);
}

}  // namespace duelboard
