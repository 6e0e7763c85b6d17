// The coin and dice screens of the real main screen, driven through their
// animations as the app runs them.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "auto_hide/auto_hide.h"
#include "platform/services.h"
#include "settings/pref_keys.h"
#include "tools/coin.h"
#include "tools/dice.h"

namespace duelboard::testing {
namespace {

// One frame of 1/60 s, which TickUntil also uses to turn its frame count into seconds.
constexpr float kFrame = 1.0f / 60;

// Every test starts from a fresh launch and works the screens by object name. Time moves on only
// through Tick, so a test can look at the exact frame on which something changes.
class CoinDiceTest : public AppTest {
protected:
    void SetUp() override { Launch(); }

    // Looked up anew on each call, so a test that calls Launch() again does not go on using the
    // component of the earlier launch. The result is dereferenced unchecked, so the app must have
    // been launched first.
    Coin& coin() { return *scene().Find<Coin>(); }
    Dice& dice() { return *scene().Find<Dice>(); }
    bool Anim(const std::string& object, const std::string& name) {
        return Named(object)->GetAnimator()->GetBool(name);
    }
    // Frames until `done` holds, at most `limit` seconds of them; the frames used.
    template <class F> int TickUntil(F done, float limit = 5) {
        // `done` is asked before the first tick, so a condition that already holds gives 0, and it
        // is asked again after each frame. Reaching the limit, about 300 frames for the default 5
        // seconds, is not a failure here: a caller that must know whether the condition came true
        // checks it again.
        int frames = 0;
        while (!done() && static_cast<float>(frames) * kFrame < limit) {
            Tick(kFrame);
            ++frames;
        }
        return frames;
    }
};

// What differs between the two screens, so that one test covers both.
struct Tool {
    const char* open;
    const char* screen;
    std::array<const char*, 3> items;
    std::array<const char*, 3> backgrounds;  // empty for the coins
    // The order matters: add, remove, back, then the two buttons that start a run. The tests press
    // index 2 to return to the main screen.
    std::array<const char*, 5> controls;
    const char* add;
    const char* remove;
    const char* run;
};

const Tool kCoin{"CoinBTool",
                 "CoinCan",
                 {"Coin1", "Coin2", "Coin3"},
                 {"", "", ""},
                 {"CoinAB", "CoinMB", "CoinRB", "CoinT1", "CoinT2"},
                 "CoinAB",
                 "CoinMB",
                 "CoinT1"};
const Tool kDice{"DiceBTool",
                 "DiceCan",
                 {"Dice1", "Dice2", "Dice3"},
                 {"Dice1BG", "Dice2BG", "Dice3BG"},
                 {"DiceAB", "DiceMB", "DiceRB", "DiceRollB1", "DiceRollB2"},
                 "DiceAB",
                 "DiceMB",
                 "DiceRollB1"};

TEST_F(CoinDiceTest, ToolButtonsOpenTheirScreensAndBackReturns) {
    for (const Tool* t : {&kCoin, &kDice}) {
        SCOPED_TRACE(t->screen);
        Press("LogBTool");  // a lower tool that opening a screen closes
        Tick(0.1f);         // its click has sounded out
        // Counted after the click of the log button, so that the comparison below sees the press
        // that opens the screen and nothing else.
        const int clicks = Named("AudioClick")->GetSound()->Plays();
        Press(t->open);
        EXPECT_FALSE(Shown("MainCan"));
        EXPECT_TRUE(Shown(t->screen));
        // It covers the whole screen, anchored to the screen's own edges.
        EXPECT_EQ(Named(t->screen)->RectSize(), (Vec2{1920, 1080}));
        EXPECT_FALSE(Named("LogCan")->ActiveSelf());
        EXPECT_EQ(Named("AudioClick")->GetSound()->Plays(), clicks + 1);
        // Moved off its starting value, so that finding hidemax at the end shows that the back
        // press restored it.
        AutoHideCS::hideq = 1;
        Tick(kFrame);
        Press(t->controls[2]);
        EXPECT_TRUE(Shown("MainCan"));
        EXPECT_FALSE(Shown(t->screen));
        EXPECT_EQ(AutoHideCS::hideq, static_cast<float>(AutoHideCS::hidemax));
    }
}

TEST_F(CoinDiceTest, AddAndRemoveLayOutOneTwoOrThree) {
    // Shown items after the presses; the two-item layout leaves the middle one out.
    struct Step {
        const char* press;
        std::array<bool, 3> shown;
    };
    // The steps build on each other, each starting from the layout the one before left. The counts
    // run 1, 1, 2, 3, 3, 2, 1, and with two the shown ones are items 2 and 3, not 1 and 2.
    const std::vector<Step> steps = {
        {nullptr, {true, false, false}},   // start-up
        {"remove", {true, false, false}},  // nothing below one
        {"add", {false, true, true}},     {"add", {true, true, true}},
        {"add", {true, true, true}},  // nothing above three
        {"remove", {false, true, true}},  {"remove", {true, false, false}},
    };
    for (const Tool* t : {&kCoin, &kDice}) {
        SCOPED_TRACE(t->screen);
        Press(t->open);
        Tick(kFrame);
        for (const Step& s : steps) {
            SCOPED_TRACE(s.press ? s.press : "start");
            // A null press only checks the layout as it stands. The std::string makes this a
            // comparison of text, where two char pointers would be compared by address.
            if (s.press != nullptr) Press(std::string(s.press) == "add" ? t->add : t->remove);
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(Shown(t->items[i]), s.shown[i]) << t->items[i];
                if (*t->backgrounds[i] != '\0') {
                    EXPECT_EQ(Shown(t->backgrounds[i]), s.shown[i]) << t->backgrounds[i];
                }
            }
        }
        Press(t->controls[2]);
    }
}

// The count belongs to the tool, not to one visit to its screen: one add gives 2 coins, and they
// are still 2 after going back and opening the screen again.
TEST_F(CoinDiceTest, CountAndPicturesOnLayoutChangeAndTheCountStaysAcrossScreens) {
    Press("CoinBTool");
    Press("CoinAB");
    EXPECT_EQ(Named("Coin2")->GetImage()->Picture(), coin().CoinS1);
    Press("CoinRB");
    Press("CoinBTool");
    EXPECT_EQ(coin().CoinQty, 2);
    Press("CoinRB");
    Press("DiceBTool");
    Press("DiceAB");
    Press("DiceAB");
    EXPECT_EQ(Named("Dice1")->GetImage()->Picture(), dice().DiceS7);
    EXPECT_EQ(dice().DiceQty, 3);
}

TEST_F(CoinDiceTest, ControlsVanishForTheWholeRunAndNothingChangesMeanwhile) {
    for (const Tool* t : {&kCoin, &kDice}) {
        SCOPED_TRACE(t->screen);
        Press(t->open);
        Press(t->add);
        Tick(kFrame);
        Press(t->run);
        auto ready = [&] { return t == &kCoin ? coin().CoinResultBool : dice().DiceResultbool; };
        EXPECT_FALSE(ready());
        // The values are drawn at the press itself, before the animation has moved, so they can be
        // noted here and compared after the ignored calls.
        const std::array<std::int32_t, 3> drawn =
            t == &kCoin ? std::array{coin().CoinValue1, coin().CoinValue2, coin().CoinValue3}
                        : std::array{dice().DiceValue1, dice().DiceValue2, dice().DiceValue3};
        // The controls go away on the frame after the press, not within it.
        Tick(kFrame);
        for (const char* c : t->controls) EXPECT_FALSE(Named(c)->ActiveSelf()) << c;
        // A second run, add and remove are ignored while the first runs.
        if (t == &kCoin) {
            // Called directly because the buttons are inactive by now, so this tests the methods'
            // own guard. The quantity stays at the 2 that the single add made.
            coin().CoinToss();
            coin().CoinAdd();
            coin().CoinMinus();
            // The extra parentheses keep the macro from taking the commas inside the braces as
            // separators of its arguments.
            EXPECT_EQ((std::array{coin().CoinValue1, coin().CoinValue2, coin().CoinValue3}), drawn);
            EXPECT_EQ(coin().CoinQty, 2);
        } else {
            dice().DiceRoll();
            dice().DiceAdd();
            dice().DiceMinus();
            EXPECT_EQ((std::array{dice().DiceValue1, dice().DiceValue2, dice().DiceValue3}), drawn);
            EXPECT_EQ(dice().DiceQty, 2);
        }
        // The controls stay away until the animation's event sets the ready
        // flag, and come back on the next frame.
        const int frames = TickUntil([&] {
            // Checked on every frame waited, the one on which the flag turns true included: the
            // controls may return only on the frame after it.
            for (const char* c : t->controls) EXPECT_FALSE(Named(c)->ActiveSelf()) << c;
            return ready();
        });
        // More than 30 frames is more than half a second.
        EXPECT_GT(frames, 30);  // an animation, not an instant
        // TickUntil also returns when its time runs out, so the flag itself has to be checked.
        EXPECT_TRUE(ready());
        Tick(kFrame);
        for (const char* c : t->controls) EXPECT_TRUE(Shown(c)) << c;
        Press(t->controls[2]);
    }
}

TEST_F(CoinDiceTest, EveryTossLandsEachCoinOnExactlyTheDrawnFace) {
    Press("CoinBTool");
    Press("CoinAB");
    Press("CoinAB");
    const std::array<const char*, 3> coins = {"Coin1", "Coin2", "Coin3"};
    // A fair coin shows the same face in all twelve tosses only once in 2048 times, so both faces
    // are nearly sure to be covered.
    for (int toss = 0; toss < 12; ++toss) {
        Tick(kFrame);
        Press("CoinT2");
        // Each coin has its own number for heads: 1 for the first, 4 for the second, 7 for the
        // third. Any other value counts as tails.
        const std::array<bool, 3> heads = {coin().CoinValue1 == 1, coin().CoinValue2 == 4, coin().CoinValue3 == 7};
        for (int i = 0; i < 3; ++i) {
            EXPECT_NE(Anim(coins[i], "BoolCoinHead"), Anim(coins[i], "BoolCoinTail"));
            EXPECT_EQ(Anim(coins[i], "BoolCoinHead"), heads[i]);
            EXPECT_TRUE(Anim(coins[i], "BoolCoinToss"));
            EXPECT_FALSE(Anim(coins[i], "BoolCoinResult"));
        }
        TickUntil([&] { return coin().CoinResultBool; });
        Tick(kFrame);
        for (int i = 0; i < 3; ++i) {
            EXPECT_FALSE(Anim(coins[i], "BoolCoinToss"));
            EXPECT_TRUE(Anim(coins[i], "BoolCoinResult"));
            EXPECT_EQ(Named(coins[i])->GetImage()->Picture(), heads[i] ? "coin_head" : "coin_tail");
            // Back where it was laid out, upright and flat.
            EXPECT_EQ(Named(coins[i])->Scale(), (Vec3{1, 1, 1}));
            EXPECT_EQ(Named(coins[i])->LocalAngle(), 0);
        }
    }
}

TEST_F(CoinDiceTest, EveryRollLandsEachDieOnTheFaceOfItsResult) {
    Press("DiceBTool");
    Press("DiceAB");
    Press("DiceAB");
    const std::array<const char*, 3> dies = {"Dice1", "Dice2", "Dice3"};
    for (int roll = 0; roll < 12; ++roll) {
        // The wait below ends on the frame the result is ready, and the buttons come back one
        // frame later, so without this tick the next press would find them gone.
        Tick(kFrame);
        Press("DiceRollB2");
        const std::array<std::int32_t, 3> values = {dice().DiceValue1, dice().DiceValue2, dice().DiceValue3};
        TickUntil([&] { return dice().DiceResultbool; });
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(Named(dies[i])->GetAnimator()->GetInteger("DiceResult"), values[i]);
            EXPECT_FALSE(Anim(dies[i], "BoolDiceRolling"));
            // Values run from 0 to 5 and pictures from 1 to 6: a drawn 0 shows die_1, a drawn 5
            // shows die_6.
            EXPECT_EQ(Named(dies[i])->GetImage()->Picture(), "die_" + std::to_string(values[i] + 1));
            EXPECT_EQ(Named(dies[i])->Angle(), 0);
        }
    }
}

