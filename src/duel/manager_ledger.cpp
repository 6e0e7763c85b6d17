// The ledger: clamping and showing both totals, the smooth count of the
// large displays, the full restart, the start-up call and the two cues.
#include "duel/manager.h"
#include "duel/menu2_cs.h"
#include "platform/pref_store.h"
#include "platform/scene.h"
#include "platform/services.h"
#include "settings/duel_setup.h"
#include "settings/pref_keys.h"

namespace duelboard {

namespace {
constexpr std::int32_t kMaxLife = 999999;
}  // namespace

void Manager::Start() {
    // The match clock's own colour, which the warnings come back to.
    matchTextColour_ = TimerMatch1BText->Color();
    // The full restart every start runs leaves a kept duel where it is.
    const std::string kept = Store().GetRecord(kDuelRecordName);
    FullRestart();
    if (Read(Store(), key::ScreenKeep) == 0) ScreenInfo().SetKeepAwake(true);
    const IntKey soundKeys[] = {key::Sound, key::Sound2, key::Sound3, key::Sound4, key::Sound5};
    Object* holders[] = {Audio1, Audio2, Audio3, Audio4, Audio5};
    for (int i = 0; i < 5; ++i) {
        if (Read(Store(), soundKeys[i]) == 1) holders[i]->SetActive(false);
    }
    if (Read(Store(), key::AutoHide) > 0) HideCount->SetActive(true);
    if (auto* styling = GetScene().Find<Menu2CS>()) {
        styling->LP1Alicheck();
        styling->LP2Alicheck();
        styling->LP1Sizecheck();
        styling->LP2Sizecheck();
    }
    OfferKeptDuel(kept);
}

void Manager::Update(float elapsed) {
    StepDisplay(&p1lpcurrent, p1lp, P1LP, elapsed);
    StepDisplay(&p2lpcurrent, p2lp, P2LP, elapsed);
    AdvanceTimers(elapsed);
    duelSeconds_ += static_cast<double>(elapsed);
    KeepDuel(elapsed);
}

void Manager::StepDisplay(float* current, std::int32_t total, Label* display, float elapsed) {
    const auto target = static_cast<float>(total);
    if (*current == target) return;
    // The count closes a tenth of the gap per hundredth of a second. A frame
    // of a tenth of a second or longer (a stall, a resume) lands on the total
    // instead of overshooting it and swinging about it.
    if (10.0f * elapsed >= 1.0f) {
        *current = target;
    } else {
        *current = *current + ((target - *current) * 10.0f) * elapsed;
    }
    display->SetText(FixedF0(*current));
}

void Manager::UpdateLP(std::int32_t* total, Label* exact) {
    if (*total < 0) {
        *total = 0;
    } else if (*total > kMaxLife) {
        *total = kMaxLife;
    }
    exact->SetText(IntText(*total));
}

void Manager::UpdateP1LP() { UpdateLP(&p1lp, P1CLP); }
void Manager::UpdateP2LP() { UpdateLP(&p2lp, P2CLP); }

void Manager::ResetRestartAllB() {
    KeepFinishedDuel();
    FullRestart();
    ForgetDuel();
}

void Manager::FullRestart() {
    p2lp = StartingLife(Store());
    p1lp = p2lp;
    UpdateP1LP();
    UpdateP2LP();
    p1lpcurrent = 0;
    p2lpcurrent = 0;
    MatchOff();
    TimerResetB();
    ResetBase();
}

void Manager::Audioc() {
    if (!AudioClick->IsPlaying()) AudioClick->Play();
}

void Manager::Audiod() {
    if (!AudioD5->IsPlaying()) AudioD5->Play();
}

}  // namespace duelboard
