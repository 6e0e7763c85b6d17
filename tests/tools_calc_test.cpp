// The side calculators: entries, running totals with a pending sign, clamps
// and the placeholder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_fixture.h"
#include "settings/pref_keys.h"

namespace duelboard::testing {
namespace {

// Drives the side calculators, mainly the first, and checks the entry, total and sign labels after
// each step. Digits build up an entry; a sign key applies it with the sign pending from before,
// then makes its own sign the pending one. Type hands captions straight to the number handler,
// while Key and Press go through the layout's controls. The totals are static members of Manager,
// and several tests run many cases in one launch, so each round has to leave the pad ready for the
// next.
class Calcs : public AppTest {
protected:
    void SetUp() override { Launch(); }

    void Type(const std::vector<std::string>& keys) {
        for (const auto& k : keys) {
            Label caption = Caption(k);
            manager().InputCal1Number(&caption);
        }
    }
    // Presses a key of calculator 1's pad on the layout.
    void Key(const std::string& name) {
        EXPECT_TRUE(app->Press(scene().FindPath("MainCan/Cal1Can/Keys/" + name))) << "cannot press " << name;
    }
    // This label has two uses: with the pad open it holds the digits being typed; once closed it
    // shows the total, or the placeholder when the total is zero.
    const std::string& Entry() { return Text("Cal1FormulaText"); }
    const std::string& Total() { return Text("Cal1CurrentText"); }
    const std::string& Sign() { return Text("cal1ftext"); }
};

TEST_F(Calcs, EntriesKeepNoLeadingZeroAndStopAtSixDigits) {
    // The clamp replaces the value and does not just drop the extra digit: 123456 followed by 7
    // would be 1234567, so the entry becomes 999999.
    struct Case {
        std::vector<std::string> keys;
        std::string entry;
    } cases[] = {
        {{"0"}, ""},
        {{"00"}, ""},
        {{"0", "0", "7"}, "7"},
        {{"5", "0"}, "50"},
        {{"5", "00"}, "500"},
        {{"9", "9", "9", "9", "9", "9", "9"}, "999999"},
        {{"1", "2", "3", "4", "5", "6", "7"}, "999999"},
        // Captions that are not digits type nothing; too many digits for
        // any integer still clamp.
        {{"4", "x"}, "4"},
        {{""}, ""},
        {{"99999999999999999999999"}, "999999"},
    };
    manager().Cal1B();
    for (const Case& c : cases) {
        // Blanking the label is enough to start a new entry, as the digits so far live in its
        // text; otherwise the 7 of one case would run into the 50 of the next.
        manager().Cal1FormulaText->SetText("");
        Type(c.keys);
        EXPECT_EQ(Entry(), c.entry) << ::testing::PrintToString(c.keys);
    }
}

TEST_F(Calcs, SignKeysApplyTheEntryWithTheSignChosenBefore) {
    Press("Cal1BTool");
    ASSERT_TRUE(Shown("Cal1Can"));
    EXPECT_TRUE(Shown("Cal1FText"));
    EXPECT_EQ(Entry(), "");
    // The sign label is blank on a fresh pad although plus is already pending.
    EXPECT_EQ(Sign(), "");
    Key("Key5");
    Key("Key00");
    Key("Minus");  // plus was pending: 0 + 500
    EXPECT_EQ(Total(), "500");
    EXPECT_EQ(Entry(), "");
    EXPECT_EQ(Sign(), "-");
    Key("Key2");
    Key("Key00");
    Key("Plus");  // 500 - 200
    EXPECT_EQ(Total(), "300");
    EXPECT_EQ(Manager::cal1int, 300);
    EXPECT_EQ(Sign(), "+");
    EXPECT_EQ(manager().cal1f, 0);
    Key("Minus");  // no entry: only the sign changes
    EXPECT_EQ(Total(), "300");
    EXPECT_EQ(Sign(), "-");
    EXPECT_EQ(Manager::cal2int, 0) << "the other calculator is untouched";
}

TEST_F(Calcs, TotalsClampAtSixDigitsOnBothSides) {
    manager().Cal1B();
    Type({"999999"});
    manager().InputCal1Plus();
    // 999999 + 5 would be 1000004, so the total stays at the upper bound.
    Type({"5"});
    manager().InputCal1Plus();
    EXPECT_EQ(Manager::cal1int, 999999);
    EXPECT_EQ(Total(), "999999");
    Manager::cal1int = 0;
    // Plus is still pending here. With no entry typed this press changes just the sign, so the
    // next 999999 is subtracted from 0, and the 5 after it would reach -1000004 without the clamp.
    manager().InputCal1Minus();
    Type({"999999"});
    manager().InputCal1Minus();
    Type({"5"});
    manager().InputCal1Minus();
    EXPECT_EQ(Manager::cal1int, -999999);
    EXPECT_EQ(Total(), "-999999");
}

TEST_F(Calcs, AZeroTotalShowsNothingThenThePlaceholderInTheStoredLanguage) {
    struct Case {
        std::int32_t language;
        std::string placeholder;
    } cases[] = {{0, "Calc."}, {1, "Calc."}, {2, "計算器"}, {3, "计算器"}, {4, "電卓"}, {9, "Calc."}};
    for (const Case& c : cases) {
        // Written after the launch, so the placeholder has to follow the value now in the store,
        // not one remembered from startup.
        Write(*store, key::Language, c.language);
        manager().Cal1B();
        Type({"40"});
        // The pending plus makes the total 40, and the minus chosen here takes the second 40 off
        // again, which leaves 0.
        manager().InputCal1Minus();
        Type({"40"});
        manager().InputCal1Plus();
        EXPECT_EQ(Total(), "") << c.language;
        EXPECT_EQ(Entry(), "");
        manager().Cal1OffB();
        EXPECT_EQ(Entry(), c.placeholder) << c.language;
    }
}

TEST_F(Calcs, TheCalculatorButtonClosesAndClearsTheCloseKeyKeeps) {
    Press("Cal1BTool");
    Key("Key7");
    Key("Plus");
    Key("Done");
    EXPECT_FALSE(Shown("Cal1Can"));
    EXPECT_FALSE(Shown("Cal1FText"));
    EXPECT_FALSE(Shown("Cal1ResetText"));
    EXPECT_EQ(Entry(), "7") << "kept and shown on the formula label";
    Press("Cal1BTool");
    EXPECT_EQ(Total(), "7") << "reopening keeps the total";
    EXPECT_TRUE(Shown("Cal1ResetText"));
    // Pressed while the pad is open, the button zeroes the total; Done above left the 7 in place.
    Press("Cal1BTool");
    EXPECT_EQ(Manager::cal1int, 0);
    EXPECT_EQ(Entry(), "Calc.");
    EXPECT_EQ(Total(), "");
}

TEST_F(Calcs, OkCountsTheEntryBeingTyped) {
    struct Case {
        std::vector<std::string> keys;
        std::int32_t total;
    } cases[] = {
        {{"Key1", "Key00", "Key0", "Plus", "Key5", "Key00", "Done"}, 1500},
        {{"Key1", "Key00", "Key0", "Minus", "Key2", "Key00", "Done"}, 800},
        // A fresh pad has plus pending; a sign with nothing after it adds nothing.
        {{"Key7", "Done"}, 7},
        {{"Key7", "Minus", "Done"}, 7},
    };
    for (const Case& c : cases) {
        Press("Cal1BTool");
        for (const std::string& k : c.keys) Key(k);
        EXPECT_FALSE(Shown("Cal1Can"));
        // The key before Done names the case, so a case needs at least two keys for this index to
        // be valid.
        EXPECT_EQ(Manager::cal1int, c.total) << c.keys.size() << " keys ending " << c.keys[c.keys.size() - 2];
        EXPECT_EQ(Entry(), std::to_string(c.total));
        // Done has closed the pad, so it takes one press to reopen it and a second to clear it;
        // otherwise the 1500 of the first case would be carried into the second.
        Press("Cal1BTool");
        Press("Cal1BTool");  // closed and cleared for the next case
    }
    // Cal1OffB itself still closes on the total as it stands.
    Press("Cal1BTool");
    Key("Key9");
    // No sign key or Done has applied the 9, so the total is still 0.
    manager().Cal1OffB();
    EXPECT_EQ(Manager::cal1int, 0);
}

TEST_F(Calcs, BothPadsOpenTogetherAndOtherPanelsCloseThem) {
    manager().TimerB();
    Press("Cal1BTool");
    EXPECT_FALSE(Shown("TimerCan")) << "a pad closes the lower tools";
    Press("Cal2BTool");
    EXPECT_TRUE(Shown("Cal1Can"));
    EXPECT_TRUE(Shown("Cal2Can"));
    Type({"12"});
    manager().InputCal1Plus();
    Press("TurnBTool");
    EXPECT_FALSE(Shown("Cal1Can"));
    EXPECT_FALSE(Shown("Cal2Can"));
    EXPECT_FALSE(Shown("Cal1FText"));
    EXPECT_EQ(Entry(), "12") << "closing by another panel keeps the total";
    EXPECT_EQ(Text("Cal2FormulaText"), "Calc.");
}

}  // namespace
}  // namespace duelboard::testing