TEST_F(CoinDiceTest, ManyTossesAndRollsSpreadOverEveryValue) {
    // A fixed seed repeats the same draws on each run, so the bounds below do not fail by chance.
    random.Seed(20240601);
    // One long frame per run: the animation ends and its events fire within it.
    constexpr int kTosses = 400;
    std::array<int, 3> heads{};
    for (int i = 0; i < kTosses; ++i) {
        // Tossed without opening the screen or adding coins: all three values are drawn whatever
        // the number shown.
        coin().CoinToss();
        ASSERT_FALSE(coin().CoinResultBool);
        heads[0] += coin().CoinValue1 == 1;
        heads[1] += coin().CoinValue2 == 4;
        heads[2] += coin().CoinValue3 == 7;
        Tick(3.0f);
        ASSERT_TRUE(coin().Ready());
    }
    for (int h : heads) {
        // Of 400 tosses about 200 should be heads, and the count must lie between 160 and 240,
        // both excluded. That is four standard deviations of 10 to either side.
        EXPECT_GT(h, kTosses * 4 / 10);
        EXPECT_LT(h, kTosses * 6 / 10);
    }
    constexpr int kRolls = 600;
    std::array<std::array<int, 6>, 3> faces{};
    for (int i = 0; i < kRolls; ++i) {
        dice().DiceRoll();
        ASSERT_FALSE(dice().DiceResultbool);
        for (std::int32_t v : {dice().DiceValue1, dice().DiceValue2, dice().DiceValue3}) {
            // These stop the test before a value outside 0 to 5 could index past the tallies
            // below.
            ASSERT_GE(v, 0);
            ASSERT_LE(v, 5);
        }
        ++faces[0][static_cast<std::size_t>(dice().DiceValue1)];
        ++faces[1][static_cast<std::size_t>(dice().DiceValue2)];
        ++faces[2][static_cast<std::size_t>(dice().DiceValue3)];
        Tick(3.0f);
        ASSERT_TRUE(dice().DiceResultbool);
    }
    for (const auto& die : faces) {
        for (int n : die) {
            // Each face is due about 100 times in 600 rolls; the count must be above 50 and below
            // 200.
            EXPECT_GT(n, kRolls / 6 / 2);
            EXPECT_LT(n, kRolls / 6 * 2);
        }
    }
}

