// The duel timers, set up, started and handed over the way players do it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app_fixture.h"

namespace duelboard::testing {
namespace {

// Plays through the duel timers: Kinds switches on the match countdown, the count-up and the turn
// countdown, the start control or a tap on a timer area sets them going, and turn changes move the
// per-player clocks from side to side. Some tests write CurrentDuel().clocks directly, in
// milliseconds, to reach a late moment quickly, then read the Manager's values in seconds.
// Countdowns hold one second more than their nominal time, so 40:00 is stored as 2401 and 03:00 as
// 181. A running countdown drops the fraction, so 2400.5 reads 40:00.
class Timers : public AppTest {
protected:
    void SetUp() override { Launch(); }

    // Opens the timer panel and switches on the kinds named.
    void Kinds(bool match, bool accum, bool turn) {
        // The kind keys are toggles, so the kinds named must be off when this is called. The panel
        // key is pressed only when the panel is closed.
        if (!Shown("TimerCan")) Press("TimerBTool");
        if (match) Press("MatchKind");
        if (accum) Press("AccumKind");
        if (turn) Press("TurnKind");
    }
    // Plus and Minus occur under more than one group, so they are pressed by full path and not by
    // name. A failed press is reported and the test goes on.
    void PressPath(const std::string& path) {
        EXPECT_TRUE(app->Press(scene().FindPath(path))) << "cannot press " << path;
    }
    Manager& m() { return manager(); }
    // Which players' count-up and turn countdown run: 0 none, 1, 2, 3 both.
    int AccumRuns() { return (m().Timer1Accumbool ? 1 : 0) + (m().Timer2Accumbool ? 2 : 0); }
    int TurnRuns() { return (m().Timer1Turnbool ? 1 : 0) + (m().Timer2Turnbool ? 2 : 0); }
};

TEST_F(Timers, StartUpIsTheSetUpStateWithEveryKindOff) {
    EXPECT_EQ(Text("TimerStartBText"), "Play");
    EXPECT_FALSE(Shown("Timer1Pan"));
    EXPECT_FALSE(Shown("Timer2Pan"));
    Press("TimerBTool");
    EXPECT_TRUE(Shown("TimerTypeGroup"));
    EXPECT_FALSE(Shown("TimerStartGroup")) << "nothing to start before a kind is on";
    EXPECT_FALSE(Shown("TimerResetGroup"));
    Kinds(true, true, true);
    for (const char* p : {"1", "2"}) {
        const std::string side = p;
        EXPECT_EQ(Text("TimerMatch" + side + "BText"), "40:00");
        EXPECT_EQ(Text("TimerAccum" + side + "BText"), "00:00");
        EXPECT_EQ(Text("TimerTurn" + side + "BText"), "03:00");
        EXPECT_TRUE(Shown("TimerTurn" + side + "PanTurn"));
    }
    EXPECT_TRUE(Shown("TimerMatchGroup"));
    EXPECT_TRUE(Shown("TimerTurnGroup"));
    EXPECT_TRUE(Shown("TimerStartGroup"));
    // Switching the kinds off again empties the areas and the start control.
    Press("MatchKind");
    Press("TurnKind");
    // The count-up is still on, so the player areas and the start control stay until it goes off
    // too.
    EXPECT_TRUE(Shown("Timer1Pan"));
    EXPECT_FALSE(Shown("TimerMatch2Pan"));
    EXPECT_FALSE(Shown("TimerTurn2PanTurn"));
    EXPECT_FALSE(Shown("TimerMatchGroup"));
    EXPECT_TRUE(Shown("TimerStartGroup"));
    Press("AccumKind");
    EXPECT_FALSE(Shown("Timer1Pan"));
    EXPECT_FALSE(Shown("Timer2Pan"));
    EXPECT_FALSE(Shown("TimerStartGroup"));
}

TEST_F(Timers, MatchCountdownShowsItsNominalTimeThenZeroThenTimesOverAndRunsOn) {
    Kinds(true, false, false);
    Press("TimerStartGroup");
    EXPECT_EQ(Text("TimerStartBText"), "Pause");
    EXPECT_FALSE(Shown("TimerCan")) << "starting closes the panel";
    Tick(0.5f);
    EXPECT_EQ(Text("TimerMatch1BText"), "40:00");
    // One second is left: the first half-second frame leaves 0.5, shown as 00:00, the next leaves
    // exactly 0, which already reads as time over, and the third leaves -0.5.
    CurrentDuel().clocks.match = 1000;
    Tick(0.5f);
    EXPECT_EQ(Text("TimerMatch1BText"), "00:00");
    EXPECT_EQ(Text("TimerMatch2BText"), "00:00");
    Tick(0.5f);
    EXPECT_EQ(Text("TimerMatch1BText"), "Time's Over");
    Tick(0.5f);
    EXPECT_EQ(Text("TimerMatch2BText"), "Time's Over");
    EXPECT_FLOAT_EQ(m().timermatchtimer, -0.5f) << "a countdown goes on below zero";
    EXPECT_TRUE(m().TimerMatchbool);
}

TEST_F(Timers, TurnCountdownReachesTimesOverAndTheCountUpWrapsAfterAnHour) {
    Kinds(false, true, true);
    Press("TimerStartGroup");
    CurrentDuel().clocks.turn[0] = 250;
    // The frame adds 0.5 to 3599.5, and the resulting 3600 seconds show as 00:00. The turn
    // countdown goes from 0.25 to -0.25 in the same frame.
    CurrentDuel().clocks.accum[0] = 3599500;
    Tick(0.5f);
    EXPECT_EQ(Text("TimerTurn1BText"), "Time's Over");
    EXPECT_EQ(Text("TimerAccum1BText"), "00:00");
}

// Whatever the frame rate, the displays and the warnings come when the
// clock's own time says so: a six-minute match shows 05:00 and warns after a
// minute, reaches 00:00 and one minute's warning, then time over.
TEST_F(Timers, DisplaysAndWarningsKeepTimeAtEveryFrameRate) {
    // The seconds of a step come on top of those before it, and the counts are totals for the run.
    // The match holds 361 seconds, so the steps leave 300.5, 0.5 and -0.5. The half second keeps
    // each reading away from a change of display, where rounding in frame lengths such as 1/144
    // could tip it.
    struct Step {
        double seconds;
        const char *match, *accum, *turn;
        int warns, overs;
    } steps[] = {
        {60.5, "05:00", "01:00", "02:00", 1, 0},
        {300.0, "00:00", "06:00", "Time's Over", 2, 0},
        {1.0, "Time's Over", "06:01", "Time's Over", 2, 1},
    };
    for (float rate : {30.0f, 60.0f, 120.0f, 144.0f}) {
        SCOPED_TRACE(rate);
        // Reset restores 40:00 and switches the kinds off, so Kinds turns them on again and 34
        // presses of Minus give 06:00 at each rate.
        manager().TimerResetB();
        Kinds(true, true, true);
        for (int i = 0; i < 34; ++i) PressPath("MainCan/TimerCan/TimerMatchGroup/Minus");
        ASSERT_EQ(Text("TimerMatch1BText"), "06:00");
        const int warns = m().AudioTimerWarn->Plays(), overs = m().AudioTimerOver->Plays();
        Press("TimerStartGroup");
        for (const Step& s : steps) {
            Tick(1.0f / rate, static_cast<int>(std::lround(s.seconds * rate)));
            EXPECT_EQ(Text("TimerMatch1BText"), s.match) << s.seconds;
            EXPECT_EQ(Text("TimerAccum1BText"), s.accum) << s.seconds;
            EXPECT_EQ(Text("TimerTurn1BText"), s.turn) << s.seconds;
            EXPECT_EQ(m().AudioTimerWarn->Plays() - warns, s.warns) << s.seconds;
            EXPECT_EQ(m().AudioTimerOver->Plays() - overs, s.overs) << s.seconds;
        }
        m().TimerStartB();  // pause
    }
}

TEST_F(Timers, AdjustmentsStepWithinTheirLimits) {
    Kinds(true, false, true);
    PressPath("MainCan/TimerCan/TimerMatchGroup/Plus");
    EXPECT_EQ(Text("TimerMatch1BText"), "41:00");
    EXPECT_FLOAT_EQ(m().timermatchtimer, 2461.0f);
    // This is the lower limit, stored as 61 seconds, and Minus leaves it there instead of taking
    // off another 60.
    CurrentDuel().clocks.match = 61000;  // a nominal minute
    PressPath("MainCan/TimerCan/TimerMatchGroup/Minus");
    EXPECT_FLOAT_EQ(m().timermatchtimer, 61.0f);

    PressPath("MainCan/TimerCan/TimerTurnGroup/Plus");
    EXPECT_EQ(Text("TimerTurn2BText"), "03:30");
    // Each press takes 30 seconds from both players: 211 less six times 30 is 31, the least value,
    // and the seventh press changes nothing.
    for (int i = 0; i < 6; ++i) PressPath("MainCan/TimerCan/TimerTurnGroup/Minus");
    EXPECT_EQ(Text("TimerTurn1BText"), "00:30");
    EXPECT_EQ(Text("TimerTurn2BText"), "00:30");
    PressPath("MainCan/TimerCan/TimerTurnGroup/Minus");
    EXPECT_FLOAT_EQ(m().timer1turntimer, 31.0f);
    EXPECT_FLOAT_EQ(m().timer2turntimer, 31.0f);
    // The maximum moves with the countdown, because a turn change restarts the countdown from it.
    EXPECT_FLOAT_EQ(m().timer1turnMaxtimer, 31.0f);
    EXPECT_FLOAT_EQ(m().timer2turnMaxtimer, 31.0f);
}

TEST_F(Timers, StartingWithTheCounterOffGivesTurnOneToPlayerOne) {
    // Starting replaces the mark on player 2 with player 1's turn 1, so the first 2 seconds count
    // for player 1 and the 3 after TurnAdd for player 2.
    manager().TurnP2B();  // unnumbered, player 2 marked
    Kinds(false, true, false);
    Press("TimerStartGroup");
    EXPECT_EQ(m().TurnQty, 1);
    EXPECT_TRUE(Shown("TurnIconP1BG"));
    EXPECT_EQ(AccumRuns(), 1);
    Tick(2.0f);
    manager().TurnAdd();
    EXPECT_EQ(AccumRuns(), 2);
    Tick(3.0f);
    EXPECT_EQ(Text("TimerAccum1BText"), "00:02");
    EXPECT_EQ(Text("TimerAccum2BText"), "00:03");
}

TEST_F(Timers, EachTurnHandsTheClocksToThePlayerWhoseTurnItIs) {
    Kinds(false, true, true);
    Press("TimerStartGroup");
    Tick(10.0f);
    EXPECT_EQ(Text("TimerAccum1BText"), "00:10");
    // 181 less 10 leaves 171, read as 02:51, while the waiting player's untouched 181 reads as the
    // nominal 03:00.
    EXPECT_EQ(Text("TimerTurn1BText"), "02:51");
    EXPECT_EQ(Text("TimerTurn2BText"), "03:00");

    manager().TurnAdd();
    EXPECT_EQ(AccumRuns(), 2);
    EXPECT_EQ(TurnRuns(), 2);
    EXPECT_FLOAT_EQ(m().timer2turntimer, 181.0f) << "the new player's countdown restarts at its maximum";
    EXPECT_FLOAT_EQ(m().timer1turntimer, 181.0f);
    EXPECT_EQ(Text("TimerTurn1BText"), "03:00") << "the other player's shows its maximum";
    Tick(4.0f);
    EXPECT_EQ(Text("TimerTurn2BText"), "02:57");
    EXPECT_EQ(Text("TimerTurn1BText"), "03:00");
    EXPECT_EQ(Text("TimerAccum2BText"), "00:04");
    EXPECT_EQ(Text("TimerAccum1BText"), "00:10");

    // Going back a turn hands them back the same way.
    manager().TurnMinus();
    EXPECT_EQ(TurnRuns(), 1);
    EXPECT_FLOAT_EQ(m().timer1turntimer, 181.0f);
    EXPECT_EQ(Text("TimerStartBText"), "Pause");
}

TEST_F(Timers, TurnOffStopsThePlayersClocksButNotTheMatchCountdown) {
    Kinds(true, true, true);
    Press("TimerStartGroup");
    Tick(5.0f);
    manager().TurnOff();
    EXPECT_EQ(AccumRuns(), 0);
    EXPECT_EQ(TurnRuns(), 0);
    EXPECT_TRUE(m().TimerMatchbool);
    EXPECT_EQ(Text("TimerStartBText"), "Play");
    EXPECT_TRUE(m().TimerResetGroup->ActiveSelf()) << "the reset control is offered";
    Tick(5.0f);
    // Both 5-second frames count for the match, and 2401 less 10 gives 39:51. The count-up stays
    // at 5 and the turn countdown is back at its maximum.
    EXPECT_EQ(Text("TimerMatch1BText"), "39:51");
    EXPECT_EQ(Text("TimerAccum1BText"), "00:05");
    EXPECT_EQ(Text("TimerTurn1BText"), "03:00");
}

TEST_F(Timers, PausingKeepsEveryValueAndStartingAgainResumes) {
    Kinds(true, true, true);
    Press("TimerStartGroup");
    Tick(7.0f);
    Press("TimerBTool");
    EXPECT_FALSE(Shown("TimerTypeGroup")) << "kinds are set only before the first start";
    Press("TimerStartGroup");
    EXPECT_EQ(Text("TimerStartBText"), "Play");
    EXPECT_TRUE(Shown("TimerResetGroup"));
    // These 10 seconds pass while paused and change nothing: the match stays at 2394, and the 3
    // seconds after the restart bring it to 2391, or 39:51.
    Tick(10.0f);
    EXPECT_FALSE(m().Timerbool);
    EXPECT_EQ(Text("TimerMatch1BText"), "39:54");
    EXPECT_EQ(Text("TimerAccum1BText"), "00:07");
    EXPECT_EQ(Text("TimerTurn1BText"), "02:54");
    Press("TimerStartGroup");
    Tick(3.0f);
    EXPECT_EQ(Text("TimerMatch1BText"), "39:51");
    EXPECT_EQ(Text("TimerAccum1BText"), "00:10");
    EXPECT_EQ(Text("TimerTurn1BText"), "02:51");
}

TEST_F(Timers, ResetBringsBackTheSetUpStateAndTheDefaults) {
    Kinds(true, true, true);
    Press("TimerStartGroup");
    Tick(9.0f);
    Press("TimerBTool");
    // Pausing brings up the reset control, so this press comes before the one on TimerResetGroup.
    Press("TimerStartGroup");
    Press("TimerResetGroup");
    EXPECT_FALSE(m().Timerbool || m().TimerMatchbool || AccumRuns() || TurnRuns());
    EXPECT_TRUE(Shown("TimerTypeGroup"));
    EXPECT_FALSE(Shown("TimerStartGroup"));
    EXPECT_FALSE(Shown("Timer1Pan"));
    EXPECT_EQ(Text("TimerStartBText"), "Play");
    EXPECT_FLOAT_EQ(m().timermatchtimer, 2401.0f);
    EXPECT_FLOAT_EQ(m().timer2accumtimer, 0.0f);
    EXPECT_FLOAT_EQ(m().timer1turnMaxtimer, 181.0f);
    EXPECT_EQ(Text("TimerAccum1BText"), "00:00");
}

// A tap on the clock with the counter off starts the clocks that show, for
// player 1's turn 1.
TEST_F(Timers, FirstTapOnATimerAreaStartsTheShownClocksForPlayerOne) {
    Kinds(true, true, true);
    // The side tapped does not decide who starts: the tap is on player 2's area, yet turn 1 goes
    // to player 1.
    Press("Timer2Pan");
    EXPECT_EQ(m().TurnQty, 1);
    EXPECT_TRUE(Shown("TurnIconP1BG"));
    EXPECT_TRUE(m().TimerMatchbool);
    EXPECT_EQ(AccumRuns(), 1);
    EXPECT_EQ(TurnRuns(), 1);
    EXPECT_EQ(Text("TimerStartBText"), "Pause");
    EXPECT_FALSE(Shown("TimerTypeGroup"));
    EXPECT_FALSE(Shown("TimerResetGroup"));
    Tick(2.0f);
    Press("Timer1Pan");  // the next tap ends the turn
    EXPECT_EQ(m().TurnQty, 2);
    EXPECT_EQ(AccumRuns(), 2);
    EXPECT_EQ(TurnRuns(), 2);
    EXPECT_EQ(Text("TimerAccum1BText"), "00:02");
}

TEST_F(Timers, FirstTapWithOnlyTheMatchKindStartsItAndReadsPause) {
    Kinds(true, false, false);
    Press("Timer1Pan");
    EXPECT_TRUE(m().TimerMatchbool);
    EXPECT_EQ(AccumRuns() + TurnRuns(), 0) << "kinds that are off do not run unseen";
    EXPECT_EQ(Text("TimerStartBText"), "Pause");
    Tick(1.5f);
    EXPECT_EQ(Text("TimerMatch2BText"), "39:59");
}

TEST_F(Timers, ResettingTheTurnCounterToAPlayerMakesNoHandOver) {
    Kinds(false, true, true);
    Press("TimerStartGroup");
    manager().TurnAdd();  // player 2's turn
    Tick(1.0f);
    manager().TurnP1Reset();
    EXPECT_EQ(AccumRuns(), 2);
    EXPECT_EQ(TurnRuns(), 2);
    // A hand-over would have restarted the countdown at 181. The value 180 shows that player 2's
    // clock simply ran on for its one second.
    EXPECT_FLOAT_EQ(m().timer2turntimer, 180.0f);
}

}  // namespace
}  // namespace duelboard::testing
