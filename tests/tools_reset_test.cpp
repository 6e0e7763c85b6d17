// Every tool joins the duel reset and the full restart.
#include <gtest/gtest.h>

#include <functional>

#include "app_fixture.h"
#include "auto_hide/auto_hide.h"
#include "tools/counter.h"

namespace duelboard::testing {
namespace {

// Puts every tool into use, then checks what a duel reset, a full restart and a reload each clear
// or keep. SetUp builds the same busy duel for the three tests, and a shared helper checks what
// they have in common; each test then adds its own differences, such as the match clock, the win
// marks and the selected counter slot. A second fixture starts from a plain launch and checks when
// the auto-hide countdown restarts: on a press through the app, not on a direct call of a handler.
class ToolResets : public AppTest {
protected:
    void SetUp() override {
        Launch();
        // A duel under way: turn 3 with phases, both calculators holding a
        // total, counts in both banks, all timers running, win marks.
        for (int i = 0; i < 4; ++i) manager().TurnAdd();
        manager().PhaseB();
        manager().PhaseAdd();
        for (int which : {1, 2}) {
            Label caption = Caption("300");
            if (which == 1) {
                manager().Cal1B();
                manager().InputCal1Number(&caption);
                // A fresh pad has plus pending, so this moves the typed 300 into the total;
                // without it there would be just an entry and no total to clear.
                manager().InputCal1Plus();
            } else {
                manager().Cal2B();
                manager().InputCal2Number(&caption);
                manager().InputCal2Plus();
            }
        }
        manager().Counter1B();
        counter().Counter1PB();
        counter().Counter1SwitchB();
        counter().Counter1PB();
        // Differs from the 12 found after a reload, so the tests can tell a slot that was kept
        // from one set back to its start.
        counter().counter2id = 4;
        counter().Counter2PB();
        manager().TimerB();
        manager().TimerMatchB();
        manager().TimerAccumB();
        manager().TimerTurnB();
        manager().TimerStartB();
        // These three seconds count in the clock readings the tests expect later.
        Tick(3.0f);
        // Two marks against one, so that mixing up the players would show.
        manager().MatchP1Add();
        manager().MatchP1Add();
        manager().MatchP2Add();
        manager().Counter1B();
        manager().Counter2B();
    }
    // Looked up on each call and not stored, so checks after a reload read the counter then in the
    // scene. The result is dereferenced at once, so the app must have been launched.
    Counter& counter() { return *scene().Find<Counter>(); }
    Manager& m() { return manager(); }

