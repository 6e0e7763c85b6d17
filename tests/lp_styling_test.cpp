// Styling the life-point displays: the colour sliders and their labels,
// opacity, presets, the colour-cycling effect, and the stored size and
// alignment.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "duel/menu2_cs.h"
#include "menu/lp_change.h"
#include "menu/menu.h"
#include "settings/pref_keys.h"

namespace duelboard::testing {
namespace {

// Fixture for the styling tests. The helpers look things up in the current scene at each call,
// because app->Restart() replaces the screen and what was fetched before it must be fetched again.
class Styling : public AppTest {
protected:
    void SetUp() override {
        Launch();
        manager().MenuB();
    }
    MenuCS& menu() { return *scene().Find<MenuCS>(); }
    Menu2CS& sizes() { return *scene().Find<Menu2CS>(); }
    const Rgba& Colour(const std::string& name) { return Named(name)->GetLabel()->Color(); }
    // Gives the flags in the order of the names, so one comparison covers a whole button group.
    // False marks the choice in force, as the app disables that button.
    std::vector<bool> Enabled(const std::vector<std::string>& names) {
        std::vector<bool> on;
        for (const std::string& n : names) on.push_back(Named(n)->GetButton()->Enabled());
        return on;
    }
    void Slide(const std::string& name, float value) { EXPECT_TRUE(app->Slide(Named(name), value)); }
};

void ExpectColour(const Rgba& got, const Rgba& want) {
    EXPECT_NEAR(got.r, want.r, 1e-6f);
    EXPECT_NEAR(got.g, want.g, 1e-6f);
    EXPECT_NEAR(got.b, want.b, 1e-6f);
    EXPECT_NEAR(got.a, want.a, 1e-6f);
}

// A player's first slider scales to 1785 and the second to 255. Halves go to the even neighbour:
// 0.5 * 1785 = 892.5 gives 892 and 0.5 * 255 = 127.5 gives 128, while 0.25 * 255 = 63.75 is
// plainly 64. Values outside 0 to 1 are clamped, and NaN counts as 0.
TEST_F(Styling, SliderLabelsRoundHalfToEvenWithinTheirRange) {
    menu().MColorB();
    struct Case {
        const char* slider;
        float value;
        const char* label;
        const char* text;
    } cases[] = {
        {"LP1Slider", 0.5f, "MLP1Text", "892"},  // 892.5
        {"LP1Slider", 0.0f, "MLP1Text", "0"},
        {"LP1Slider", 1.0f, "MLP1Text", "1785"},
        {"LP1Slider", 1.7f, "MLP1Text", "1785"},
        {"LP1Slider", std::numeric_limits<float>::quiet_NaN(), "MLP1Text", "0"},
        {"LP1Slider2", 0.5f, "MLP1Text2", "128"},  // 127.5
        {"LP2Slider", 0.5f, "MLP2Text", "892"},
        {"LP2Slider2", 0.25f, "MLP2Text2", "64"},
        {"LP2Slider2", -2.0f, "MLP2Text2", "0"},
    };
    for (const Case& c : cases) {
        // Moves the slider elsewhere first (0.75 reads 1339 or 191), so the expected text can't be
        // one left from the case before.
        Slide(c.slider, 0.75f);
        Slide(c.slider, c.value);
        EXPECT_EQ(Text(c.label), c.text) << c.slider << " at " << c.value;
    }
}

TEST_F(Styling, SliderColourReachesTheDisplayWithThePanelsOpacity) {
    menu().MColorB();
    LPChange::clicklp1 = 5;
    // With this slider at 1 the colour is fully saturated, so 0.5 on the other gives pure cyan and
    // 0 gives pure red. The alpha of 0.8 is the opacity at start.
    Slide("LP1Slider2", 1.0f);
    Slide("LP1Slider", 0.5f);
    ExpectColour(Colour("MLP1Text"), {0, 1, 1, 0.8f});
    ExpectColour(Colour("MLP1Text2"), {0, 1, 1, 0.8f});
    ExpectColour(manager().P1LP->Color(), {0, 1, 1, 0.8f});
    EXPECT_EQ(LPChange::clicklp1, 0) << "moving a slider stops the player's own cycling";
    // A slider that is not a number gives the colour of 0, never NaN.
    Slide("LP1Slider", std::numeric_limits<float>::quiet_NaN());
    EXPECT_FALSE(std::isnan(manager().P1LP->Color().r));
    ExpectColour(manager().P1LP->Color(), {1, 0, 0, 0.8f});
}

TEST_F(Styling, OpacityButtonSetsBothAlphasAndIsTheOnlyOneDisabled) {
    menu().MColorB();
    EXPECT_EQ(Enabled({"P1AB1", "P1AB2", "P1AB3"}), (std::vector<bool>{true, true, false})) << "0.8 at start";
    Press("P1AB1");
    Press("P1AB2");
    // The opacity is held twice, in the menu and in a static of the effect, and a button press has
    // to bring both to the same value.
    EXPECT_EQ(menu().P1A, 0.5f);
    EXPECT_EQ(LPChange::lp1a, 0.5f);
    EXPECT_EQ(Enabled({"P1AB1", "P1AB2", "P1AB3"}), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(manager().P1LP->Color().a, 0.5f);
    EXPECT_EQ(Colour("MLP1Text2").a, 0.5f);
    EXPECT_EQ(Enabled({"P2AB1", "P2AB2", "P2AB3"}), (std::vector<bool>{true, true, false}));
    Press("P2AB1");
    EXPECT_EQ(menu().P2A, 0.25f);
    EXPECT_EQ(Enabled({"P2AB1", "P2AB2", "P2AB3"}), (std::vector<bool>{false, true, true}));
    // Numbers no opacity button carries disable nothing.
    menu().MLPAOffb(0);
    menu().MLPAOffb(7);
    EXPECT_EQ(Enabled({"P1AB1", "P1AB3", "P2AB2", "P2AB3"}), (std::vector<bool>{true, true, true, true}));
}

TEST_F(Styling, PresetButtonCyclesThroughFivePresets) {
    menu().MColorB();
    const Rgba blue{0.275f, 0.55f, 1, 0.8f};
    // What one press must leave behind. Labels and display are apart because preset 2 gives them
    // different alphas, 0.25 and 0.1. In presets 2 to 5 the two texts show the preset's number,
    // not a slider value.
    struct Step {
        std::int32_t presses;
        const char *hueText, *saturationText;
        Rgba labels, display;
        float effectAlpha;
        std::vector<bool> buttons;
    } steps[] = {
        {1, "1075", "185", blue, blue, 0.8f, {true, true, false}},  // as the layout starts them: 80 chosen
        {2, "2", "2", {0.275f, 0.55f, 1, 0.25f}, {0.275f, 0.55f, 1, 0.1f}, 0.1f, {true, true, true}},
        {3, "3", "3", {1, 1, 1, 1}, {1, 1, 1, 1}, 0.1f, {true, true, true}},
        {4, "4", "4", {0, 0, 0, 1}, {0, 0, 0, 1}, 0.1f, {true, true, true}},
        {5, "5", "5", blue, blue, 0.8f, {true, true, false}},
        {1, "1075", "185", blue, blue, 0.8f, {true, true, false}},
    };
    // The order of the steps matters. Presets 3 and 4 leave the effect's alpha at the 0.1 of
    // preset 2 until preset 5 puts it to 0.8, and the sixth press takes the count back to 1, not
    // 0.
    for (const Step& s : steps) {
        menu().MP1NameB();
        SCOPED_TRACE(s.presses);
        EXPECT_EQ(LPChange::clicklp1, s.presses);
        EXPECT_EQ(Text("MLP1Text"), s.hueText);
        EXPECT_EQ(Text("MLP1Text2"), s.saturationText);
        ExpectColour(Colour("MLP1Text"), s.labels);
        ExpectColour(Colour("MLP1Text2"), s.labels);
        ExpectColour(manager().P1LP->Color(), s.display);
        EXPECT_EQ(LPChange::lp1a, s.effectAlpha);
        EXPECT_EQ(Enabled({"P1AB1", "P1AB2", "P1AB3"}), s.buttons);
    }
    EXPECT_EQ(menu().P1A, 0.8f) << "presets leave the panel's opacity alone";
    menu().MP2NameB();
    EXPECT_EQ(Text("MLP2Text"), "1785");
    ExpectColour(manager().P2LP->Color(), {1, 0.275f, 0.275f, 0.8f});
}

TEST_F(Styling, FifthPresetPressCyclesOnlyThatPlayer) {
    for (int i = 0; i < 5; ++i) menu().MP1NameB();
    const Rgba p1Before = manager().P1LP->Color();
    const Rgba p2Before = manager().P2LP->Color();
    Tick(0.5f);
    EXPECT_NE(manager().P1LP->Color(), p1Before);
    EXPECT_EQ(manager().P2LP->Color(), p2Before);
    // The sixth press wraps the count to 1, which ends the cycling. The colour is sampled after
    // the press, so that only the ticks could change it.
    menu().MP1NameB();
    const Rgba stopped = manager().P1LP->Color();
    Tick(0.5f, 4);
    EXPECT_EQ(manager().P1LP->Color(), stopped);
}

TEST_F(Styling, FifthColourMenuPressMakesBothDisplaysCycle) {
    const Rgba white = Rgba8(255, 255, 255, 230);
    for (int press = 1; press <= 4; ++press) {
        menu().MColorB();
        EXPECT_EQ(Colour("LPBText"), white);
    }
    const int specialBefore = menu().AudioSP->Plays();
    const Rgba p1Before = manager().P1LP->Color();
    const Rgba p2Before = manager().P2LP->Color();
    // The menu keeps a count of its own, clicklp3. At 5 it makes both players cycle, although
    // neither player's own count has been touched in this test.
    menu().MColorB();
    EXPECT_EQ(LPChange::clicklp3, 5);
    EXPECT_EQ(Colour("LPBText"), Rgba8(255, 255, 0, 230));
    EXPECT_EQ(menu().AudioSP->Plays(), specialBefore + 1);
    EXPECT_TRUE(Shown("MLPPan"));
    Tick(0.5f);
    EXPECT_NE(manager().P1LP->Color(), p1Before);
    EXPECT_NE(manager().P2LP->Color(), p2Before);
    EXPECT_EQ(manager().P1LP->Color().a, LPChange::lp1a);

    // The sixth press stops both, except a player whose own count runs.
    for (int i = 0; i < 5; ++i) menu().MP2NameB();
    // Player 2 has just reached 5 on its own count, so when the menu's count wraps to 1 only
    // player 1 stands still.
    menu().MColorB();
    EXPECT_EQ(LPChange::clicklp3, 1);
    EXPECT_EQ(Colour("LPBText"), white);
    const Rgba p1Stopped = manager().P1LP->Color();
    const Rgba p2Running = manager().P2LP->Color();
    Tick(0.5f);
    EXPECT_EQ(manager().P1LP->Color(), p1Stopped);
    EXPECT_NE(manager().P2LP->Color(), p2Running);
}

TEST_F(Styling, CyclingPalesAfterEveryRoundAndKeepsTheFaintPresetAlpha) {
    menu().MP1NameB();
    menu().MP1NameB();  // preset 2 leaves the effect's alpha at 0.1
    menu().MP1NameB();
    for (int i = 0; i < 3; ++i) menu().MColorB();
    menu().MColorB();
    menu().MColorB();
    LPChange& lp = *scene().Find<LPChange>();
    EXPECT_FLOAT_EQ(lp.lp1c, 0.62f);
    // The hue moves by 0.1 a second: 0.62 becomes 0.72 after this tick and 1.02 after the next
    // three. Passing 1 isn't handled in the same tick; the one after it sets the hue to 0 and
    // lowers the saturation from 1 to 0.96.
    Tick(1.0f);
    EXPECT_FLOAT_EQ(lp.lp1c, 0.72f);
    Rgba want = HsvToRgb(0.72f, 1, 1);
    want.a = 0.1f;
    ExpectColour(manager().P1LP->Color(), want);
    Tick(1.0f, 3);  // past the end of the circle
    Tick(1.0f);
    EXPECT_EQ(lp.lp1c, 0.0f);
    EXPECT_FLOAT_EQ(lp.lp1s, 0.96f);
    // Jumps to the end of the paling by hand instead of ticking through all the rounds. Here the
    // wrap gives 1 again, not 0.36.
    lp.lp1s = 0.4f;
    lp.lp1c = 1.5f;
    Tick(0.1f);
    EXPECT_EQ(lp.lp1s, 1.0f) << "after the palest round the colour is full again";
}

TEST_F(Styling, CountsSurviveTheRebootButNotARestart) {
    for (int i = 0; i < 5; ++i) menu().MP1NameB();
    manager().RebootB();
    app->Settle();
    // The count is a static and outlives the screen, so the new screen cycles without another
    // press. The alpha shows that start-up did run, since preset 5 had left it at 0.8.
    EXPECT_EQ(LPChange::clicklp1, 5);
    EXPECT_EQ(LPChange::lp1a, 0.78f) << "the new screen's start-up sets the effect's alpha again";
    const Rgba before = manager().P1LP->Color();
    Tick(0.5f);
    EXPECT_NE(manager().P1LP->Color(), before);
    app->Restart();
    EXPECT_EQ(LPChange::clicklp1, 0);
}

TEST_F(Styling, FirstRunDisplaysAreLargestAndCentred) {
    for (Label* display : {manager().P1LP, manager().P2LP}) {
        EXPECT_EQ(display->MaxSize(), 250);
        EXPECT_EQ(display->Alignment(), Align::MiddleCenter);
    }
    // Buttons 1 to 3 choose the size, 4 to 6 left, centre or right, and 7 to 9 upper, middle or
    // lower. With nothing stored, 3, 5 and 8 are in force.
    for (int p = 1; p <= 2; ++p) {
        const std::string b = "LP" + std::to_string(p) + "AB";
        EXPECT_EQ(Enabled({b + "1", b + "2", b + "3", b + "4", b + "5", b + "6", b + "7", b + "8", b + "9"}),
                  (std::vector<bool>{true, true, false, true, false, true, true, false, true}));
    }
}

TEST_F(Styling, SizesAndAlignmentsAreStoredAndComeBackAfterARestart) {
    // Codes 0 to 2 set the size, 3 to 5 the horizontal and 6 to 8 the vertical place; player 2's
    // codes are 10 higher. A code changes one setting and keeps the others, so the cases build on
    // each other: 6 after 5 gives UpperRight, and 4 after 8 gives LowerCenter.
    struct Case {
        std::int32_t code;
        int size;
        Align align;
    } cases[] = {
        {0, 150, Align::MiddleCenter}, {1, 200, Align::MiddleCenter}, {2, 250, Align::MiddleCenter},
        {3, 250, Align::MiddleLeft},   {5, 250, Align::MiddleRight},  {6, 250, Align::UpperRight},
        {8, 250, Align::LowerRight},   {4, 250, Align::LowerCenter},  {7, 250, Align::MiddleCenter},
    };
    for (const Case& c : cases) {
        for (int player = 1; player <= 2; ++player) {
            SCOPED_TRACE(c.code + (player - 1) * 10);
            sizes().MLPSizeB(c.code + (player - 1) * 10);
            Label* display = player == 1 ? manager().P1LP : manager().P2LP;
            EXPECT_EQ(display->MaxSize(), c.size);
            EXPECT_EQ(display->Alignment(), c.align);
            app->Restart();
            display = player == 1 ? manager().P1LP : manager().P2LP;
            EXPECT_EQ(display->MaxSize(), c.size);
            EXPECT_EQ(display->Alignment(), c.align);
        }
    }
    sizes().MLPSizeB(0);
    sizes().MLPSizeB(3);
    sizes().MLPSizeB(6);
    // The first choice of a group is stored as 1, since 0 is what an absent key reads as and
    // stands for the first-run choice.
    EXPECT_EQ(Read(*store, key::LPSize1), 1);
    EXPECT_EQ(Read(*store, key::LP1AliA), 1);
    EXPECT_EQ(Read(*store, key::LP1AliB), 1);
    EXPECT_EQ(Enabled({"LP1AB1", "LP1AB2", "LP1AB3", "LP1AB4", "LP1AB5", "LP1AB6", "LP1AB7", "LP1AB8", "LP1AB9"}),
              (std::vector<bool>{false, true, true, false, true, true, false, true, true}));
    EXPECT_EQ(manager().P2LP->Alignment(), Align::MiddleCenter) << "player 2 keeps its own";
}

TEST_F(Styling, CodesOutsideTheTableStoreNothing) {
    // 9 lies between the two players' ranges, 0 to 8 and 10 to 18, and 19 is just past the second.
    // Taking 10 from the smallest int32 would overflow, so the range has to be checked before such
    // arithmetic.
    for (std::int32_t code : {9, 19, -1, 100, std::numeric_limits<std::int32_t>::min()}) sizes().MLPSizeB(code);
    for (IntKey k : {key::LPSize1, key::LPSize2, key::LP1AliA, key::LP1AliB, key::LP2AliA, key::LP2AliB}) {
        EXPECT_EQ(Read(*store, k), 0) << k.name;
    }
    EXPECT_EQ(manager().P1LP->MaxSize(), 250);
}

TEST_F(Styling, StoredValuesOutsideTheTableCountAsTheThirdChoice) {
    for (std::int32_t stored : {2, 7, -3}) {
        SCOPED_TRACE(stored);
        // Written past the menu, so the restart is what makes the app take the values up. 0 is the
        // first-run choice and 1 the first button; these others read as 200, right and lower,
        // which are buttons 2, 6 and 9.
        for (IntKey k : {key::LPSize1, key::LP1AliA, key::LP1AliB}) Write(*store, k, stored);
        app->Restart();
        EXPECT_EQ(manager().P1LP->MaxSize(), 200);
        EXPECT_EQ(manager().P1LP->Alignment(), Align::LowerRight);
        EXPECT_EQ(Enabled({"LP1AB1", "LP1AB2", "LP1AB3", "LP1AB4", "LP1AB5", "LP1AB6", "LP1AB7", "LP1AB8", "LP1AB9"}),
                  (std::vector<bool>{true, false, true, true, true, false, true, true, false}));
    }
}

}  // namespace
}  // namespace duelboard::testing