TEST_F(CoinDiceTest, EachRunSoundsOnceUnlessTheSoundGroupIsOff) {
    struct Case {
        const Tool* tool;
        const char* cue;
        int adds;
        bool groupOn;
        // Plays for the whole run, not for each item: three coins still sound once.
        int plays;
    };
    const Case cases[] = {
        {&kCoin, "AudioCoin", 0, true, 1}, {&kCoin, "AudioCoin", 2, true, 1},  {&kCoin, "AudioCoin", 0, false, 0},
        {&kDice, "AudioDice", 1, true, 1}, {&kDice, "AudioDice", 2, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cue) + " adds " + std::to_string(c.adds));
        // Launched anew for each case, so that items added and sounds played in the case before do
        // not count towards this one.
        Launch();
        Named("Audio3")->SetActive(c.groupOn);
        Press(c.tool->open);
        for (int i = 0; i < c.adds; ++i) Press(c.tool->add);
        Tick(kFrame);
        Press(c.tool->run);
        // 120 frames are two seconds, long enough for a sound repeated during the run to be
        // counted too.
        Tick(kFrame, 120);
        EXPECT_EQ(Named(c.cue)->GetSound()->Plays(), c.plays);
    }
}

}  // namespace
}  // namespace duelboard::testing

namespace duelboard::testing {
namespace {

// The result also in words, left to right as the coins and dice lie, in the
// language shown; none while they are in the air or after their number
// changed.
TEST_F(CoinDiceTest, ResultsAreWrittenOutLeftToRightOnceTheyLand) {
    // With this setting the words expected below are 表 for heads and 裏 for tails.
    Write(*store, key::Language, 4);
    Press("CoinBTool");
    Press("CoinAB");
    Press("CoinAB");
    Tick(kFrame);
    Press("CoinT1");
    EXPECT_EQ(Text("CoinResultText"), "");
    TickUntil([&] { return coin().CoinResultBool; });
    // The words are read a frame after the flag, when the controls are back as well, which the
    // press of CoinMB below needs.
    Tick(kFrame);
    auto side = [](bool heads) { return std::string(heads ? "表" : "裏"); };
    // Coin 2 lies left, coin 1 in the middle, coin 3 right.
    EXPECT_EQ(Text("CoinResultText"), side(coin().CoinValue2 == 4) + " \xC2\xB7 " + side(coin().CoinValue1 == 1) +
                                          " \xC2\xB7 " + side(coin().CoinValue3 == 7));
    Press("CoinMB");
    EXPECT_EQ(Text("CoinResultText"), "");
    Press("CoinRB");

    Press("DiceBTool");
    Press("DiceAB");
    Tick(kFrame);
    Press("DiceRollB2");
    EXPECT_EQ(Text("DiceResultText"), "");
    TickUntil([&] { return dice().DiceResultbool; });
    Tick(kFrame);
    // With two dice, dice 2 and 3 are the ones shown, so DiceValue1 is drawn but left out of the
    // sum. Drawn values 2 and 5 read "3 + 6 = 9".
    const std::int32_t left = dice().DiceValue2 + 1, right = dice().DiceValue3 + 1;
    EXPECT_EQ(Text("DiceResultText"), IntText(left) + " + " + IntText(right) + " = " + IntText(left + right));
    Press("DiceMB");
    EXPECT_EQ(Text("DiceResultText"), "");
}

}  // namespace
}  // namespace duelboard::testing
