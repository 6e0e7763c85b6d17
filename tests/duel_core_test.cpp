// The ledger and the entry pads, pressed the way players press them.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "app_fixture.h"
#include "platform/haptics.h"
#include "settings/pref_keys.h"

namespace duelboard::testing {
namespace {

// Checks how life points change: what the pads accept as an amount, how a change is clamped and
// logged, and which sounds, buzzes and counting displays follow. Most tests type captions or press
// layout keys, then compare the Manager's static totals with the labels and the newest log row.
// SetP1 skips the pad to start from a chosen total. DuelStartup leaves launching to its tests,
// because they must write settings into the store first.
class DuelCore : public AppTest {
protected:
    void SetUp() override { Launch(); }

    // Types digit captions on player 1's pad.
    void Type(const std::vector<std::string>& keys) {
        for (const auto& k : keys) {
            Label caption = Caption(k);
            manager().InputP1Number(&caption);
        }
    }
    // Writes the total straight in, past the pad and without a log row, then brings the display up
    // to date. Callers keep the value between 0 and 999999 themselves.
    void SetP1(std::int32_t total) {
        Manager::p1lp = total;
        manager().UpdateP1LP();
    }
    // Captions for the quick-key calls of the buzz test. 999999 is the highest total there is, so
    // taking it off leaves 0 from any start.
    Label minus[2] = {Caption("-999999"), Caption("-999999")};
    Label plus = Caption("1000");
    int Rows() { return static_cast<int>(LogRows()); }
    // The newest row's label `field`.
    const std::string& Row(const std::string& field) {
        Object* row = Named("LogParent")->Children().back();
        for (Object* c : row->Children()) {
            if (c->Name() == field) return c->GetLabel()->Text();
        }
        // Static because the function returns a reference, which would dangle if it named a local
        // string.
        static const std::string none = "(no such label)";
        return none;
    }
};

// Zeros typed into an empty field are dropped, and an amount past six digits becomes 999999:
// "99999" followed by "00" would be 9999900.
TEST_F(DuelCore, TypedAmountRule) {
    struct Case {
        std::vector<std::string> keys;
        std::string typed;
    } cases[] = {
        {{"0"}, ""},
        {{"00"}, ""},
        {{"0", "5"}, "5"},
        {{"5", "0", "0"}, "500"},
        {{"1", "2", "3", "4", "5", "6", "7"}, "999999"},
        {{"1", "2", "3", "4", "5", "6", "7", "8"}, "999999"},
        {{"9", "9", "9", "9", "9", "00"}, "999999"},
        {{"9", "9", "9", "9", "9", "9"}, "999999"},
    };
    for (const Case& c : cases) {
        // The cases share one pad and typing appends, so the field is emptied before each case.
        manager().P1FormulaText->SetText("");
        Type(c.keys);
        EXPECT_EQ(manager().P1FormulaText->Text(), c.typed) << ::testing::PrintToString(c.keys);
    }
}

TEST_F(DuelCore, DamageFromThePadFollowsTheRoadOfOneChange) {
    manager().SwitchmaintoP1cal();
    EXPECT_FALSE(Shown("MainCan"));
    EXPECT_TRUE(Shown("P1Cal"));
    EXPECT_TRUE(Shown("P1BMGroup"));
    EXPECT_FALSE(Shown("P1BPGroup"));
    Type({"5", "0", "0"});
    manager().InputP1Minus();
    EXPECT_EQ(Manager::p1lp, 7500);
    // P1CLP shows the new total at once, with no frame run in between. The counting display P1LP
    // is checked elsewhere, after ticks.
    EXPECT_EQ(Text("P1CLP"), "7500");
    EXPECT_EQ(Text("P1FormulaText"), "");
    EXPECT_TRUE(Shown("MainCan"));
    EXPECT_FALSE(Shown("P1Cal"));
    EXPECT_EQ(Manager::logno, 1);
    EXPECT_EQ(Row("logp1in"), "-500");
    EXPECT_EQ(Row("logp1lp"), "7500");
    EXPECT_EQ(Row("logp2lp"), "8000");
}

TEST_F(DuelCore, TotalsClampAtBothEndsAndTheLogKeepsTheFullAmount) {
    // 2000 - 3000 stops at 0 and 999000 + 5000 stops at 999999, while the log rows keep the
    // amounts as typed.
    SetP1(2000);
    Type({"3", "0", "0", "0"});
    manager().InputP1Minus();
    EXPECT_EQ(Manager::p1lp, 0);
    EXPECT_EQ(Row("logp1in"), "-3000");
    EXPECT_EQ(Row("logp1lp"), "0");

    SetP1(999000);
    Type({"5", "0", "0", "0"});
    manager().InputP1Plus();
    EXPECT_EQ(Manager::p1lp, 999999);
    EXPECT_EQ(Text("P1CLP"), "999999");
    EXPECT_EQ(Row("logp1in"), "+5000");
}

TEST_F(DuelCore, HalvingAndDoubling) {
    // The change is the total divided by 2 and rounded down, and the rest remains: 7 loses 3 and
    // keeps 4, and 1 loses 0, so halving alone never brings a total to 0. Doubling logs the whole
    // old total even when the cap takes part of it: 600000 becomes 999999.
    struct Case {
        std::int32_t before;
        bool halve;
        std::int32_t after;
        std::string change;
    } cases[] = {
        {7, true, 4,
         "(\xC3\xB7"
         "2)3"},
        {1, true, 1,
         "(\xC3\xB7"
         "2)0"},
        {0, true, 0,
         "(\xC3\xB7"
         "2)0"},
        {8000, false, 16000,
         "(\xC3\x97"
         "2)8000"},
        {600000, false, 999999,
         "(\xC3\x97"
         "2)600000"},
        {999999, false, 999999,
         "(\xC3\x97"
         "2)999999"},
    };
    for (const Case& c : cases) {
        SetP1(c.before);
        // Read after SetP1 and before the change, so the difference is the change's own row.
        const int rows = Rows();
        if (c.halve) {
            manager().InputP1Divide2();
        } else {
            manager().InputP1Times2();
        }
        EXPECT_EQ(Manager::p1lp, c.after) << c.before;
        EXPECT_EQ(Rows(), rows + 1) << "every change adds a row, also halving 0";
        EXPECT_EQ(Row("logp1in"), c.change);
    }
}

TEST_F(DuelCore, QuickKeysOnTheLayoutApplyTheirCaption) {
    manager().SwitchmaintoP1cal();
    Press("P1BM500");
    EXPECT_EQ(Manager::p1lp, 7500);
    EXPECT_EQ(Row("logp1in"), "-500");
    manager().SwitchmaintoP2cal();
    // A pad opens in minus mode, so its plus keys come within reach only after this switch.
    manager().InputP2SwitchMToP();
    Press("P2BP1000");
    EXPECT_EQ(Manager::p2lp, 9000);
    EXPECT_EQ(Row("logp2in"), "+1000");
    EXPECT_EQ(Row("logp1in"), "") << "the other player's change keeps the template text";
}

TEST_F(DuelCore, DigitKeysOnTheLayoutType) {
    manager().SwitchmaintoP2cal();
    EXPECT_FALSE(app->Press(scene().FindPath("P1Cal/P1BNumber/Key5"))) << "a key on the hidden pad";
    EXPECT_EQ(Text("P1FormulaText"), "");
    // Looked up by path because both pads have a key named Key5, and a bare name could find the
    // wrong one.
    Object* p2five = scene().FindPath("P2Cal/P2BNumber/Key5");
    ASSERT_NE(p2five, nullptr);
    app->Press(p2five);
    app->Press(scene().FindPath("P2Cal/P2BNumber/Key00"));
    EXPECT_EQ(Text("P2FormulaText"), "500");
}

TEST_F(DuelCore, ClearEmptiesFirstAndClosesSecond) {
    manager().SwitchmaintoP1cal();
    Type({"4", "2"});
    manager().InputP1Clear();
    EXPECT_EQ(Text("P1FormulaText"), "");
    EXPECT_TRUE(Shown("P1Cal"));
    // The field is empty by now, so the same key closes the pad, and no row is logged.
    manager().InputP1Clear();
    EXPECT_FALSE(Shown("P1Cal"));
    EXPECT_TRUE(Shown("MainCan"));
    EXPECT_EQ(Manager::logno, 0);
}

TEST_F(DuelCore, EmptyDamageOnlyClicks) {
    manager().SwitchmaintoP1cal();
    Tick(1.0f);  // let the opening click end
    const int clicks = manager().AudioClick->Plays();
    manager().InputP1Minus();
    EXPECT_EQ(Manager::p1lp, 8000);
    EXPECT_TRUE(Shown("P1Cal"));
    EXPECT_EQ(manager().AudioClick->Plays(), clicks + 1);
    EXPECT_EQ(manager().AudioD5->Plays(), 0);
}

TEST_F(DuelCore, SwitchingPadsDiscardsTheTypedAmountAndOpensInMinusMode) {
    manager().SwitchmaintoP1cal();
    Type({"7"});
    // Goes to player 2's pad by the route from the main board, which leaves player 1's amount
    // alone. SwitchP1caltoP2cal, used further down, is the call that discards it.
    manager().SwitchmaintoP2cal();
    // Puts player 2's pad in plus mode, so finding it in minus mode at the end shows that opening
    // it resets the mode.
    manager().InputP2SwitchMToP();
    manager().SwitchP2caltoP1cal();
    EXPECT_EQ(Text("P1FormulaText"), "7") << "player 1's amount survives a round trip through player 2";
    manager().SwitchP1caltoP2cal();
    EXPECT_EQ(Text("P1FormulaText"), "");
    EXPECT_FALSE(Shown("P1Cal"));
    EXPECT_TRUE(Shown("P2Cal"));
    EXPECT_TRUE(Shown("P2BMGroup"));
    EXPECT_FALSE(Shown("P2BPGroup"));
}

TEST_F(DuelCore, TypedAmountSurvivesClosingThePad) {
    manager().SwitchmaintoP1cal();
    Type({"3"});
    // Closing by this call keeps the typed amount, unlike the pad's Back button in the next test.
    manager().SwitchP1caltomain();
    manager().SwitchmaintoP1cal();
    EXPECT_EQ(Text("P1FormulaText"), "3");
}

TEST_F(DuelCore, BackGivesUpTheTypedAmount) {
    struct Case {
        void (Manager::*open)();
        void (Manager::*damage)();
        const char* pad;
        const std::int32_t* total;
    } cases[] = {
        {&Manager::SwitchmaintoP1cal, &Manager::InputP1Minus, "P1Cal", &Manager::p1lp},
        {&Manager::SwitchmaintoP2cal, &Manager::InputP2Minus, "P2Cal", &Manager::p2lp},
    };
    for (const Case& c : cases) {
        // The first two letters of the pad's name build the other names: P1Cal gives P1BNumber,
        // P1FormulaText and P1PreviewMText.
        const std::string pad = c.pad;
        (manager().*c.open)();
        for (const char* key : {"Key3", "Key00"}) {
            EXPECT_TRUE(app->Press(scene().FindPath(pad + "/" + pad.substr(0, 2) + "BNumber/" + key))) << key;
        }
        ASSERT_EQ(Text(pad.substr(0, 2) + "FormulaText"), "300");
        EXPECT_TRUE(app->Press(scene().FindPath(pad + "/Back")));
        EXPECT_FALSE(Shown(pad));
        EXPECT_TRUE(Shown("MainCan"));

        (manager().*c.open)();
        EXPECT_EQ(Text(pad.substr(0, 2) + "FormulaText"), "") << pad;
        EXPECT_EQ(Text(pad.substr(0, 2) + "PreviewMText"), "") << pad;
        (manager().*c.damage)();
        EXPECT_EQ(*c.total, 8000) << pad;
        EXPECT_TRUE(Shown(pad)) << "nothing to deal, so the pad stays";
        EXPECT_EQ(Manager::logno, 0);
        // Closes both pads, whichever one the case opened, so the next case starts from the main
        // board.
        manager().SwitchP1caltomain();
        manager().SwitchP2caltomain();
    }
}

TEST_F(DuelCore, EachChangeBuzzesWithTheLifePointSounds) {
    // The using-declaration below makes Tick mean the short buzz in this test and hides the
    // fixture's Tick that runs frames.
    RecordingHaptics& buzz = haptics;
    using enum Buzz;
    // The cases run in order on one duel and start from the totals the earlier ones left, so
    // moving one can change what is felt. A fall to 0 gives Long, while a change that starts and
    // ends at 0 gives Tick. In the last case the gain gives Tick, and taking it back to 0 gives
    // Long.
    struct Case {
        const char* what;
        std::function<void()> act;
        std::vector<Buzz> felt;
    } cases[] = {
        {"typed damage",
         [&] {
             manager().SwitchmaintoP1cal();
             Type({"5", "00"});
             manager().InputP1Minus();
         },
         {Tick}},
        {"nothing typed, nothing changed",
         [&] {
             manager().SwitchmaintoP1cal();
             manager().InputP1Minus();
         },
         {}},
        {"to 0", [&] { manager().InputP1MinusNumber(&minus[0]); }, {Long}},
        {"already at 0", [&] { manager().InputP1Divide2(); }, {Tick}},
        {"undo back up from 0", [&] { manager().UndoB(); }, {Tick}},
        {"player 2 to 0", [&] { manager().InputP2MinusNumber(&minus[1]); }, {Long}},
        {"undo of a gain at 0",
         [&] {
             manager().InputP2PlusNumber(&plus);
             manager().UndoB();
         },
         {Tick, Long}},
    };
    for (const Case& c : cases) {
        buzz.Clear();
        c.act();
        EXPECT_EQ(buzz.Pulses(), c.felt) << c.what;
    }
    // The switch that mutes the life-point sounds stills the buzz too.
    Write(*store, key::Sound2, 1);
    buzz.Clear();
    // Player 1 stands at 0 here, so the gain of 1000 is the whole total.
    manager().InputP1PlusNumber(&plus);
    EXPECT_TRUE(buzz.Pulses().empty());
    EXPECT_EQ(Manager::p1lp, 1000) << "the change itself happens";
}

TEST_F(DuelCore, DisplaysCountUpFromZeroAndRetargetMidCount) {
    // The CLP labels hold the total from the start, while p1lpcurrent, the number being counted,
    // begins at 0 and needs frames to catch up.
    EXPECT_EQ(Text("P1CLP"), "8000");
    EXPECT_EQ(Text("P2CLP"), "8000");
    EXPECT_EQ(manager().p1lpcurrent, 0.0f);
    Tick(1.0f / 60);
    const float first = manager().p1lpcurrent;
    EXPECT_GT(first, 1000.0f);
    EXPECT_LT(first, 1500.0f);
    // Ten more frames leave the count short of 8000, so the new total of 1000 arrives in mid-count
    // and the number has to turn around.
    Tick(1.0f / 60, 10);
    const float mid = manager().p1lpcurrent;
    EXPECT_LT(mid, 8000.0f);
    Manager::p1lp = 1000;
    manager().UpdateP1LP();
    Tick(1.0f / 60);
    EXPECT_LT(manager().p1lpcurrent, mid) << "the count turns toward the new total at once";
    Tick(1.0f / 60, 120);
    EXPECT_EQ(Text("P1LP"), "1000");
    EXPECT_EQ(Text("P2LP"), "8000");
}

TEST_F(DuelCore, LongFrameLandsOnTheTotal) {
    // One long frame must end exactly on the total: a step that grows with the frame time could
    // otherwise shoot past 8000.
    for (float frame : {0.1f, 0.2f, 0.5f, 3.0f}) {
        Manager::p1lp = 8000;
        manager().p1lpcurrent = 0;
        Tick(frame);
        EXPECT_EQ(manager().p1lpcurrent, 8000.0f) << frame;
        EXPECT_EQ(Text("P1LP"), "8000") << frame;
    }
}

TEST_F(DuelCore, TheCountLandsOnTheTotalThenLeavesTheFrameIdle) {
    for (float rate : {30.0f, 60.0f, 120.0f, 144.0f}) {
        manager().SwitchmaintoP1cal();
        Type({"1", "2", "3"});
        manager().InputP1Minus();
        // Two seconds of frames at each rate. Equality is exact on purpose, because a count that
        // only creeps closer would keep changing the scene and never let it rest. The totals go
        // from 8000 to 7877, 7754 and so on.
        Tick(1.0f / rate, static_cast<int>(2 * rate));
        EXPECT_EQ(manager().p1lpcurrent, static_cast<float>(Manager::p1lp)) << rate << " Hz";
        EXPECT_EQ(Text("P1LP"), Text("P1CLP"));
        const std::uint64_t changes = scene().ChangeCount();
        Tick(1.0f / rate);
        EXPECT_EQ(scene().ChangeCount(), changes) << "a frame after landing changes nothing at " << rate << " Hz";
    }
}

TEST_F(DuelCore, CuesDoNotRestartWhilePlaying) {
    manager().SwitchmaintoP1cal();
    Type({"1"});
    // Read after the first key, whose click is still sounding. The second key adds no play, and
    // the one after a second of frames adds exactly one.
    const int clicks = manager().AudioClick->Plays();
    Type({"2"});
    EXPECT_EQ(manager().AudioClick->Plays(), clicks) << "a second press while the click sounds";
    Tick(1.0f);
    Type({"3"});
    EXPECT_EQ(manager().AudioClick->Plays(), clicks + 1);
}

TEST_F(DuelCore, NothingOfTheDuelSurvivesARestart) {
    SetP1(1234);
    // Leaves a changed total, a row and a count in progress, so the restart has something of each
    // to clear.
    manager().InputP1Times2();
    ASSERT_EQ(Manager::logno, 1);
    app->Restart();
    EXPECT_EQ(Manager::p1lp, 8000);
    EXPECT_EQ(Manager::logno, 0);
    EXPECT_EQ(Text("P1CLP"), "8000");
    EXPECT_EQ(manager().p1lpcurrent, 0.0f);
    EXPECT_EQ(Rows(), 0);
}

class DuelStartup : public AppTest {};

TEST_F(DuelStartup, StoredSoundSwitchesSilenceTheirHolders) {
    // 1 switches the sound off. Its holder Audio2 is then inactive, and a cue asked of it neither
    // counts as a play nor sounds, while Audio1 is untouched.
    Write(*store, key::Sound2, 1);
    Launch();
    EXPECT_FALSE(Named("Audio2")->ActiveSelf());
    EXPECT_TRUE(Named("Audio1")->ActiveSelf());
    manager().InputP1Times2();
    EXPECT_EQ(manager().AudioD5->Plays(), 0);
    EXPECT_FALSE(manager().AudioD5->IsPlaying());
}

TEST_F(DuelStartup, KeepAwakeAndAutoHideMarkFollowTheStore) {
    struct Case {
        std::int32_t screenKeep, autoHide;
        bool awake, hideCount;
    } cases[] = {{0, 0, true, false}, {1, 3, false, true}};
    for (const Case& c : cases) {
        // A fresh store for each case keeps the first case's settings out of the second.
        store = MakeMemoryStore();
        // Starts from off, so the first case can find the screen kept awake only if the launch
        // itself turned it on.
        screen.SetKeepAwake(false);
        Write(*store, key::ScreenKeep, c.screenKeep);
        Write(*store, key::AutoHide, c.autoHide);
        Launch();
        EXPECT_EQ(screen.KeepAwake(), c.awake);
        EXPECT_EQ(Shown("HideCount"), c.hideCount);
    }
}

}  // namespace
}  // namespace duelboard::testing
