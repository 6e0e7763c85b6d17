// What the screen reader is told on the real main screen: a change of life
// points once its count lands, in the chosen language and with the player's
// name; the coin's and the dice's results; the match clock's warnings; the
// end of a duel. Each once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_fixture.h"
#include "settings/pref_keys.h"
#include "settings/spoken_texts.h"
#include "tools/coin.h"
#include "tools/dice.h"

namespace duelboard::testing {
namespace {

class AnnounceTest : public AppTest {
protected:
    void Open(std::int32_t language = 0) {
        Write(*store, key::Language, language);
        Launch();
        announcer.Clear();
    }
    void Type(const std::string& pad, const std::string& digits) {
        for (const char d : digits) {
            Object* key = scene().FindPath(pad + "/" + pad.substr(0, 2) + "BNumber/Key" + std::string(1, d));
            ASSERT_NE(key, nullptr);
            ASSERT_TRUE(app->Press(key));
        }
    }
    void Apply(const std::string& path) { ASSERT_TRUE(app->Press(scene().FindPath(path))); }
    std::vector<std::string> Said() const { return announcer.Said(); }
};

TEST(SpokenTexts, NumbersAreGroupedByThousands) {
    struct Case {
        std::int64_t value;
        const char* text;
    };
    for (const Case c : {Case{0, "0"}, Case{999, "999"}, Case{1000, "1,000"}, Case{-2500, "-2,500"},
                         Case{1234567, "1,234,567"}, Case{INT64_MIN, "-9,223,372,036,854,775,808"}}) {
        EXPECT_EQ(Grouped(c.value), c.text);
    }
}

// A damage is said once its count has landed, not when it is pressed, and
// only once however long the board stands; in every language.
TEST_F(AnnounceTest, ALifePointChangeIsSaidOnceItLands) {
    struct Case {
        std::int32_t language;
        std::string damage, gain;
    };
    const std::vector<Case> cases = {
        {0, "Player 1, 5,500, minus 2,500", "Player 2, 9,000, plus 1,000"},
        {1, "Player 1, 5,500, minus 2,500", "Player 2, 9,000, plus 1,000"},
        {2, "玩家1，5,500，減 2,500", "玩家2，9,000，加 1,000"},
        {3, "玩家1，5,500，减 2,500", "玩家2，9,000，加 1,000"},
        {4, "プレーヤー1、5,500、マイナス2,500", "プレーヤー2、9,000、プラス1,000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        store = MakeMemoryStore();
        Open(c.language);
        Tick(2);  // the start-up count lands on 8000 and says nothing
        EXPECT_TRUE(Said().empty());
        Press("P1LPArea");
        Type("P1Cal", "25");
        Type("P1Cal", "00");
        Apply("P1Cal/P1BMGroup/P1BM");
        EXPECT_TRUE(Said().empty()) << "said before the count landed";
        Tick(0.5f, 8);
        EXPECT_EQ(Said(), std::vector<std::string>{c.damage});
        Press("P2LPArea");
        Type("P2Cal", "1000");
        Apply("P2Cal/P2BMGroup/Switch");
        Apply("P2Cal/P2BPGroup/P2BP");
        Tick(0.5f, 8);
        EXPECT_EQ(Said(), (std::vector<std::string>{c.damage, c.gain}));
    }
}

TEST_F(AnnounceTest, ANamedPlayerIsSaidByName) {
    Write(*store, key::P1Name, std::string("Yugi"));
    Open();
    Tick(2);
    Press("P1LPArea");
    Apply("P1Cal/P1BMGroup/P1BM500");
    Tick(0.5f, 8);
    EXPECT_EQ(Said(), std::vector<std::string>{"Yugi, 7,500, minus 500"});
}

// Results are said when they show, as they read on the screen.
TEST_F(AnnounceTest, CoinAndDiceResultsAreSaidOnce) {
    Open();
    Press("CoinBTool");
    scene().Find<Coin>()->CoinToss();
    for (int i = 0; i < 300 && Text("CoinResultText").empty(); ++i) Tick(1.0f / 60);
    ASSERT_FALSE(Text("CoinResultText").empty());
    Tick(0.5f, 4);
    EXPECT_EQ(Said(), std::vector<std::string>{Text("CoinResultText")});
    announcer.Clear();
    Press("CoinRB");
    Press("DiceBTool");
    scene().Find<Dice>()->DiceRoll();
    for (int i = 0; i < 300 && Text("DiceResultText").empty(); ++i) Tick(1.0f / 60);
    ASSERT_FALSE(Text("DiceResultText").empty());
    Tick(0.5f, 4);
    EXPECT_EQ(Said(), std::vector<std::string>{Text("DiceResultText")});
}

TEST_F(AnnounceTest, TheMatchClockWarnsAndTheEndOfADuelIsSaid) {
    Open(4);
    manager().TimerMatchB();
    manager().TimerStartB();
    // Down to one minute in whole-second frames: the five-minute and
    // one-minute warnings, each once.
    while (manager().timermatchtimer > 59.5f) Tick(1);
    EXPECT_EQ(Said(), (std::vector<std::string>{"マッチの残り時間は5分です", "マッチの残り時間は1分です"}));
    announcer.Clear();
    manager().TimerStartB();  // paused

    Press("P1LPArea");
    Type("P1Cal", "8000");
    Apply("P1Cal/P1BMGroup/P1BM");
    Tick(0.5f, 8);
    ASSERT_FALSE(Said().empty());
    bool over = false;
    for (const std::string& s : Said()) over = over || s.find(Text("DuelOverText")) != std::string::npos;
    EXPECT_TRUE(over) << Said().back();
}

}  // namespace
}  // namespace duelboard::testing
