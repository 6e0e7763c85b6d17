// The turn counter (off, unnumbered, numbered), whose turn it is, and the six
// phases of a turn. Every change of the current player or of the number is
// handed to the duel timers.
#include "duel/manager.h"
#include "platform/saturating.h"
#include "platform/services.h"
#include "settings/board_values.h"
#include "settings/pref_keys.h"
#include "settings/tool_texts.h"

namespace duelboard {

namespace {

constexpr const char* kNoNumber = "+";
constexpr std::int32_t kDrawPhase = 1;
constexpr std::int32_t kEndPhase = 6;

bool Shown(const Object* o) { return o->ActiveInHierarchy(); }

void MarkPlayer(Manager& m, int player) {
    m.TurnIconP1BG->SetActive(player == 1);
    m.TurnIconP2BG->SetActive(player == 2);
}

void ExchangeMarks(Manager& m) { MarkPlayer(m, Shown(m.TurnIconP1BG) ? 2 : 1); }

void ShowPhaseControls(Manager& m, int player) {
    m.PhaseP1PB->SetActive(player == 1);
    m.PhaseP1MB->SetActive(player == 1);
    m.PhaseP2PB->SetActive(player == 2);
    m.PhaseP2MB->SetActive(player == 2);
}

void ExchangePhaseControls(Manager& m) { ShowPhaseControls(m, Shown(m.PhaseP1PB) ? 2 : 1); }

// A new turn starts at Draw Phase on the side of whoever is marked now.
void RestartPhases(Manager& m) {
    if (m.PhaseQty <= 0) return;
    if (Shown(m.TurnIconP1BG)) m.PhaseP1();
    if (Shown(m.TurnIconP2BG)) m.PhaseP2();
}

void MakeCurrent(Manager& m, int player) {
    MarkPlayer(m, player);
    m.TurnIconB->SetActive(true);
    if (m.PhaseQty > 0) player == 1 ? m.PhaseP1() : m.PhaseP2();
    m.TimerTurnSwitch();
    BoardValues::RestartAutoHide();
    m.Audioc();
}

// Back to unnumbered with `player` to begin; the timers are not handed over.
void ResetTo(Manager& m, int player) {
    m.TurnQty = 0;
    m.TurnIconBText->SetText(kNoNumber);
    m.TurnIconB->SetActive(true);
    MarkPlayer(m, player);
    if (m.PhaseQty > 0) player == 1 ? m.PhaseP1() : m.PhaseP2();
    BoardValues::RestartAutoHide();
    m.Audioc();
}

void StartPhasesFor(Manager& m, int player) {
    m.PhaseQty = kDrawPhase;
    m.Phaseupdate();
    ShowPhaseControls(m, player);
}

}  // namespace

void Manager::TurnB() {
    if (Shown(TurnCan)) {
        TurnCan->SetActive(false);
        ToolTurnOffB->SetActive(false);
        BoardValues::RestartAutoHide();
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

void Manager::TurnP1B() { MakeCurrent(*this, 1); }
void Manager::TurnP2B() { MakeCurrent(*this, 2); }

void Manager::TurnAdd() {
    if (TurnQty != 0) {
        TurnQty = AddSaturating(TurnQty, 1);
        TurnIconBText->SetText(IntText(TurnQty));
        TurnIconB->SetActive(true);
        ExchangeMarks(*this);
    } else if (Shown(TurnIconB)) {
        // Whoever was marked while unnumbered plays turn 1.
        TurnQty = 1;
        TurnIconBText->SetText(IntText(TurnQty));
    } else {
        TurnIconBText->SetText(kNoNumber);
        TurnIconB->SetActive(true);
        MarkPlayer(*this, 1);
    }
    RestartPhases(*this);
    TimerTurnSwitch();
    BoardValues::RestartAutoHide();
    Audioc();
}

void Manager::TurnMinus() {
    if (TurnQty < 2) {
        TurnOff();
    } else {
        TurnQty -= 1;
        TurnIconBText->SetText(IntText(TurnQty));
        ExchangeMarks(*this);
        RestartPhases(*this);
    }
    TimerTurnSwitch();
    BoardValues::RestartAutoHide();
    Audioc();
}

void Manager::TurnP1Reset() { ResetTo(*this, 1); }
void Manager::TurnP2Reset() { ResetTo(*this, 2); }

void Manager::TurnOff() {
    TurnQty = 0;
    TurnIconBText->SetText(kNoNumber);
    TurnIconP1BG->SetActive(false);
    TurnIconP2BG->SetActive(false);
    TurnIconB->SetActive(false);
    TurnCan->SetActive(false);
    ToolTurnOffB->SetActive(false);
    TimerTurnSwitch();
}

void Manager::PhaseP1() { StartPhasesFor(*this, 1); }
void Manager::PhaseP2() { StartPhasesFor(*this, 2); }

void Manager::PhaseB() {
    OffUpToolCan();
    OffDownToolCan();
    const bool off = !Shown(PhaseP1PB) && !Shown(PhaseP2PB);
    if (Shown(TurnIconP1BG) && off) {
        PhaseP1();
    } else if (Shown(TurnIconP2BG) && off) {
        PhaseP2();
    } else if (off) {
        // No turn running: player 1 begins.
        PhaseP1();
    } else if (!Shown(TurnIconP1BG) && Shown(PhaseP1PB) && !Shown(PhaseP2PB)) {
        PhaseP2();
    } else {
        PhaseQty = 0;
        Phaseupdate();
        ShowPhaseControls(*this, 0);
    }
    Audioc();
}

void Manager::PhaseAdd() {
    PhaseQty = AddSaturating(PhaseQty, 1);
    Phaseupdate();
    Audioc();
}

void Manager::PhaseMinus() {
    if (PhaseQty == kDrawPhase) {
        // Back over the start of a turn: End Phase of the turn before, on the
        // side of the player who had it.
        ExchangePhaseControls(*this);
        if (TurnQty > 0) TurnMinus();
        PhaseQty = kEndPhase;
    } else {
        PhaseQty = AddSaturating(PhaseQty, -1);
    }
    Phaseupdate();
    Audioc();
}

void Manager::Phaseupdate() {
    const std::int32_t language = Read(Store(), key::Language);
    if (PhaseQty >= kDrawPhase && PhaseQty <= kEndPhase) {
        PhaseP1BText->SetText(PhaseName(PhaseQty, language));
        PhaseP2BText->SetText(PhaseName(PhaseQty, language));
    } else if (PhaseQty == kEndPhase + 1) {
        // Past End Phase: Draw Phase of the next turn on the other side.
        PhaseQty = kDrawPhase;
        PhaseP1BText->SetText(PhaseName(PhaseQty, language));
        PhaseP2BText->SetText(PhaseName(PhaseQty, language));
        ExchangePhaseControls(*this);
        if (Shown(TurnIconB) && TurnQty > 0) {
            TurnAdd();
        } else {
            TurnOff();
        }
    } else {
        PhaseQty = 0;
        ShowPhaseControls(*this, 0);
    }
}

}  // namespace duelboard