    void ExpectTurnPhaseCalcsAndCountersCleared() {
        EXPECT_EQ(m().TurnQty, 0);
        EXPECT_FALSE(Shown("TurnIconB"));
        EXPECT_FALSE(Shown("TurnIconP1BG") || Shown("TurnIconP2BG"));
        EXPECT_EQ(m().PhaseQty, 0);
        EXPECT_FALSE(Shown("PhaseP1PB") || Shown("PhaseP1MB") || Shown("PhaseP2PB") || Shown("PhaseP2MB"));
        // Being static, the totals are not zeroed by merely building another Manager; something
        // has to set them back.
        EXPECT_EQ(Manager::cal1int, 0);
        EXPECT_EQ(Manager::cal2int, 0);
        EXPECT_EQ(Text("Cal1FormulaText"), "Calc.");
        EXPECT_EQ(Text("Cal2FormulaText"), "Calc.");
        EXPECT_FALSE(Shown("Cal1Can") || Shown("Cal2Can"));
        EXPECT_FALSE(Shown("Counter1Can") || Shown("Counter2Can"));
        for (int i = 0; i < Counter::kCounts; ++i) {
            EXPECT_EQ(counter().counterqty[static_cast<std::size_t>(i)], 0) << i;
            EXPECT_EQ(counter().CounterText[static_cast<std::size_t>(i)]->Text(), "") << i;
        }
        EXPECT_EQ(counter().counter1switchqty, 0);
        // The second bank's cleared value is 3, not 0 like the first's.
        EXPECT_EQ(counter().counter2switchqty, 3);
        EXPECT_EQ(Named("Counter1SwitchBG")->GetImage()->Color(), Rgba8(255, 255, 255, 150));
    }
};

TEST_F(ToolResets, TheDuelResetClearsTheToolsButKeepsTheMatchClockAndTheMarks) {
    // Makes sure a player's clock is running beforehand; otherwise finding them stopped after the
    // reset would prove nothing.
    ASSERT_TRUE(m().Timer1Accumbool || m().Timer2Accumbool);
    m().Reset8000B();
    ExpectTurnPhaseCalcsAndCountersCleared();
    EXPECT_EQ(counter().counter2id, 4) << "the selected slots stay";
    EXPECT_FALSE(m().Timer1Accumbool || m().Timer2Accumbool || m().Timer1Turnbool || m().Timer2Turnbool)
        << "no turn, so nobody's clock runs";
    EXPECT_TRUE(m().TimerMatchbool);
    EXPECT_EQ(Text("TimerStartBText"), "Pause");
    EXPECT_FALSE(m().TimerResetGroup->ActiveSelf());
    Tick(1.0f);
    // The match clock ran on through the reset: from 2401, three seconds in SetUp and one here
    // leave 2397, which is 39 minutes and 57 seconds.
    EXPECT_EQ(Text("TimerMatch1BText"), "39:57");
    EXPECT_EQ(m().MatchP1Qty, 2);
    EXPECT_EQ(m().MatchP2Qty, 1);
    EXPECT_TRUE(Shown("MatchP1S2"));
}

TEST_F(ToolResets, TheFullRestartAlsoClearsTheMarksAndTheTimers) {
    m().ResetRestartAllB();
    ExpectTurnPhaseCalcsAndCountersCleared();
    EXPECT_EQ(counter().counter2id, 4);
    EXPECT_EQ(m().MatchP1Qty, 0);
    EXPECT_EQ(m().MatchP2Qty, 0);
    EXPECT_FALSE(Shown("MatchP1S1") || Shown("MatchP2S1"));
    EXPECT_FALSE(m().Timerbool || m().TimerMatchbool);
    EXPECT_EQ(Text("TimerStartBText"), "Play");
    EXPECT_FALSE(Shown("Timer1Pan") || Shown("Timer2Pan"));
    EXPECT_FLOAT_EQ(m().timermatchtimer, 2401.0f);
    // Checked apart from the number, since the two differ: 2401 seconds would read 40:01, but the
    // face shows 40:00.
    EXPECT_EQ(Text("TimerMatch2BText"), "40:00");
    EXPECT_EQ(Text("TimerAccum1BText"), "00:00");
    EXPECT_EQ(Text("TimerTurn2BText"), "03:00");
    Tick(1.0f);
    EXPECT_FLOAT_EQ(m().timermatchtimer, 2401.0f) << "nothing runs after the restart";
}

TEST_F(ToolResets, AReloadStartsEveryToolAfresh) {
    app->Reload();
    ExpectTurnPhaseCalcsAndCountersCleared();
    // Unlike the two resets, a reload drops the chosen slot 4 as well.
    EXPECT_EQ(counter().counter2id, 12);
}

class ToolCountdown : public AppTest {
protected:
    void SetUp() override { Launch(); }
};

// Every press counts as activity for the auto-hide, whatever it does; a
// handler that other handlers call (or a test calls) restarts nothing of
// its own, and a press that opens the log holds the hide off for longer.
TEST_F(ToolCountdown, EveryPressRestartsItAndNoHandlerDoesOnItsOwn) {
    // A positive figure is the countdown expected after the press; zero or less stands for
    // hidemax. Order matters, as each press meets the state the earlier ones left: the first
    // LogBTool opens the log and expects 900, the second expects hidemax.
    const struct {
        const char* control;
        float after;
    } presses[] = {
        {"TurnBTool", 0},     {"TurnBTool", 0},  {"PhaseBTool", 0}, {"TimerBTool", 0},
        {"MatchBTool", 0},    {"Cal1BTool", 0},  {"Cal1BTool", 0},  {"Counter1BTool", 0},
        {"Counter1BTool", 0}, {"UndoBTool", -1}, {"LogBTool", 900}, {"LogBTool", 0},
    };
    for (const auto& p : presses) {
        // A planted value: if it is still 1 afterwards, nothing restarted the countdown.
        AutoHideCS::hideq = 1;
        const bool pressed = app->Press(Named(p.control));
        // A disabled control (undo with nothing to take back) is no press.
        const float expected = !pressed ? 1.0f : p.after > 0 ? p.after : static_cast<float>(AutoHideCS::hidemax);
        EXPECT_EQ(AutoHideCS::hideq, expected) << p.control;
    }
    const std::function<void(Manager&)> handlers[] = {
        [](Manager& m) { m.TurnAdd(); }, [](Manager& m) { m.TimerMatchB(); },      [](Manager& m) { m.MatchP1Add(); },
        [](Manager& m) { m.Cal2B(); },   [](Manager& m) { m.SwitchCointomain(); },
    };
    for (const auto& call : handlers) {
        AutoHideCS::hideq = 1;
        // Goes round app->Press, where the restart happens. No Tick runs in between, so time
        // cannot change the 1 either; a handler that restarted the countdown itself would fail
        // here.
        call(manager());
        EXPECT_EQ(AutoHideCS::hideq, 1.0f);
    }
}

}  // namespace
}  // namespace duelboard::testing
