// The turn counter (off, unnumbered, numbered), whose turn it is, and the six
// phases of a turn, kept in the model (`Duel::turn`) and painted on the
// board. Every change of the current player or of the number is handed to
// the duel timers.
#include "duel/manager.h"
#include "platform/saturating.h"
#include "platform/services.h"
#include "settings/pref_keys.h"
#include "settings/tool_texts.h"

namespace duelboard {

namespace {

constexpr const char* kNoNumber = "+";
constexpr std::int32_t kDrawPhase = 1;
constexpr std::int32_t kEndPhase = 6;

int OtherPlayer(int player) { return player == 1 ? 2 : 1; }

// A new turn starts at Draw Phase on the side of whoever is marked now.
void RestartPhases(Manager& m, const TurnState& t) {
    if (t.phase <= 0) return;
    if (t.player == 1) m.PhaseP1();
    if (t.player == 2) m.PhaseP2();
}

}  // namespace

void Manager::PaintTurn() {
    const TurnState& t = D().turn;
    TurnIconBText->SetText(t.number != 0 ? IntText(t.number) : kNoNumber);
    TurnIconB->SetActive(t.counterOn);
    TurnIconP1BG->SetActive(t.player == 1);
    TurnIconP2BG->SetActive(t.player == 2);
    PhaseP1PB->SetActive(t.phasePlayer == 1);
    PhaseP1MB->SetActive(t.phasePlayer == 1);
    PhaseP2PB->SetActive(t.phasePlayer == 2);
    PhaseP2MB->SetActive(t.phasePlayer == 2);
    Mirror();
}

void Manager::TurnB() {
    if (TurnCan->ActiveInHierarchy()) {
        TurnCan->SetActive(false);
        ToolTurnOffB->SetActive(false);
    } else {
        TurnCan->SetActive(true);
        OffUpToolCan();
        CounterCanOff();
        TimerCan->SetActive(false);
        LogCan->SetActive(false);
        MatchCan->SetActive(false);
        ToolTurnOffB->SetActive(true);
    }
    Audioc();
}

void Manager::MakeCurrent(int player) {
    TurnState& t = D().turn;
    t.player = player;
    t.counterOn = true;
    PaintTurn();
    if (t.phase > 0) player == 1 ? PhaseP1() : PhaseP2();
    TimerTurnSwitch();
    Audioc();
}

// Back to unnumbered with `player` to begin; the timers are not handed over.
void Manager::ResetTurnTo(int player) {
    TurnState& t = D().turn;
    t.number = 0;
    t.counterOn = true;
    t.player = player;
    PaintTurn();
    if (t.phase > 0) player == 1 ? PhaseP1() : PhaseP2();
    Audioc();
}

void Manager::StartPhasesFor(int player) {
    TurnState& t = D().turn;
    t.phase = kDrawPhase;
    Phaseupdate();
    t.phasePlayer = player;
    PaintTurn();
}

void Manager::TurnP1B() { MakeCurrent(1); }
void Manager::TurnP2B() { MakeCurrent(2); }

void Manager::TurnAdd() {
    TurnState& t = D().turn;
    if (t.number != 0) {
        t.number = AddSaturating(t.number, 1);
        t.counterOn = true;
        t.player = OtherPlayer(t.player);
    } else if (t.counterOn) {
        // Whoever was marked while unnumbered plays turn 1.
        t.number = 1;
    } else {
        t.counterOn = true;
        t.player = 1;
    }
    PaintTurn();
    RestartPhases(*this, t);
    TimerTurnSwitch();
    Audioc();
}

void Manager::TurnMinus() {
    TurnState& t = D().turn;
    if (t.number < 2) {
        TurnOff();
    } else {
        t.number -= 1;
        t.player = OtherPlayer(t.player);
        PaintTurn();
        RestartPhases(*this, t);
    }
    TimerTurnSwitch();
    Audioc();
}

void Manager::TurnP1Reset() { ResetTurnTo(1); }
void Manager::TurnP2Reset() { ResetTurnTo(2); }

void Manager::TurnOff() {
    TurnState& t = D().turn;
    t.number = 0;
    t.counterOn = false;
    t.player = 0;
    PaintTurn();
    TurnCan->SetActive(false);
    ToolTurnOffB->SetActive(false);
    TimerTurnSwitch();
}

void Manager::PhaseP1() { StartPhasesFor(1); }
void Manager::PhaseP2() { StartPhasesFor(2); }

void Manager::PhaseB() {
    OffUpToolCan();
    OffDownToolCan();
    const TurnState& t = D().turn;
    const bool off = t.phasePlayer == 0;
    if (off) {
        // With no turn marked player 1 begins.
        t.player == 2 ? PhaseP2() : PhaseP1();
    } else if (t.player != 1 && t.phasePlayer == 1) {
        PhaseP2();
    } else {
        D().turn.phase = 0;
        Phaseupdate();
        D().turn.phasePlayer = 0;
        PaintTurn();
    }
    Audioc();
}

void Manager::PhaseAdd() {
    D().turn.phase = AddSaturating(D().turn.phase, 1);
    Phaseupdate();
    Audioc();
}

void Manager::PhaseMinus() {
    TurnState& t = D().turn;
    if (t.phase == kDrawPhase) {
        // Back over the start of a turn: End Phase of the turn before, on the
        // side of the player who had it.
        t.phasePlayer = OtherPlayer(t.phasePlayer);
        PaintTurn();
        if (t.number > 0) TurnMinus();
        t.phase = kEndPhase;
    } else {
        t.phase = AddSaturating(t.phase, -1);
    }
    Phaseupdate();
    Audioc();
}

void Manager::Phaseupdate() {
    TurnState& t = D().turn;
    const std::int32_t language = Read(Store(), key::Language);
    if (t.phase >= kDrawPhase && t.phase <= kEndPhase) {
        PhaseP1BText->SetText(PhaseName(t.phase, language));
        PhaseP2BText->SetText(PhaseName(t.phase, language));
    } else if (t.phase == kEndPhase + 1) {
        // Past End Phase: Draw Phase of the next turn on the other side.
        t.phase = kDrawPhase;
        PhaseP1BText->SetText(PhaseName(t.phase, language));
        PhaseP2BText->SetText(PhaseName(t.phase, language));
        t.phasePlayer = OtherPlayer(t.phasePlayer);
        PaintTurn();
        if (t.counterOn && t.number > 0) {
            TurnAdd();
        } else {
            TurnOff();
        }
    } else {
        t.phase = 0;
        t.phasePlayer = 0;
    }
    PaintTurn();
}

}  // namespace duelboard
