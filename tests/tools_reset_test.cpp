// Every tool joins the duel reset and the full restart.
#include <gtest/gtest.h>

#include <functional>

#include "app_fixture.h"
#include "auto_hide/auto_hide.h"
#include "tools/counter.h"

namespace duelboard::testing {
namespace {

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
        counter().counter2id = 4;
        counter().Counter2PB();
        manager().TimerB();
        manager().TimerMatchB();
        manager().TimerAccumB();
        manager().TimerTurnB();
        manager().TimerStartB();
        Tick(3.0f);
        manager().MatchP1Add();
        manager().MatchP1Add();
        manager().MatchP2Add();
        manager().Counter1B();
        manager().Counter2B();
    }
    Counter& counter() { return *scene().Find<Counter>(); }
    Manager& m() { return manager(); }

    void ExpectTurnPhaseCalcsAndCountersCleared() {
        EXPECT_EQ(m().TurnQty, 0);
        EXPECT_FALSE(Shown("TurnIconB"));
        EXPECT_FALSE(Shown("TurnIconP1BG") || Shown("TurnIconP2BG"));
        EXPECT_EQ(m().PhaseQty, 0);
        EXPECT_FALSE(Shown("PhaseP1PB") || Shown("PhaseP1MB") || Shown("PhaseP2PB") || Shown("PhaseP2MB"));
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
        EXPECT_EQ(counter().counter2switchqty, 3);
        EXPECT_EQ(Named("Counter1SwitchBG")->GetImage()->Color(), Rgba8(255, 255, 255, 150));
    }
};

TEST_F(ToolResets, TheDuelResetClearsTheToolsButKeepsTheMatchClockAndTheMarks) {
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
    EXPECT_EQ(Text("TimerMatch2BText"), "40:00");
    EXPECT_EQ(Text("TimerAccum1BText"), "00:00");
    EXPECT_EQ(Text("TimerTurn2BText"), "03:00");
    Tick(1.0f);
    EXPECT_FLOAT_EQ(m().timermatchtimer, 2401.0f) << "nothing runs after the restart";
}

TEST_F(ToolResets, AReloadStartsEveryToolAfresh) {
    app->Reload();
    ExpectTurnPhaseCalcsAndCountersCleared();
    EXPECT_EQ(counter().counter2id, 12);
}

class ToolCountdown : public AppTest {
protected:
    void SetUp() override { Launch(); }
};

// Presses on the tools count as activity for the auto-hide; the phase keys,
// the counters and the operations other handlers call do not.
TEST_F(ToolCountdown, TheToolHandlersThatCountAsActivityRestartIt) {
    struct Case {
        const char* name;
        std::function<void(Manager&)> press;
        bool restarts;
    } cases[] = {
        {"TurnB", [](Manager& m) { m.TurnB(); }, true},
        {"TurnB closing", [](Manager& m) { m.TurnB(); }, true},
        {"TurnP1B", [](Manager& m) { m.TurnP1B(); }, true},
        {"TurnAdd", [](Manager& m) { m.TurnAdd(); }, true},
        {"TurnMinus", [](Manager& m) { m.TurnMinus(); }, true},
        {"TurnP2Reset", [](Manager& m) { m.TurnP2Reset(); }, true},
        {"TurnOff", [](Manager& m) { m.TurnOff(); }, false},
        {"PhaseAdd", [](Manager& m) { m.PhaseAdd(); }, false},
        {"PhaseMinus", [](Manager& m) { m.PhaseMinus(); }, false},
        {"TimerB", [](Manager& m) { m.TimerB(); }, true},
        {"TimerMatchB", [](Manager& m) { m.TimerMatchB(); }, true},
        {"TimerMatchPB", [](Manager& m) { m.TimerMatchPB(); }, true},
        {"TimerMatchMB", [](Manager& m) { m.TimerMatchMB(); }, true},
        {"TimerAccumB", [](Manager& m) { m.TimerAccumB(); }, true},
        {"TimerTurnB", [](Manager& m) { m.TimerTurnB(); }, true},
        {"TimerTurnPB", [](Manager& m) { m.TimerTurnPB(); }, true},
        {"TimerTurnMB", [](Manager& m) { m.TimerTurnMB(); }, true},
        {"TimerStartB", [](Manager& m) { m.TimerStartB(); }, true},
        {"TimerB closing", [](Manager& m) { m.TimerB(); }, true},
        {"TimerResetB", [](Manager& m) { m.TimerResetB(); }, false},
        {"TimerTurnSwitch", [](Manager& m) { m.TimerTurnSwitch(); }, false},
        {"MatchB", [](Manager& m) { m.MatchB(); }, true},
        {"MatchP1Add", [](Manager& m) { m.MatchP1Add(); }, true},
        {"MatchP2Minus", [](Manager& m) { m.MatchP2Minus(); }, true},
        {"MatchB closing", [](Manager& m) { m.MatchB(); }, true},
        {"Matchupdate", [](Manager& m) { m.Matchupdate(); }, false},
        {"MatchOff", [](Manager& m) { m.MatchOff(); }, true},
        {"Cal2B", [](Manager& m) { m.Cal2B(); }, true},
        {"InputCal2Number",
         [](Manager& m) {
             Label l(nullptr);
             l.SetText("4");
             m.InputCal2Number(&l);
         },
         true},
        {"InputCal2Plus", [](Manager& m) { m.InputCal2Plus(); }, true},
        {"InputCal2Minus", [](Manager& m) { m.InputCal2Minus(); }, true},
        {"Cal2update", [](Manager& m) { m.Cal2update(); }, false},
        {"CalOff", [](Manager& m) { m.CalOff(); }, false},
        {"Cal1B", [](Manager& m) { m.Cal1B(); }, true},
        {"Cal1OffB", [](Manager& m) { m.Cal1OffB(); }, true},
        {"Cal1B", [](Manager& m) { m.Cal1B(); }, true},
        {"Cal1B closing", [](Manager& m) { m.Cal1B(); }, true},
        {"Counter1B", [](Manager& m) { m.Counter1B(); }, true},
        {"Counter1B closing", [](Manager& m) { m.Counter1B(); }, false},
        {"CounterCanOff", [](Manager& m) { m.CounterCanOff(); }, false},
    };
    for (const Case& c : cases) {
        AutoHideCS::hideq = 1;
        c.press(manager());
        EXPECT_EQ(AutoHideCS::hideq, c.restarts ? static_cast<float>(AutoHideCS::hidemax) : 1.0f) << c.name;
    }
}

}  // namespace
}  // namespace duelboard::testing
