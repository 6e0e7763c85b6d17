// The ledger: clamping and showing both totals, the smooth count of the
// large displays, the full restart, the start-up call and the two cues.
#include "duel/manager.h"
#include "duel/menu2_cs.h"
#include "platform/haptics.h"
#include "platform/pref_store.h"
#include "platform/scene.h"
#include "platform/services.h"
#include "settings/duel_setup.h"
#include "settings/pref_keys.h"
#include "settings/spoken_texts.h"

namespace duelboard {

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
        // A stored 1 means the sound is off, so a fresh store with 0 leaves every holder active.
        if (Read(Store(), soundKeys[i]) == 1) holders[i]->SetActive(false);
    }
    if (Read(Store(), key::AutoHide) > 0) HideCount->SetActive(true);
    ShowKeyHints();
    if (auto* styling = GetScene().Find<Menu2CS>()) {
        styling->LP1Alicheck();
        styling->LP2Alicheck();
        styling->LP1Sizecheck();
        styling->LP2Sizecheck();
    }
    // This comes last because it takes the board as it now stands for the baseline that later
    // changes are measured against. Run before the restart, it would let the restart itself count
    // as a change and overwrite the kept duel.
    OfferKeptDuel(kept);
}

// The order matters within a frame: the displays step first so that SayLanded can see a count that
// has just landed, and the clocks advance before KeepDuel so that a write holds this frame's
// times.
void Manager::Update(float elapsed) {
    StepDisplay(&p1lpcurrent, p1lp, P1LP, elapsed);
    StepDisplay(&p2lpcurrent, p2lp, P2LP, elapsed);
    SayLanded(1);
    SayLanded(2);
    AdvanceTimers(elapsed);
    D().AdvanceTimeline(elapsed);
    KeepDuel(elapsed);
    ShowKeyHints();
    KeepTotalsInSight();
}

void Manager::ShowKeyHints() {
    const bool used = KeyboardUsed();
    // The hint objects are touched only when the answer changes, not on every frame.
    if (used == keyHintsShown_) return;
    keyHintsShown_ = used;
    P1KeyHint->SetActive(used);
    P2KeyHint->SetActive(used);
}

// The buzz shares the second sound's switch, and a device without a buzzer is passed over. The
// long pulse marks the change that brings a living player to 0.
void Manager::FeelChange(bool reachedZero) {
    Haptics* buzzer = Buzzer();
    if (buzzer == nullptr || Read(Store(), key::Sound2) == 1) return;
    buzzer->Pulse(reachedZero ? Buzz::Long : Buzz::Tick);
}

// Once the count stands on the total the display is not written again.
void Manager::StepDisplay(float* current, std::int32_t total, Label* display, float elapsed) {
    // The comparison is exact, so the writing ends only when StepCount returns the total itself.
    if (*current == static_cast<float>(total)) return;
    *current = StepCount(*current, total, elapsed);
    display->SetText(FixedF0(*current));
}

// Speech waits until the large display has landed, so quick changes are told as one. With 8000
// said last, losing 1000 and then 500 before the count lands gives a single announcement: total
// 6500, change -1500. Changes that cancel out are not told.
void Manager::SayLanded(int player) {
    const float current = player == 1 ? p1lpcurrent : p2lpcurrent;
    const std::int32_t total = D().Life(player);
    std::int32_t& said = saidLife_[player - 1];
    if (current != static_cast<float>(total) || total == said) return;
    const std::int64_t change = static_cast<std::int64_t>(total) - said;
    said = total;
    Announce(LifeChangeSaid(Read(Store(), key::Language), PlayerName(Store(), player), total, change));
}

// The exact label jumps to the clamped total at once while the large display still counts. Halve
// and Double read this label, so it must be rewritten after every change of life.
void Manager::UpdateLP(int player, Label* exact) {
    D().ClampLife(player);
    exact->SetText(IntText(D().Life(player)));
}

void Manager::UpdateP1LP() { UpdateLP(1, P1CLP); }
void Manager::UpdateP2LP() { UpdateLP(2, P2CLP); }

// Values flow one way, from the duel to these fields, with clock milliseconds turned into seconds.
// Call it after changing the model; a value set directly on a field here is lost at the next call.
void Manager::Mirror() {
    const Duel& d = D();
    TurnQty = d.turn.number;
    PhaseQty = d.turn.phase;
    MatchP1Qty = d.marks[0];
    MatchP2Qty = d.marks[1];
    cal1f = d.calc[0].sign;
    cal2f = d.calc[1].sign;
    const DuelClocks& c = d.clocks;
    timermatchtimer = ClockSeconds(c.match);
    timer1accumtimer = ClockSeconds(c.accum[0]);
    timer2accumtimer = ClockSeconds(c.accum[1]);
    timer1turntimer = ClockSeconds(c.turn[0]);
    timer2turntimer = ClockSeconds(c.turn[1]);
    timer1turnMaxtimer = ClockSeconds(c.turnMax[0]);
    timer2turnMaxtimer = ClockSeconds(c.turnMax[1]);
    TimerMatchbool = c.matchRuns;
    Timer1Accumbool = c.accumRuns[0];
    Timer2Accumbool = c.accumRuns[1];
    Timer1Turnbool = c.turnRuns[0];
    Timer2Turnbool = c.turnRuns[1];
    Timerbool = c.anyRuns;
    TimerWarnQty = c.warned;
}

void Manager::ResetRestartAllB() {
    // The history needs the log, which the restart empties, so this comes first.
    KeepFinishedDuel();
    FullRestart();
    ForgetDuel();
}

// Unlike Reset8000B, this also clears the win marks and resets the timers. The timers go before
// ResetBase, which puts back the controls of a match clock it finds running.
void Manager::FullRestart() {
    D().RestartLife(StartingLife(Store()));
    UpdateP1LP();
    UpdateP2LP();
    // The large displays count up from 0 to the starting life.
    p1lpcurrent = 0;
    p2lpcurrent = 0;
    // A new duel's totals are no change to tell of.
    saidLife_[0] = D().Life(1);
    saidLife_[1] = D().Life(2);
    MatchOff();
    TimerResetB();
    ResetBase();
}

// A click still sounding is left to finish, so rapid presses do not restart it.
void Manager::Audioc() {
    if (!AudioClick->IsPlaying()) AudioClick->Play();
}

void Manager::Audiod() {
    if (!AudioD5->IsPlaying()) AudioD5->Play();
}

}  // namespace duelboard
