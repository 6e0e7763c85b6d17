// The duel timers' presenter: the clocks themselves (their values, which run,
// the kinds switched on, whether the start key pauses) are the model's
// (model/duel_clocks.h); these handlers change them and paint the timer
// panel, the displays and the start key.
#include "duel/manager.h"

namespace duelboard {

namespace {

// The start key's captions; never translated.
constexpr const char* kPlay = "Play";
constexpr const char* kPause = "Pause";

bool Shown(const Object* o) { return o->ActiveInHierarchy(); }

void ShowPair(Object* p1, Object* p2, bool on) {
    p1->SetActive(on);
    p2->SetActive(on);
}

bool AnyKind(const DuelClocks& c) { return c.matchOn || c.accumOn || c.turnOn; }
bool PlayerClocksRun(const DuelClocks& c) { return c.accumRuns[0] || c.accumRuns[1]; }
bool TurnClocksRun(const DuelClocks& c) { return c.turnRuns[0] || c.turnRuns[1]; }

}  // namespace

void Manager::TimerMatchUpdate() {
    const std::string text = CountdownText(D().clocks.match);
    TimerMatch1BText->SetText(text);
    TimerMatch2BText->SetText(text);
}

void Manager::Timer1AccumUpdate() { TimerAccum1BText->SetText(CountUpText(D().clocks.accum[0])); }
void Manager::Timer2AccumUpdate() { TimerAccum2BText->SetText(CountUpText(D().clocks.accum[1])); }
void Manager::Timer1TurnUpdate() { TimerTurn1BText->SetText(CountdownText(D().clocks.turn[0])); }
void Manager::Timer2TurnUpdate() { TimerTurn2BText->SetText(CountdownText(D().clocks.turn[1])); }

void Manager::PaintClocksAtRest() {
    const DuelClocks& c = D().clocks;
    const std::string match = CountdownSetText(c.match);
    TimerMatch1BText->SetText(match);
    TimerMatch2BText->SetText(match);
    TimerTurn1BText->SetText(CountdownSetText(c.turn[0]));
    TimerTurn2BText->SetText(CountdownSetText(c.turn[1]));
    Timer1AccumUpdate();
    Timer2AccumUpdate();
    TimerStartBText->SetText(c.started ? kPause : kPlay);
    Mirror();
}

void Manager::PaintKinds() {
    const DuelClocks& c = D().clocks;
    ShowPair(Timer1Pan, Timer2Pan, AnyKind(c));
    ShowPair(TimerMatch1Pan, TimerMatch2Pan, c.matchOn);
    // The box holds the accumulated and the turn displays.
    ShowPair(TimerTurn1Pan, TimerTurn2Pan, c.accumOn || c.turnOn);
    ShowPair(TimerAccum1Pan, TimerAccum2Pan, c.accumOn);
    ShowPair(TimerTurn1PanTurn, TimerTurn2PanTurn, c.turnOn);
}

void Manager::AdvanceTimers(float elapsed) {
    DuelClocks& c = D().clocks;
    if (!c.Advance(elapsed)) return;
    if (c.matchRuns) {
        TimerMatchUpdate();
        MatchWarning(true);
    }
    if (c.accumRuns[0]) Timer1AccumUpdate();
    if (c.accumRuns[1]) Timer2AccumUpdate();
    if (c.turnRuns[0]) Timer1TurnUpdate();
    if (c.turnRuns[1]) Timer2TurnUpdate();
    Mirror();
}

void Manager::TimerB() {
    if (Shown(TimerCan)) {
        TimerCan->SetActive(false);
        ToolTurnOffB->SetActive(false);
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

// Switching a kind off leaves its run flags alone: kinds are switched only
// in the set-up state, where nothing runs. The start control goes with the
// last kind.
void Manager::TimerMatchB() {
    DuelClocks& c = D().clocks;
    c.matchOn = !c.matchOn;
    if (c.matchOn) c.match = DuelClocks::kMatchStart;
    PaintKinds();
    TimerMatchGroup->SetActive(c.matchOn);
    TimerStartGroup->SetActive(AnyKind(c));
    if (c.matchOn) {
        TimerMatch1BText->SetText(CountdownSetText(c.match));
        TimerMatch2BText->SetText(CountdownSetText(c.match));
        MatchWarning(false);
    }
    Mirror();
    Audioc();
}

void Manager::TimerAccumB() {
    DuelClocks& c = D().clocks;
    c.accumOn = !c.accumOn;
    if (c.accumOn) c.accum = {0, 0};
    PaintKinds();
    TimerStartGroup->SetActive(AnyKind(c));
    if (c.accumOn) {
        Timer1AccumUpdate();
        Timer2AccumUpdate();
    }
    Mirror();
    Audioc();
}

void Manager::TimerTurnB() {
    DuelClocks& c = D().clocks;
    c.turnOn = !c.turnOn;
    if (c.turnOn) c.turn = c.turnMax = {DuelClocks::kTurnStart, DuelClocks::kTurnStart};
    PaintKinds();
    TimerTurnGroup->SetActive(c.turnOn);
    TimerStartGroup->SetActive(AnyKind(c));
    if (c.turnOn) {
        TimerTurn1BText->SetText(CountdownSetText(c.turn[0]));
        TimerTurn2BText->SetText(CountdownSetText(c.turn[1]));
    }
    Mirror();
    Audioc();
}

void Manager::TimerPan1Update() {
    const DuelClocks& c = D().clocks;
    Timer1Pan->SetActive(AnyKind(c));
    TimerTurn1Pan->SetActive(c.accumOn || c.turnOn);
}

void Manager::TimerPan2Update() {
    const DuelClocks& c = D().clocks;
    Timer2Pan->SetActive(AnyKind(c));
    TimerTurn2Pan->SetActive(c.accumOn || c.turnOn);
}

// There is no upper bound.
void Manager::TimerMatchPB() {
    DuelClocks& c = D().clocks;
    if (c.matchOn) {
        c.match += 60 * DuelClocks::kSecond;
        TimerMatch1BText->SetText(CountdownSetText(c.match));
        TimerMatch2BText->SetText(CountdownSetText(c.match));
        MatchWarning(false);
    }
    Mirror();
    Audioc();
}

// Never below a nominal minute.
void Manager::TimerMatchMB() {
    DuelClocks& c = D().clocks;
    if (c.matchOn && c.match > 62 * DuelClocks::kSecond) {
        c.match -= 60 * DuelClocks::kSecond;
        TimerMatch1BText->SetText(CountdownSetText(c.match));
        TimerMatch2BText->SetText(CountdownSetText(c.match));
        MatchWarning(false);
    }
    Mirror();
    Audioc();
}

void Manager::TimerTurnPB() {
    DuelClocks& c = D().clocks;
    if (c.accumOn || c.turnOn) {
        for (int p = 0; p < 2; ++p) {
            c.turn[p] += 30 * DuelClocks::kSecond;
            c.turnMax[p] += 30 * DuelClocks::kSecond;
        }
        TimerTurn1BText->SetText(CountdownSetText(c.turn[0]));
        TimerTurn2BText->SetText(CountdownSetText(c.turn[1]));
    }
    Mirror();
    Audioc();
}

// Never below a nominal half minute; both players' countdowns move together,
// so player 1's stands for both.
void Manager::TimerTurnMB() {
    DuelClocks& c = D().clocks;
    if ((c.accumOn || c.turnOn) && c.turn[0] > 32 * DuelClocks::kSecond) {
        for (int p = 0; p < 2; ++p) {
            c.turn[p] -= 30 * DuelClocks::kSecond;
            c.turnMax[p] -= 30 * DuelClocks::kSecond;
        }
        TimerTurn1BText->SetText(CountdownSetText(c.turn[0]));
        TimerTurn2BText->SetText(CountdownSetText(c.turn[1]));
    }
    Mirror();
    Audioc();
}

void Manager::TimerStartB() {
    DuelClocks& c = D().clocks;
    if (!c.started) {
        TimerTypeGroup->SetActive(false);
        TimerMatchGroup->SetActive(false);
        TimerTurnGroup->SetActive(false);
        TimerResetGroup->SetActive(false);
        c.started = true;
        TimerStartBText->SetText(kPause);
        if (c.matchOn) c.matchRuns = c.anyRuns = true;
        const TurnState& t = D().turn;
        if (c.accumOn) {
            if (t.player == 1 && t.number >= 1) {
                c.accumRuns[0] = c.anyRuns = true;
            } else if (t.player == 2 && t.number >= 1) {
                c.accumRuns[1] = c.anyRuns = true;
            } else if (t.number == 0) {
                // Turn 1 is player 1's, whoever was marked before.
                TurnP1B();
                TurnAdd();
                c.accumRuns[0] = c.anyRuns = true;
            }
        }
        // The box shows while either the accumulated or the turn kind is on,
        // so with the accumulated kind alone player 1's turn countdown runs
        // too, unseen.
        if (c.accumOn || c.turnOn) {
            if (t.player == 1 && t.number >= 1) {
                c.turnRuns[0] = true;
            } else if (t.player == 2 && t.number >= 1) {
                c.turnRuns[1] = true;
            } else {
                TurnP1B();
                TurnAdd();
                c.turnRuns[0] = true;
            }
            c.anyRuns = true;
        }
        TimerCan->SetActive(false);
        ToolTurnOffB->SetActive(false);
    } else {
        // Paused timers keep their values; starting again resumes them.
        c.started = false;
        c.StopAll();
        TimerResetGroup->SetActive(true);
    }
    TimerStartBText->SetText(c.started ? kPause : kPlay);
    Mirror();
    Audioc();
}

void Manager::TimerPanB() {
    DuelClocks& c = D().clocks;
    if (!D().turn.counterOn) {
        TurnAdd();
        if (AnyKind(c)) {
            if (c.matchOn && !c.matchRuns) c.matchRuns = c.anyRuns = true;
            // A tap on the clock starts the clocks it shows: player 1 has
            // turn 1 (the TurnAdd below makes it so), so his count-up and his
            // countdown run from here, and the control then reads "Pause" as
            // for any running timer. Kinds that are off are not started, so
            // that nothing runs unseen.
            if (c.accumOn) c.accumRuns[0] = c.anyRuns = true;
            if (c.turnOn) c.turnRuns[0] = c.anyRuns = true;
            if (c.anyRuns) c.started = true;
        }
    }
    if (D().turn.counterOn) TurnAdd();
    if (c.started) TimerResetGroup->SetActive(false);
    TimerTypeGroup->SetActive(false);
    TimerMatchGroup->SetActive(false);
    TimerTurnGroup->SetActive(false);
    TimerStartBText->SetText(c.started ? kPause : kPlay);
    Mirror();
    Audioc();
}

// The accumulated count-up and the turn countdown go to the player whose
// turn it is, whose countdown starts again at its maximum; the other
// player's is set back to its maximum and shown at rest. With no numbered
// turn nobody's own clock can run; the match countdown goes on.
void Manager::TimerTurnSwitch() {
    DuelClocks& c = D().clocks;
    const TurnState& t = D().turn;
    if ((t.player == 1 || t.player == 2) && t.number >= 1) {
        const int mine = t.player - 1;
        const int other = 1 - mine;
        if (PlayerClocksRun(c)) {
            c.accumRuns[mine] = true;
            c.accumRuns[other] = false;
            c.started = true;
        }
        if (TurnClocksRun(c)) {
            c.turn = c.turnMax;
            Label* texts[] = {TimerTurn1BText, TimerTurn2BText};
            texts[mine]->SetText(CountdownText(c.turn[mine]));
            texts[other]->SetText(CountdownSetText(c.turn[other]));
            c.turnRuns[mine] = true;
            c.turnRuns[other] = false;
            c.started = true;
        }
    } else if (t.number == 0) {
        if (PlayerClocksRun(c)) {
            c.accumRuns = {false, false};
            c.started = false;
            TimerResetGroup->SetActive(true);
        }
        if (TurnClocksRun(c)) {
            // Both back at their maximum, less the second a running
            // countdown shows its nominal time by.
            for (int p = 0; p < 2; ++p) c.turn[p] = c.turnMax[p] - DuelClocks::kSecond;
            Timer1TurnUpdate();
            Timer2TurnUpdate();
            c.turnRuns = {false, false};
            c.started = false;
            TimerResetGroup->SetActive(true);
        }
    }
    TimerStartBText->SetText(c.started ? kPause : kPlay);
    Mirror();
}

void Manager::TimerResetB() {
    DuelClocks& c = D().clocks;
    c.Reset();
    TimerTypeGroup->SetActive(true);
    TimerMatchGroup->SetActive(false);
    TimerTurnGroup->SetActive(false);
    TimerStartGroup->SetActive(false);
    TimerResetGroup->SetActive(false);
    PaintKinds();
    PaintClocksAtRest();
    MatchWarning(false);
}

}  // namespace duelboard
