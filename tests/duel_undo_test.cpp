// Undo of life-point changes and the preview of a typed amount on the pads.
#include <gtest/gtest.h>

#include <functional>

#include "app_fixture.h"

namespace duelboard::testing {
namespace {

// Drives the manager's handlers the way the keys do and checks that undo restores both players'
// totals, writes a log row of its own and is disabled once its history is empty. A change goes in
// as a typed amount, a quick amount, a halving or a doubling, and the tests then compare the
// static totals, the labels and the newest log row. The last two tests cover the text that
// previews a pending amount. SetUp lets the displays settle first, because they count towards a
// total over several frames.
class Undo : public AppTest {
protected:
    void SetUp() override {
        Launch();
        Tick(2.0f);  // displays settled at 8000
    }
    // Opens the player's pad and enters the digits as one caption. The amount stays pending: the
    // total moves only when the caller follows with the plus or minus handler.
    void Type(int player, const std::string& digits) {
        Label caption = Caption(digits);
        if (player == 1) {
            manager().SwitchmaintoP1cal();
            manager().InputP1Number(&caption);
        } else {
            manager().SwitchmaintoP2cal();
            manager().InputP2Number(&caption);
        }
    }
    void Quick1(const std::string& amount) {
        Label caption = Caption(amount);
        manager().InputP1PlusNumber(&caption);
    }
    std::size_t Rows() { return LogRows(); }
    // Reads a label of LogParent's last child, where the newest row sits, so at least one row has
    // to exist.
    std::string Newest(const std::string& field) {
        for (Object* c : Named("LogParent")->Children().back()->Children()) {
            if (c->Name() == field) return c->GetLabel()->Text();
        }
        // A missing label must not read as an empty one: the undo test expects "" in the other
        // player's column and would otherwise pass on a wrong name.
        return "(no such label)";
    }
    bool UndoEnabled() { return manager().UndoBTool->Enabled(); }
};

TEST_F(Undo, TakesBackEachKindOfChangeWithARowNamingIt) {
    struct Case {
        const char* what;
        std::function<void()> change;
        int player;
        const char* undone;
    };
    // The cases share their totals and depend on this order. By the halving P2 has 7000 + 300 -
    // 500 = 6800, so 3400 comes off; by the doubling P1 has 7000 - 1200 + 1000 = 6800, so 6800 is
    // added. Those two literals are split before the 2 because a hex escape would take in that
    // digit as well.
    const Case cases[] = {
        {"typed damage",
         [&] {
             Type(1, "1200");
             manager().InputP1Minus();
         },
         1, "\xE2\x86\xB6 -1200"},
        {"typed gain",
         [&] {
             Type(2, "300");
             manager().InputP2Plus();
         },
         2, "\xE2\x86\xB6 +300"},
        {"quick damage",
         [&] {
             Label c = Caption("-500");
             manager().InputP2MinusNumber(&c);
         },
         2, "\xE2\x86\xB6 -500"},
        {"quick gain", [&] { Quick1("1000"); }, 1, "\xE2\x86\xB6 +1000"},
        {"halve", [&] { manager().InputP2Divide2(); }, 2,
         "\xE2\x86\xB6 (\xC3\xB7"
         "2)3400"},
        {"double", [&] { manager().InputP1Times2(); }, 1,
         "\xE2\x86\xB6 (\xC3\x97"
         "2)6800"},
    };
    manager().InputP1Divide2();  // 4000 : 8000, so no case starts from the same totals
    Type(2, "1000");
    manager().InputP2Minus();  // 4000 : 7000
    Type(1, "3000");
    manager().InputP1Plus();  // 7000 : 7000
    for (const Case& c : cases) {
        const std::int32_t p1 = Manager::p1lp, p2 = Manager::p2lp;
        const std::size_t rows = Rows();
        c.change();
        ASSERT_TRUE(Manager::p1lp != p1 || Manager::p2lp != p2) << c.what;
        manager().UndoB();
        EXPECT_EQ(Manager::p1lp, p1) << c.what;
        EXPECT_EQ(Manager::p2lp, p2) << c.what;
        EXPECT_EQ(Text("P1CLP"), IntText(p1)) << c.what;
        EXPECT_EQ(Text("P2CLP"), IntText(p2)) << c.what;
        // One row for the change and one for the undo. The count is taken afresh in each pass,
        // since a pass leaves three rows behind.
        ASSERT_EQ(Rows(), rows + 2) << c.what << ": the change keeps its row";
        EXPECT_EQ(Newest(c.player == 1 ? "logp1in" : "logp2in"), c.undone) << c.what;
        EXPECT_EQ(Newest(c.player == 1 ? "logp2in" : "logp1in"), "") << c.what;
        EXPECT_EQ(Newest("logp1lp"), IntText(p1)) << c.what;
        EXPECT_EQ(Newest("logno"), IntText(Manager::logno)) << c.what;
        // Redo the change, so the next case undoes from a longer history.
        c.change();
    }
}

// Reversing the arithmetic would not do here: adding 9000 back to 0 gives 9000 instead of 6000,
// and halving 999999 gives 499999 instead of 608000.
TEST_F(Undo, ClampedChangesComeBackToTheExactEarlierTotal) {
    Type(1, "2000");
    manager().InputP1Minus();  // 6000
    Type(1, "9000");
    manager().InputP1Minus();  // clamped to 0
    ASSERT_EQ(Manager::p1lp, 0);
    manager().UndoB();
    EXPECT_EQ(Manager::p1lp, 6000);

    Type(2, "600000");
    manager().InputP2Plus();    // 608000
    manager().InputP2Times2();  // clamped to 999999
    ASSERT_EQ(Manager::p2lp, 999999);
    manager().UndoB();
    EXPECT_EQ(Manager::p2lp, 608000);
}

TEST_F(Undo, WalksBackThroughTheWholeLogThenIsDisabled) {
    EXPECT_FALSE(UndoEnabled()) << "nothing to undo at start";
    Quick1("100");
    EXPECT_TRUE(UndoEnabled());
    manager().InputP2Divide2();
    Quick1("200");
    // Three changes take exactly three undos, so the rows undo writes are not themselves steps to
    // take back.
    for (int i = 0; i < 3; ++i) manager().UndoB();
    EXPECT_EQ(Manager::p1lp, 8000);
    EXPECT_EQ(Manager::p2lp, 8000);
    EXPECT_FALSE(UndoEnabled());
    const std::size_t rows = Rows();
    manager().UndoB();  // nothing left: no change, no row
    EXPECT_EQ(Rows(), rows);
    EXPECT_EQ(Manager::p1lp, 8000);
    EXPECT_FALSE(app->Press(Named("UndoBTool"))) << "a disabled control takes no press";
}

TEST_F(Undo, ResetsClearTheHistoryWithTheLog) {
    const std::function<void()> resets[] = {[&] { manager().Reset8000B(); }, [&] { manager().ResetRestartAllB(); }};
    for (const auto& reset : resets) {
        Quick1("500");
        manager().InputP1Times2();
        reset();
        EXPECT_FALSE(UndoEnabled());
        manager().UndoB();
        EXPECT_EQ(Manager::p1lp, 8000) << "undo never reaches past a reset";
        EXPECT_EQ(Rows(), 0u);
    }
}

TEST_F(Undo, DisplaysCountBackSmoothly) {
    Type(1, "4000");
    manager().InputP1Minus();
    Tick(2.0f);
    ASSERT_EQ(Text("P1LP"), "4000");
    manager().UndoB();
    // The total is restored at once, but P1LP runs after it. The strict bounds fail both a display
    // that jumps to 8000 and one that has not moved.
    Tick(0.02f);
    const int shown = std::stoi(Text("P1LP"));
    EXPECT_GT(shown, 4000);
    EXPECT_LT(shown, 8000);
    Tick(0.02f, 100);
    EXPECT_EQ(Text("P1LP"), "8000");
}

TEST_F(Undo, PadPreviewsBothResultsClampedAsTheLedgerClamps) {
    // The typed amount is capped as well as the result: 1234567 counts as 999999, and 999000 +
    // 5000 stops at 999999 instead of 1004000.
    struct Case {
        std::int32_t total;
        const char* typed;
        const char* damage;
        const char* gain;
    } cases[] = {
        {8000, "1200", "8000 \xE2\x88\x92 1200 \xE2\x86\x92 6800", "8000 + 1200 \xE2\x86\x92 9200"},
        {2000, "3000", "2000 \xE2\x88\x92 3000 \xE2\x86\x92 0", "2000 + 3000 \xE2\x86\x92 5000"},
        {999000, "5000", "999000 \xE2\x88\x92 5000 \xE2\x86\x92 994000", "999000 + 5000 \xE2\x86\x92 999999"},
        {0, "1234567", "0 \xE2\x88\x92 999999 \xE2\x86\x92 0", "0 + 999999 \xE2\x86\x92 999999"},
    };
    for (const Case& c : cases) {
        Manager::p2lp = c.total;
        manager().UpdateP2LP();
        manager().SwitchmaintoP2cal();
        EXPECT_EQ(Text("P2PreviewMText"), "") << "nothing typed, nothing shown";
        for (char digit : std::string(c.typed)) {
            Label key = Caption(std::string(1, digit));
            manager().InputP2Number(&key);
        }
        EXPECT_EQ(Text("P2PreviewMText"), c.damage);
        EXPECT_EQ(Text("P2PreviewPText"), c.gain);
        manager().InputP2Clear();
        EXPECT_EQ(Text("P2PreviewMText"), "");
        EXPECT_EQ(Text("P2PreviewPText"), "");
        manager().InputP2Clear();
    }
}

TEST_F(Undo, PreviewFollowsTheAmountAndTheTotal) {
    Type(1, "500");
    manager().SwitchP1caltoP2cal();
    EXPECT_EQ(Text("P1PreviewMText"), "") << "the discarded amount previews nothing";
    manager().SwitchP2caltoP1cal();
    Quick1("1000");
    Type(1, "500");
    manager().SwitchP1caltomain();
    // The quick gain is the only applied change, so P1 goes from 9000 to 8000; a stale preview
    // would still start at 9000 and end at 8500.
    manager().UndoB();  // the typed 500 survives; the total under it moved
    manager().SwitchmaintoP1cal();
    EXPECT_EQ(Text("P1PreviewMText"), "8000 \xE2\x88\x92 500 \xE2\x86\x92 7500");
    manager().InputP1Minus();
    EXPECT_EQ(Text("P1PreviewMText"), "");
    EXPECT_EQ(Text("P1PreviewPText"), "");
}

}  // namespace
}  // namespace duelboard::testing
