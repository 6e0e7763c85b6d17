// The turn counter and the phase tracker on the real duel board.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_fixture.h"
#include "settings/pref_keys.h"

namespace duelboard::testing {
namespace {

// Steps the turn counter and the phase tracker through their states and checks the number, the
// marked player and the visible phase controls together. The counter is off, then unnumbered with
// a plus sign, then numbered; TurnQty is 0 in both of the first two, so the visibility of
// TurnIconB tells them apart. Phases run from 1, Draw Phase, to 6, End Phase, with 0 for no
// tracking, and stepping past either end can change the turn counter too. Marked and PhaseSide
// fold both players' visibility into one number, so a single comparison also catches both sides
// showing at once.
class Turns : public AppTest {
protected:
    void SetUp() override { Launch(); }

    void Repeat(void (Manager::*handler)(), int times) {
        for (int i = 0; i < times; ++i) (manager().*handler)();
    }
    // 0 when neither player is marked, 3 when both are (never right).
    int Marked() { return (Shown("TurnIconP1BG") ? 1 : 0) + (Shown("TurnIconP2BG") ? 2 : 0); }
    // The side whose phase controls show: 0 none, 3 both. A pair shows or
    // hides together, so a half-shown pair reads -1.
    int PhaseSide() {
        const bool p1 = Shown("PhaseP1PB"), p2 = Shown("PhaseP2PB");
        if (p1 != Shown("PhaseP1MB") || p2 != Shown("PhaseP2MB")) return -1;
        return (p1 ? 1 : 0) + (p2 ? 2 : 0);
    }
    // Both players' labels must carry the same text even when just one side shows, so reading
    // either one is enough.
    std::string Phase() {
        EXPECT_EQ(Text("PhaseP1BText"), Text("PhaseP2BText"));
        return Text("PhaseP1BText");
    }
};

TEST_F(Turns, CountingGoesOffThenUnnumberedThenNumberedWithTheMarks) {
    EXPECT_FALSE(Shown("TurnIconB"));
    EXPECT_EQ(Marked(), 0);
    EXPECT_EQ(Text("TurnIconBText"), "+");

    struct Step {
        std::string icon;
        int marked;
    } steps[] = {{"+", 1}, {"1", 1}, {"2", 2}, {"3", 1}};
    for (const Step& s : steps) {
        // The icon itself is the next-turn key once it shows.
        if (Shown("TurnIconB")) {
            Press("TurnIconB");
        } else {
            manager().TurnAdd();
        }
        EXPECT_TRUE(Shown("TurnIconB"));
        EXPECT_EQ(Text("TurnIconBText"), s.icon);
        EXPECT_EQ(Marked(), s.marked) << s.icon;
    }
    EXPECT_EQ(manager().TurnQty, 3);
    manager().TurnMinus();
    EXPECT_EQ(Text("TurnIconBText"), "2");
    EXPECT_EQ(Marked(), 2);
}

TEST_F(Turns, ThePlayerMarkedWhileUnnumberedPlaysTurnOne) {
    // Marking a player while the counter is off also switches it on, without a number. TurnAdd
    // then gives number 1 to the marked player rather than passing the turn.
    manager().TurnP2B();
    EXPECT_EQ(Text("TurnIconBText"), "+");
    EXPECT_EQ(Marked(), 2);
    manager().TurnAdd();
    EXPECT_EQ(Text("TurnIconBText"), "1");
    EXPECT_EQ(Marked(), 2);
    // Making a player current keeps the number.
    manager().TurnAdd();
    manager().TurnP2B();
    EXPECT_EQ(Text("TurnIconBText"), "2");
    EXPECT_EQ(Marked(), 2);
}

TEST_F(Turns, StepsBackFromTurnOneOrUnnumberedSwitchTheCounterOff) {
    // Two adds reach turn 1 and one add stops at unnumbered. A single step back from either ends
    // at off, which is also the state the next round starts from.
    for (int adds : {2, 1}) {
        Repeat(&Manager::TurnAdd, adds);
        manager().TurnB();
        ASSERT_TRUE(Shown("TurnCan"));
        ASSERT_TRUE(Shown("ToolTurnOffB"));
        manager().TurnMinus();
        EXPECT_EQ(manager().TurnQty, 0) << adds;
        EXPECT_FALSE(Shown("TurnIconB")) << adds;
        EXPECT_EQ(Marked(), 0) << adds;
        EXPECT_EQ(Text("TurnIconBText"), "+");
        EXPECT_FALSE(Shown("TurnCan")) << "the panel closes with the counter";
        EXPECT_FALSE(Shown("ToolTurnOffB"));
    }
}

TEST_F(Turns, ResetKeysGoBackToUnnumberedAndRestartThePhases) {
    Repeat(&Manager::TurnAdd, 4);  // turn 3, player 1
    manager().PhaseB();
    Repeat(&Manager::PhaseAdd, 2);
    // Turn 3 is in its third phase here. The reset drops the number, marks player 2 and moves the
    // phase controls to that side.
    manager().TurnP2Reset();
    EXPECT_EQ(manager().TurnQty, 0);
    EXPECT_EQ(Text("TurnIconBText"), "+");
    EXPECT_TRUE(Shown("TurnIconB"));
    EXPECT_EQ(Marked(), 2);
    EXPECT_EQ(PhaseSide(), 2);
    EXPECT_EQ(Phase(), "Draw Phase");
}

TEST_F(Turns, TheTurnPanelKeysAreWired) {
    Press("TurnBTool");
    ASSERT_TRUE(Shown("TurnCan"));
    Press("P2Turn");
    EXPECT_EQ(Marked(), 2);
    EXPECT_TRUE(app->Press(scene().FindPath("MainCan/TurnCan/Next")));
    EXPECT_EQ(Text("TurnIconBText"), "1");
    Press("P1Reset");
    EXPECT_EQ(Marked(), 1);
    EXPECT_EQ(Text("TurnIconBText"), "+");
    Press("P1Turn");
    EXPECT_TRUE(app->Press(scene().FindPath("MainCan/TurnCan/Off")));
    EXPECT_FALSE(Shown("TurnIconB"));
    EXPECT_FALSE(Shown("TurnCan"));
}

// Phases wrap into the next or previous turn at both ends.
TEST_F(Turns, PhasesWrapAtBothEndsInEveryCounterState) {
    struct Case {
        const char* name;
        int turnAdds;  // 0 off, 1 unnumbered, 2 or more numbered (turn adds - 1)
        bool forward;  // from End Phase forward, or from Draw Phase back
        std::string icon;
        bool counterOn;
        int marked;
        int side;
        std::string phase;
    } cases[] = {
        {"numbered forward", 3, true, "3", true, 1, 1, "Draw Phase"},
        {"unnumbered forward", 1, true, "+", false, 0, 2, "Draw Phase"},
        {"off forward", 0, true, "+", false, 0, 2, "Draw Phase"},
        {"numbered back", 3, false, "1", true, 1, 1, "End Phase"},
        {"turn one back", 2, false, "+", false, 0, 2, "End Phase"},
        {"unnumbered back", 1, false, "+", true, 1, 2, "End Phase"},
        {"off back", 0, false, "+", false, 0, 2, "End Phase"},
    };
    for (const Case& c : cases) {
        Launch();
        Repeat(&Manager::TurnAdd, c.turnAdds);
        manager().PhaseB();
        const int startSide = PhaseSide();
        ASSERT_EQ(Phase(), "Draw Phase") << c.name;
        if (c.forward) {
            Repeat(&Manager::PhaseAdd, 5);
            ASSERT_EQ(Phase(), "End Phase") << c.name;
            // The sixth step leaves End Phase. From turn 2 it starts turn 3 for player 1; without
            // a numbered turn the counter ends up off and the controls pass from player 1 to
            // player 2.
            manager().PhaseAdd();
        } else {
            // Back from turn 2 gives turn 1 at End Phase, and back from turn 1 switches the
            // counter off. An unnumbered counter stays on here, with the mark moved to player 2,
            // although stepping forward would switch it off.
            manager().PhaseMinus();
        }
        EXPECT_EQ(Text("TurnIconBText"), c.icon) << c.name;
        EXPECT_EQ(Shown("TurnIconB"), c.counterOn) << c.name;
        EXPECT_EQ(Marked(), c.marked) << c.name;
        EXPECT_EQ(PhaseSide(), c.side) << c.name << " (started on " << startSide << ")";
        EXPECT_EQ(Phase(), c.phase) << c.name;
        EXPECT_EQ(manager().PhaseQty, c.phase == "Draw Phase" ? 1 : 6) << c.name;
    }
}

TEST_F(Turns, PhaseButtonCyclesAccordingToWhoseTurnItIs) {
    struct Case {
        int turnAdds;
        std::vector<int> sides;  // after each press of the phase button
    } cases[] = {
        {2, {1, 0, 1}},     // player 1's turn
        {3, {2, 0, 2}},     // player 2's turn
        {0, {1, 2, 0, 1}},  // counter off
    };
    for (const Case& c : cases) {
        Launch();
        Repeat(&Manager::TurnAdd, c.turnAdds);
        for (std::size_t i = 0; i < c.sides.size(); ++i) {
            // With a numbered turn the button switches between the current player's controls and
            // none. With the counter off it goes through player 1, player 2 and none. Whenever
            // controls appear, the phase starts at 1.
            Press("PhaseBTool");
            EXPECT_EQ(PhaseSide(), c.sides[i]) << c.turnAdds << " adds, press " << i + 1;
            EXPECT_EQ(manager().PhaseQty, c.sides[i] == 0 ? 0 : 1);
        }
    }
}

TEST_F(Turns, PhaseControlsOnTheBoardStepThroughTheSixPhases) {
    manager().PhaseB();
    const char* names[] = {"Draw Phase", "Standby Phase", "Main Phase", "Battle Phase", "Main Phase 2", "End Phase"};
    for (int i = 1; i < 6; ++i) {
        Press("PhaseP1PB");
        EXPECT_EQ(Phase(), names[i]);
    }
    Press("PhaseP1MB");
    EXPECT_EQ(Phase(), "Main Phase 2");
}

TEST_F(Turns, PhaseNamesFollowTheStoredLanguageAtEveryUpdate) {
    struct Case {
        std::int32_t language;
        std::string draw;
        std::string main2;
    } cases[] = {
        {0, "Draw Phase", "Main Phase 2"}, {1, "Draw Phase", "Main Phase 2"},        {2, "抽牌階段", "主要階段 2"},
        {3, "抽牌阶段", "主要阶段 2"},     {4, "ドローフェイズ", "メインフェイズ2"}, {7, "Draw Phase", "Main Phase 2"},
    };
    manager().PhaseB();
    for (const Case& c : cases) {
        // The language is written straight to the store, and the next phase update picks it up
        // without a restart. Values 0, 1 and 7 give the English names.
        Write(*store, key::Language, c.language);
        manager().PhaseP1();
        EXPECT_EQ(Phase(), c.draw) << c.language;
        Repeat(&Manager::PhaseAdd, 4);
        EXPECT_EQ(Phase(), c.main2) << c.language;
    }
}

TEST_F(Turns, AnyOtherPhaseValueSwitchesTrackingOffAndKeepsTheText) {
    manager().PhaseB();
    for (std::int32_t bad : {0, -3, 8, 2147483647}) {
        // PhaseP2 brings back valid tracking at Draw Phase before each bad value; without it,
        // later rounds would start with tracking already off.
        manager().PhaseP2();
        CurrentDuel().turn.phase = bad;
        manager().Phaseupdate();
        EXPECT_EQ(manager().PhaseQty, 0) << bad;
        EXPECT_EQ(PhaseSide(), 0) << bad;
        EXPECT_EQ(Phase(), "Draw Phase");
    }
    CurrentDuel().turn.phase = 2147483647;
    // Adding 1 to the largest signed 32-bit value would overflow, which C++ leaves undefined, so
    // the step must end at 0 without forming that sum.
    manager().PhaseAdd();  // no overflow on the way
    EXPECT_EQ(manager().PhaseQty, 0);
}

TEST_F(Turns, TheTurnNumberStopsAtTheLargestInteger) {
    Repeat(&Manager::TurnAdd, 2);
    // The two adds make the counter numbered; the ceiling is then written directly, and a further
    // turn keeps the number instead of wrapping to a negative one.
    CurrentDuel().turn.number = 2147483647;
    manager().TurnAdd();
    EXPECT_EQ(manager().TurnQty, 2147483647);
    EXPECT_EQ(Text("TurnIconBText"), "2147483647");
}

}  // namespace
}  // namespace duelboard::testing
