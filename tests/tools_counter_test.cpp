// The counter panels: 84 counts by slot and bank, pressed on the layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <limits>
#include <string>

#include "app_fixture.h"
#include "settings/pref_keys.h"
#include "tools/counter.h"

namespace duelboard::testing {
namespace {

// Presses the keys of two counter panels and checks the single array of 84 counts behind them.
// Each panel has a selected slot and bank, and its plus, minus and clear keys work from the index
// slot + 14 × bank; panel 1 uses banks 0 to 2 and panel 2 banks 3 to 5, so they never share a
// count. The Counters fixture opens both panels before each test, and its Others helper finds
// counts that changed where they should not. A second fixture at the end counts how often the keys
// play their sound. The three colours tint a panel's controls for its first, second and third
// bank.
const Rgba kWhite = Rgba8(255, 255, 255, 150);
const Rgba kBlue = Rgba8(70, 140, 255, 150);
const Rgba kRed = Rgba8(255, 70, 70, 150);

class Counters : public AppTest {
protected:
    void SetUp() override {
        Launch();
        // These buttons toggle, so pressing one again in a test closes its panel.
        Press("Counter1BTool");
        Press("Counter2BTool");
    }
    Counter& counter() { return *scene().Find<Counter>(); }
    static std::string Can(int panel) { return "MainCan/CounterScript/Counter" + std::to_string(panel) + "Can/"; }
    void PressPath(const std::string& path) {
        EXPECT_TRUE(app->Press(scene().FindPath(path))) << "cannot press " << path;
    }
    // The two fields use different ranges: 0 to 2 for panel 1, 3 to 5 for panel 2.
    std::int32_t& Bank(int panel) { return panel == 1 ? counter().counter1switchqty : counter().counter2switchqty; }
    void Switch(int panel) { PressPath(Can(panel) + "Counter" + std::to_string(panel) + "SwitchBG"); }
    // Taps slot `slot` of a panel and switches to bank `bank`.
    void Select(int panel, int slot, int bank) {
        PressPath(Can(panel) + "Slot" + std::to_string(slot));
        // The switch cycles through three banks, so three presses reach each bank of the panel.
        // Asking for a bank of the other panel ends the loop without a match and fails the
        // assertion below.
        for (int i = 0; i < 3 && Bank(panel) != bank; ++i) Switch(panel);
        ASSERT_EQ(Bank(panel), bank);
    }
    void Plus(int panel) { PressPath(Can(panel) + "Counter" + std::to_string(panel) + "BPBG"); }
    void Minus(int panel) { PressPath(Can(panel) + "Counter" + std::to_string(panel) + "BMBG"); }
    void Clear(int panel) { PressPath(Can(panel) + "Clear"); }
    std::int32_t Count(int index) { return counter().counterqty[static_cast<std::size_t>(index)]; }
    const std::string& Shows(int index) { return counter().CounterText[static_cast<std::size_t>(index)]->Text(); }
    // The indices, other than those listed, whose count is not `expected`.
    std::string Others(std::initializer_list<int> except, std::int32_t expected) {
        // Returns the indices as text, so that a failed comparison with "" prints which counts are
        // wrong.
        std::string out;
        for (int i = 0; i < Counter::kCounts; ++i) {
            if (std::find(except.begin(), except.end(), i) == except.end() && Count(i) != expected) {
                out += std::to_string(i) + " ";
            }
        }
        return out;
    }
    static void ExpectOn(Object* marker, Object* slot) {
        EXPECT_NEAR(marker->Position().x, slot->Position().x, 0.01f) << slot->Name();
        EXPECT_NEAR(marker->Position().y, slot->Position().y, 0.01f) << slot->Name();
    }
    Object* Slot(int panel, int slot) { return scene().FindPath(Can(panel) + "Slot" + std::to_string(slot)); }
    void ExpectTint(int panel, const Rgba& colour) {
        for (const char* part : {"SwitchBG", "BPBG", "BMBG"}) {
            const std::string name = "Counter" + std::to_string(panel) + part;
            EXPECT_EQ(Named(name)->GetImage()->Color(), colour) << name;
        }
    }
};

TEST_F(Counters, StartUpSelectsSlotTwelveOnWhiteAndPlusCountsThere) {
    EXPECT_EQ(counter().counter1id, 12);
    EXPECT_EQ(counter().counter2id, 12);
    ExpectTint(1, kWhite);
    ExpectTint(2, kWhite);
    Plus(1);
    Plus(2);
    EXPECT_EQ(Count(12), 1);
    // Panel 2 starts on bank 3, so its slot 12 is index 12 + 14 × 3 = 54.
    EXPECT_EQ(Count(54), 1);
    EXPECT_EQ(Others({12, 54}, 0), "");
    EXPECT_EQ(scene().FindPath(Can(1) + "Slot12/C0")->GetLabel()->Text(), "1") << "shown on its own slot";
    EXPECT_EQ(scene().FindPath(Can(2) + "Slot12/C0")->GetLabel()->Text(), "1");
}

TEST_F(Counters, AnIndexIsTheSlotPlusFourteenPerBank) {
    // The number after C in a label path is the bank within its panel: index 47 is 5 + 14 × 3, and
    // bank 3 is panel 2's first, hence Slot5/C0.
    struct Case {
        int panel, slot, bank, index;
        const char* label;
    } cases[] = {
        {1, 3, 1, 17, "Slot3/C1"}, {1, 0, 2, 28, "Slot0/C2"}, {1, 13, 0, 13, "Slot13/C0"},
        {2, 5, 3, 47, "Slot5/C0"}, {2, 0, 4, 56, "Slot0/C1"}, {2, 13, 5, 83, "Slot13/C2"},
    };
    for (const Case& c : cases) {
        // Clears what the case before counted, as Others expects zero everywhere but at this
        // case's index.
        counter().CounterResetB();
        Select(c.panel, c.slot, c.bank);
        Plus(c.panel);
        Plus(c.panel);
        EXPECT_EQ(Count(c.index), 2) << c.index;
        EXPECT_EQ(Shows(c.index), "2");
        EXPECT_EQ(scene().FindPath(Can(c.panel) + c.label)->GetLabel()->Text(), "2") << c.label;
        EXPECT_EQ(Others({c.index}, 0), "") << c.index;
    }
}

TEST_F(Counters, MinusBelowTwoLeavesAnEmptyLabel) {
    for (int i = 0; i < 3; ++i) Plus(1);
    Minus(1);
    EXPECT_EQ(Shows(12), "2");
    Minus(1);
    // The count goes from 1 to 0, and zero is shown as an empty label instead of "0".
    Minus(1);
    EXPECT_EQ(Count(12), 0);
    EXPECT_EQ(Shows(12), "");
    // At zero another minus changes nothing, so counts do not go negative.
    Minus(1);
    EXPECT_EQ(Count(12), 0);
    EXPECT_EQ(Shows(12), "");
}

TEST_F(Counters, TheSwitchCyclesTheBanksAndTintsTheControls) {
    struct Step {
        std::int32_t bank1, bank2;
        Rgba colour;
    } steps[] = {{1, 4, kBlue}, {2, 5, kRed}, {0, 3, kWhite}};
    // The panels start on banks 0 and 3, so the first press leads to 1 and 4, and white comes last
    // as the cycle wraps round.
    for (const Step& s : steps) {
        Switch(1);
        Switch(2);
        EXPECT_EQ(Bank(1), s.bank1);
        EXPECT_EQ(Bank(2), s.bank2);
        ExpectTint(1, s.colour);
        ExpectTint(2, s.colour);
    }
    counter().counter1switchqty = 9;  // any other value starts over
    Switch(1);
    EXPECT_EQ(Bank(1), 0);
}

TEST_F(Counters, ClearEmptiesTheSelectedSlotInItsThreeBanksOnly) {
    for (int panel : {1, 2}) {
        for (int slot = 0; slot < 14; ++slot) {
            for (int bank = 0; bank < 3; ++bank) {
                // Goes through 2 × 14 × 3 = 84 selections with one plus each. Finding exactly 1
                // everywhere afterwards also proves that no two selections share an index.
                Select(panel, slot, (panel == 1 ? 0 : 3) + bank);
                Plus(panel);
            }
        }
    }
    ASSERT_EQ(Others({}, 1), "");
    // Bank 4 is the middle one of panel 2, yet clear must empty slot 5 in all three: 5 + 42 = 47,
    // 5 + 56 = 61 and 5 + 70 = 75.
    Select(2, 5, 4);
    Clear(2);
    for (int i : {47, 61, 75}) {
        EXPECT_EQ(Count(i), 0) << i;
        EXPECT_EQ(Shows(i), "") << i;
    }
    EXPECT_EQ(Others({47, 61, 75}, 1), "");
    Select(1, 5, 0);
    Clear(1);
    // 47, 61 and 75 are listed again because they are still zero from the first clear. Others
    // skips the listed indices, so the zero at 19 is checked separately.
    EXPECT_EQ(Others({5, 19, 33, 47, 61, 75}, 1), "");
    EXPECT_EQ(Count(19), 0);
}

TEST_F(Counters, ASlotTapSelectsOnItsOwnPanelAndMovesItsMarker) {
    Object* marker1 = Named("Counter1TargetImage");
    Object* marker2 = Named("Counter2TargetImage");
    // Taken before the tap on panel 1, to show that panel 2's marker does not move with it.
    const Vec2 before2 = marker2->Position();
    PressPath(Can(1) + "Slot3");
    EXPECT_EQ(counter().counter1id, 3);
    EXPECT_EQ(counter().counter2id, 12);
    ExpectOn(marker1, Slot(1, 3));
    EXPECT_EQ(marker2->Position(), before2);
    PressPath(Can(2) + "Slot7");
    EXPECT_EQ(counter().counter2id, 7);
    EXPECT_EQ(counter().counter1id, 3);
    ExpectOn(marker2, Slot(2, 7));
}

TEST_F(Counters, TheMarkersStartOnSlotTwelve) {
    // No slot has been tapped yet, so the markers must already agree with the starting selection
    // of 12.
    ExpectOn(Named("Counter1TargetImage"), Slot(1, 12));
    ExpectOn(Named("Counter2TargetImage"), Slot(2, 12));
}

TEST_F(Counters, CountsStopAtTheLargestIntegerAndStraySelectionsCountNothing) {
    // One more would overflow a signed 32-bit integer, which is undefined in C++, so plus has to
    // leave the count as it is.
    counter().counterqty[12] = std::numeric_limits<std::int32_t>::max();
    Plus(1);
    EXPECT_EQ(Count(12), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(Shows(12), "2147483647");
    // Back to zero, because the cases below expect every count to be zero.
    counter().counterqty[12] = 0;

    // None of these gives a valid index. Slot 84 in bank 0 and slot 0 in bank 6 both come to 84,
    // one past the last index 83; the largest and smallest integers would overflow if 14 × bank
    // were simply added in 32 bits.
    struct Case {
        std::int32_t id, bank;
    } cases[] = {{-1, 0},
                 {84, 0},
                 {0, 6},
                 {std::numeric_limits<std::int32_t>::max(), 2},
                 {std::numeric_limits<std::int32_t>::min(), -1}};
    for (const Case& c : cases) {
        // Set directly in the fields, because tapping slots 0 to 13 cannot produce these values.
        counter().counter1id = c.id;
        counter().counter1switchqty = c.bank;
        Plus(1);
        Minus(1);
        Clear(1);
        EXPECT_EQ(Others({}, 0), "") << c.id << " " << c.bank;
    }
}

TEST_F(Counters, PanelsToggleKeepTheirCountsAndCloseTheOtherTools) {
    Plus(1);
    Press("Counter1BTool");
    EXPECT_FALSE(Shown("Counter1Can"));
    EXPECT_TRUE(Shown("Counter2Can")) << "the other panel is left alone";
    manager().Cal1B();
    manager().TimerB();
    Press("Counter1BTool");
    EXPECT_TRUE(Shown("Counter1Can"));
    EXPECT_FALSE(Shown("Cal1Can"));
    EXPECT_FALSE(Shown("TimerCan"));
    EXPECT_EQ(Shows(12), "1") << "counts survive closing the panel";
    for (const char* opener : {"TurnBTool", "TimerBTool", "MatchBTool", "LogBTool", "ResetBTool"}) {
        // The last opener closed both panels, and their buttons toggle, so a panel is pressed only
        // when hidden; pressing an open one would close it and make the check below meaningless.
        if (!Shown("Counter1Can")) Press("Counter1BTool");
        if (!Shown("Counter2Can")) Press("Counter2BTool");
        Press(opener);
        EXPECT_FALSE(Shown("Counter1Can")) << opener;
        EXPECT_FALSE(Shown("Counter2Can")) << opener;
        Press(opener);  // close it again
    }
}

}  // namespace
}  // namespace duelboard::testing

namespace duelboard::testing {
namespace {

// The counter keys sound the counter cue themselves; the counter sound
// switch silences it like every group.
class CounterSound : public AppTest {
protected:
    // Presses plus three times but returns the number of plays. The second press falls within the
    // first sound and adds none; after a second of ticking the third one sounds again, giving 2.
    int PlusTwice() {
        // Opens the panel first, since the plus key sits on it.
        app->Press(scene().FindNamed("Counter1BTool"));
        Object* plus = scene().FindPath("MainCan/CounterScript/Counter1Can/Counter1BPBG");
        app->Press(plus);
        app->Press(plus);  // while the first tick still sounds
        Tick(1.0f);
        app->Press(plus);
        return Named("AudioCounter")->GetSound()->Plays();
    }
};

TEST_F(CounterSound, KeysSoundUnlessTheCounterGroupIsOff) {
    // This fixture does not launch in its set-up, because the second half needs its store prepared
    // first.
    Launch();
    EXPECT_EQ(PlusTwice(), 2);
    store = MakeMemoryStore();
    // A stored 1 turns the group off. It goes into a new store before the second launch, so the
    // app starts with the setting and nothing from the first run is carried over in the store.
    Write(*store, key::Sound4, 1);
    Launch();
    EXPECT_EQ(PlusTwice(), 0);
}

}  // namespace
}  // namespace duelboard::testing
