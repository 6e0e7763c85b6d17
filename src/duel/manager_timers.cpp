// The duel timers: a match countdown shared by both players, an accumulated
// count-up per player that runs only in that player's turns, and a turn
// countdown per player that starts again at every turn.
//
// Countdowns hold their nominal time plus one second, so that the truncated
// display shows the nominal time for the first second and "00:00" for the
// last. Where a handler sets a countdown that is not running it writes the
// display from the value less that second.
#include "duel/manager.h"
#include "model/clock_text.h"
#include "settings/board_values.h"

namespace duelboard {

namespace {

constexpr float kMatchStart = 2401;  // 40:00
constexpr float kTurnStart = 181;    // 03:00
constexpr const char* kMatchStartText = "40:00";
constexpr const char* kAccumStartText = "00:00";
constexpr const char* kTurnStartText = "03:00";
// The start control's label is also its state, so these two are never
// translated.
constexpr const char* kPlay = "Play";
constexpr const char* kPause = "Pause";
constexpr const char* kTimeOver = "Time's Over";

bool Shown(const Object* o) { return o->ActiveInHierarchy(); }

std::string CountdownText(float seconds) { return seconds > 0 ? ClockText(seconds) : std::string(kTimeOver); }

void ShowPair(Object* p1, Object* p2, bool on) {
    p1->SetActive(on);
    p2->SetActive(on);
}

void UpdateArea(Object* area, Object* match, Object* box, Object* accum, Object* turn) {
    area->SetActive(Shown(match) || Shown(accum) || Shown(turn));
    box->SetActive(Shown(accum) || Shown(turn));
}

// The accumulated count-up and the turn countdown go to `player`, whose
// countdown starts again at its maximum; the other player's is set back to
// its maximum and shown at rest.
void HandOver(Manager& m, int player) {
    const bool one = player == 1;
    if (m.Timer1Accumbool || m.Timer2Accumbool) {
        m.Timer1Accumbool = one;
        m.Timer2Accumbool = !one;
        m.TimerStartBText->SetText(kPause);
    }
    if (!m.Timer1Turnbool && !m.Timer2Turnbool) return;
    float& mine = one ? m.timer1turntimer : m.timer2turntimer;
    float& other = one ? m.timer2turntimer : m.timer1turntimer;
    mine = one ? m.timer1turnMaxtimer : m.timer2turnMaxtimer;
    other = (one ? m.timer2turnMaxtimer : m.timer1turnMaxtimer) - 1;
    m.Timer1TurnUpdate();
    m.Timer2TurnUpdate();
    other += 1;
    m.Timer1Turnbool = one;
    m.Timer2Turnbool = !one;
    m.TimerStartBText->SetText(kPause);
}

// With no numbered turn nobody's own clock can run; the match countdown
// goes on.
void StopPlayerClocks(Manager& m) {
    if (m.Timer1Accumbool || m.Timer2Accumbool) {
        m.Timer1Accumbool = false;
        m.Timer2Accumbool = false;
        m.TimerStartBText->SetText(kPlay);
        m.TimerResetGroup->SetActive(true);
    }
    if (!m.Timer1Turnbool && !m.Timer2Turnbool) return;
    m.timer1turntimer = m.timer1turnMaxtimer - 1;
    m.timer2turntimer = m.timer2turnMaxtimer - 1;
    m.Timer1TurnUpdate();
    m.Timer2TurnUpdate();
    m.Timer1Turnbool = false;
    m.Timer2Turnbool = false;
    m.TimerStartBText->SetText(kPlay);
    m.TimerResetGroup->SetActive(true);
}

void ClearRunFlags(Manager& m) {
    m.TimerMatchbool = false;
    m.Timer1Accumbool = false;
    m.Timer2Accumbool = false;
    m.Timer1Turnbool = false;
    m.Timer2Turnbool = false;
    m.Timerbool = false;
}

// A kind switched off: its areas go, both players' areas are laid out
// again, its adjustment controls go (for kinds that have them), and the
// start control goes with the last kind.
void SwitchKindOff(Manager& m, Object* pan1, Object* pan2, Object* adjustments) {
    ShowPair(pan1, pan2, false);
    m.TimerPan1Update();
    m.TimerPan2Update();
    if (adjustments != nullptr) adjustments->SetActive(false);
    if (!Shown(m.Timer1Pan)) m.TimerStartGroup->SetActive(false);
}

}  // namespace

void Manager::TimerMatchUpdate() {
    const std::string text = CountdownText(timermatchtimer);
    TimerMatch1BText->SetText(text);
    TimerMatch2BText->SetText(text);
}

void Manager::Timer1AccumUpdate() { TimerAccum1BText->SetText(ClockText(timer1accumtimer)); }
void Manager::Timer2AccumUpdate() { TimerAccum2BText->SetText(ClockText(timer2accumtimer)); }
void Manager::Timer1TurnUpdate() { TimerTurn1BText->SetText(CountdownText(timer1turntimer)); }
void Manager::Timer2TurnUpdate() { TimerTurn2BText->SetText(CountdownText(timer2turntimer)); }

void Manager::AdvanceTimers(float elapsed) {
    if (!Timerbool) return;
    // A countdown past zero is neither stopped nor held: it goes on below
    // zero, reading "Time's Over", until the timers are paused.
    if (TimerMatchbool) {
        timermatchtimer -= elapsed;
        TimerMatchUpdate();
        MatchWarning(true);
    }
    if (Timer1Accumbool) {
        timer1accumtimer += elapsed;
        Timer1AccumUpdate();
    }
    if (Timer2Accumbool) {
        timer2accumtimer += elapsed;
        Timer2AccumUpdate();
    }
    if (Timer1Turnbool) {
        timer1turntimer -= elapsed;
        Timer1TurnUpdate();
    }
    if (Timer2Turnbool) {
        timer2turntimer -= elapsed;
        Timer2TurnUpdate();
    }
    if (!TimerMatchbool && !Timer1Accumbool && !Timer2Accumbool && !Timer1Turnbool && !Timer2Turnbool) {
        Timerbool = false;
    }
}

void Manager::TimerB() {
    if (Shown(TimerCan)) {
        TimerCan->SetActive(false);
        ToolTurnOffB->SetActive(false);
        BoardValues::RestartAutoHide();
    } else {
        TimerCan->SetActive(true);
        OffUpToolCan();
        CounterCanOff();
        TurnCan->SetActive(false);
        LogCan->SetActive(false);
        MatchCan->SetActive(false);
        ToolTurnOffB->SetActive(true);
    }
    Audioc();
}

// Switching a kind off leaves its run flag alone: kinds are switched only in
// the set-up state, where nothing runs.
void Manager::TimerMatchB() {
    if (Shown(TimerMatch1Pan)) {
        SwitchKindOff(*this, TimerMatch1Pan, TimerMatch2Pan, TimerMatchGroup);
    } else {
        ShowPair(Timer1Pan, Timer2Pan, true);
        ShowPair(TimerMatch1Pan, TimerMatch2Pan, true);
        TimerPan1Update();
        TimerPan2Update();
        timermatchtimer = kMatchStart;
        TimerMatch1BText->SetText(kMatchStartText);
        TimerMatch2BText->SetText(kMatchStartText);
        MatchWarning(false);
        TimerMatchGroup->SetActive(true);
        TimerStartGroup->SetActive(true);
    }
    BoardValues::RestartAutoHide();
    Audioc();
}

void Manager::TimerAccumB() {
    if (Shown(TimerAccum1Pan)) {
        SwitchKindOff(*this, TimerAccum1Pan, TimerAccum2Pan, nullptr);
    } else {
        ShowPair(Timer1Pan, Timer2Pan, true);
        ShowPair(TimerTurn1Pan, TimerTurn2Pan, true);
        ShowPair(TimerAccum1Pan, TimerAccum2Pan, true);
        TimerPan1Update();
        TimerPan2Update();
        timer1accumtimer = 0;
        timer2accumtimer = 0;
        TimerAccum1BText->SetText(kAccumStartText);
        TimerAccum2BText->SetText(kAccumStartText);
        TimerStartGroup->SetActive(true);
    }
    BoardValues::RestartAutoHide();
    Audioc();
}

void Manager::TimerTurnB() {
    if (Shown(TimerTurn1PanTurn)) {
        SwitchKindOff(*this, TimerTurn1PanTurn, TimerTurn2PanTurn, TimerTurnGroup);
    } else {
        ShowPair(Timer1Pan, Timer2Pan, true);
        ShowPair(TimerTurn1Pan, TimerTurn2Pan, true);
        ShowPair(TimerTurn1PanTurn, TimerTurn2PanTurn, true);
        TimerPan1Update();
        TimerPan2Update();
        timer1turntimer = kTurnStart;
        timer2turntimer = kTurnStart;
        timer1turnMaxtimer = kTurnStart;
        timer2turnMaxtimer = kTurnStart;
        TimerTurn1BText->SetText(kTurnStartText);
        TimerTurn2BText->SetText(kTurnStartText);
        TimerTurnGroup->SetActive(true);
        TimerStartGroup->SetActive(true);
    }
    BoardValues::RestartAutoHide();
    Audioc();
}

void Manager::TimerPan1Update() {
    UpdateArea(Timer1Pan, TimerMatch1Pan, TimerTurn1Pan, TimerAccum1Pan, TimerTurn1PanTurn);
}

void Manager::TimerPan2Update() {
    UpdateArea(Timer2Pan, TimerMatch2Pan, TimerTurn2Pan, TimerAccum2Pan, TimerTurn2PanTurn);
}

void Manager::TimerMatchPB() {
    if (Shown(TimerMatch1Pan)) {
        timermatchtimer += 59;
        TimerMatchUpdate();
        timermatchtimer += 1;
        MatchWarning(false);
    }
    BoardValues::RestartAutoHide();
    Audioc();
}

// Never below a nominal minute.
void Manager::TimerMatchMB() {
    if (Shown(TimerMatch1Pan) && timermatchtimer > 62) {
        timermatchtimer -= 61;
        TimerMatchUpdate();
        timermatchtimer += 1;
        MatchWarning(false);
    }
    BoardValues::RestartAutoHide();
    Audioc();
}

void Manager::TimerTurnPB() {
    if (Shown(TimerTurn1Pan)) {
        timer1turntimer += 29;
        timer2turntimer += 29;
        timer1turnMaxtimer += 30;
        timer2turnMaxtimer += 30;
        Timer1TurnUpdate();
        Timer2TurnUpdate();
        timer1turntimer += 1;
        timer2turntimer += 1;
    }
    BoardValues::RestartAutoHide();
    Audioc();
}

// Never below a nominal half minute; both players' countdowns move together,
// so player 1's stands for both.
void Manager::TimerTurnMB() {
    if (Shown(TimerTurn1Pan) && timer1turntimer > 32) {
        timer1turntimer -= 31;
        timer2turntimer -= 31;
        timer1turnMaxtimer -= 30;
        timer2turnMaxtimer -= 30;
        Timer1TurnUpdate();
        Timer2TurnUpdate();
        timer1turntimer += 1;
        timer2turntimer += 1;
    }
    BoardValues::RestartAutoHide();
    Audioc();
}

void Manager::TimerStartB() {
    if (TimerStartBText->Text() == kPlay) {
        TimerTypeGroup->SetActive(false);
        TimerMatchGroup->SetActive(false);
        TimerTurnGroup->SetActive(false);
        TimerResetGroup->SetActive(false);
        TimerStartBText->SetText(kPause);
        if (Shown(TimerMatch1Pan)) {
            TimerMatchbool = true;
            Timerbool = true;
        }
        if (Shown(TimerAccum1Pan)) {
            if (Shown(TurnIconP1BG) && TurnQty >= 1) {
                Timer1Accumbool = true;
                Timerbool = true;
            } else if (Shown(TurnIconP2BG) && TurnQty >= 1) {
                Timer2Accumbool = true;
                Timerbool = true;
            } else if (TurnQty == 0) {
                // Turn 1 is player 1's, whoever was marked before.
                TurnP1B();
                TurnAdd();
                Timer1Accumbool = true;
                Timerbool = true;
            }
        }
        // The box shows while either the accumulated or the turn kind is on,
        // so with the accumulated kind alone player 1's turn countdown runs
        // too, unseen.
        if (Shown(TimerTurn1Pan)) {
            if (Shown(TurnIconP1BG) && TurnQty >= 1) {
                Timer1Turnbool = true;
            } else if (Shown(TurnIconP2BG) && TurnQty >= 1) {
                Timer2Turnbool = true;
            } else {
                TurnP1B();
                TurnAdd();
                Timer1Turnbool = true;
            }
            Timerbool = true;
        }
        TimerCan->SetActive(false);
        ToolTurnOffB->SetActive(false);
    } else {
        // Paused timers keep their values; starting again resumes them.
        TimerStartBText->SetText(kPlay);
        ClearRunFlags(*this);
        TimerResetGroup->SetActive(true);
    }
    BoardValues::RestartAutoHide();
    Audioc();
}

void Manager::TimerPanB() {
    if (!Shown(TurnIconB)) {
        TurnAdd();
        if (Shown(Timer1Pan)) {
            if (Shown(TimerMatch1Pan) && !TimerMatchbool) {
                TimerMatchbool = true;
                Timerbool = true;
            }
            // A tap on the clock starts the clocks it shows: player 1 has
            // turn 1 (the TurnAdd below makes it so), so his count-up and his
            // countdown run from here, and the control then reads "Pause" as
            // for any running timer. Kinds that are off are not started, so
            // that nothing runs unseen.
            if (Shown(TimerAccum1Pan)) {
                Timer1Accumbool = true;
                Timerbool = true;
            }
            if (Shown(TimerTurn1PanTurn)) {
                Timer1Turnbool = true;
                Timerbool = true;
            }
            if (Timerbool) TimerStartBText->SetText(kPause);
        }
    }
    if (Shown(TurnIconB)) TurnAdd();
    if (TimerStartBText->Text() == kPause) TimerResetGroup->SetActive(false);
    TimerTypeGroup->SetActive(false);
    TimerMatchGroup->SetActive(false);
    TimerTurnGroup->SetActive(false);
    Audioc();
}

void Manager::TimerTurnSwitch() {
    if (Shown(TurnIconP1BG) && TurnQty >= 1) {
        HandOver(*this, 1);
    } else if (Shown(TurnIconP2BG) && TurnQty >= 1) {
        HandOver(*this, 2);
    } else if (TurnQty == 0) {
        StopPlayerClocks(*this);
    }
}

void Manager::TimerResetB() {
    ClearRunFlags(*this);
    TimerTypeGroup->SetActive(true);
    TimerMatchGroup->SetActive(false);
    TimerTurnGroup->SetActive(false);
    TimerStartBText->SetText(kPlay);
    TimerStartGroup->SetActive(false);
    TimerResetGroup->SetActive(false);
    for (Object* o : {Timer1Pan, Timer2Pan, TimerTurn1Pan, TimerTurn2Pan, TimerMatch1Pan, TimerMatch2Pan,
                      TimerAccum1Pan, TimerAccum2Pan, TimerTurn1PanTurn, TimerTurn2PanTurn}) {
        o->SetActive(false);
    }
    timermatchtimer = kMatchStart;
    TimerMatch1BText->SetText(kMatchStartText);
    TimerMatch2BText->SetText(kMatchStartText);
    MatchWarning(false);
    timer1accumtimer = 0;
    timer2accumtimer = 0;
    TimerAccum1BText->SetText(kAccumStartText);
    TimerAccum2BText->SetText(kAccumStartText);
    timer1turntimer = kTurnStart;
    timer2turntimer = kTurnStart;
    timer1turnMaxtimer = kTurnStart;
    timer2turnMaxtimer = kTurnStart;
    TimerTurn1BText->SetText(kTurnStartText);
    TimerTurn2BText->SetText(kTurnStartText);
}

}  // namespace duelboard
