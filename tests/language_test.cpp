// The five interface languages on the real main screen: the switches, the
// start-up rule and how other texts follow.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_fixture.h"
#include "languages/language_change.h"
#include "languages/main_texts.h"
#include "menu/menu.h"
#include "settings/pref_keys.h"

namespace duelboard::testing {
namespace {

// A store that remembers which integer keys were written, so a test can
// tell "written again with the same value" from "left alone".
class RecordingStore : public PrefStore {
public:
    std::int32_t GetInt(std::string_view k, std::int32_t absent) override { return inner_->GetInt(k, absent); }
    float GetFloat(std::string_view k, float absent) override { return inner_->GetFloat(k, absent); }
    std::string GetString(std::string_view k) override { return inner_->GetString(k); }
    // Logs the key before passing the write on, so a write that leaves the value unchanged still
    // counts. Float, string and record writes go through unlogged.
    void SetInt(std::string_view k, std::int32_t v) override {
        intWrites.emplace_back(k);
        inner_->SetInt(k, v);
    }
    void SetFloat(std::string_view k, float v) override { inner_->SetFloat(k, v); }
    void SetString(std::string_view k, std::string_view v) override { inner_->SetString(k, v); }
    std::string GetRecord(std::string_view n) override { return inner_->GetRecord(n); }
    void SetRecord(std::string_view n, std::string_view v) override { inner_->SetRecord(n, v); }

    int WritesOf(std::string_view k) const {
        int n = 0;
        for (const std::string& w : intWrites) n += w == k ? 1 : 0;
        return n;
    }
    // Grows with every integer write until a test clears it, so WritesOf counts from the last
    // clear.
    std::vector<std::string> intWrites;

private:
    std::unique_ptr<PrefStore> inner_ = MakeMemoryStore();
};

// One switch with what it should leave behind: the code stored under key::Language and the font
// set on the labels.
struct Language {
    void (LanguageChange::*handler)();
    std::int32_t code;
    std::string font;
};

// Each code equals its row's index, 0 to 4. Japanese must stay last: the test of the selected bars
// runs through all rows and then expects Japanese captions.
const Language kLanguages[] = {
    {&LanguageChange::LanguageENUpdate, 0, "UI"}, {&LanguageChange::LanguageEN2Update, 1, "EN2"},
    {&LanguageChange::LanguageCTUpdate, 2, "CT"}, {&LanguageChange::LanguageCSUpdate, 3, "CS"},
    {&LanguageChange::LanguageJPUpdate, 4, "JP"},
};

class Languages : public AppTest {
protected:
    // Launches the app on a new recording store. The store has to be in place and seeded before
    // Launch() for the start-up rule to see the value, and the log is cleared in between so that
    // the seeding write is not counted. With writeIt false the key stays absent and `stored` is
    // ignored.
    void Start(std::int32_t stored, bool writeIt = true) {
        recorder = std::make_shared<RecordingStore>();
        store = recorder;
        if (writeIt) Write(*store, key::Language, stored);
        recorder->intWrites.clear();
        Launch();
    }
    // Looked up again on each call, so it follows the scene when a test calls Start more than
    // once.
    LanguageChange& lang() { return *scene().Find<LanguageChange>(); }
    std::vector<std::string> Texts(const std::vector<Label*>& labels) {
        std::vector<std::string> out;
        for (const Label* l : labels) out.push_back(l->Text());
        return out;
    }
    std::vector<std::string> Fonts(const std::vector<Label*>& labels) {
        std::vector<std::string> out;
        for (const Label* l : labels) out.push_back(l->Font());
        return out;
    }
    bool AnyPhaseObjectShown() {
        return lang().P1Phase->ActiveSelf() || lang().P2Phase->ActiveSelf() || lang().P1PhaseM->ActiveSelf() ||
               lang().P2PhaseM->ActiveSelf();
    }

    // The same object as `store`, kept under its own type so that tests can reach intWrites and
    // WritesOf.
    std::shared_ptr<RecordingStore> recorder;
};

TEST_F(Languages, TheLayoutListsEveryTableLabelOnceInTheEnglishItIsLaidOutIn) {
    Start(0, false);
    ASSERT_EQ(lang().MainText.size(), kMainTextSlots);
    ASSERT_EQ(lang().UIText.size(), 23u);
    std::vector<const Label*> seen;
    for (std::size_t slot = 0; slot < kMainTextSlots; ++slot) {
        const Label* l = lang().MainText[slot];
        EXPECT_EQ(l->Text(), MainTextRow(slot).In(0)) << "slot " << slot << " " << l->Owner()->Path();
        EXPECT_EQ(l->Font(), "UI") << "slot " << slot << " " << l->Owner()->Path();
        seen.push_back(l);
    }
    for (const Label* l : lang().UIText) seen.push_back(l);
    // Compares label addresses, not texts, over both lists joined, so a label that stands in
    // MainText and again in UIText fails as well as one repeated within a list.
    for (std::size_t i = 0; i < seen.size(); ++i) {
        for (std::size_t j = i + 1; j < seen.size(); ++j) {
            EXPECT_NE(seen[i], seen[j]) << seen[i]->Owner()->Path() << " is listed twice";
        }
    }
}

TEST_F(Languages, EverySwitchWritesAllSlotsItsFontAndCodeAndHidesThePhaseControls) {
    // Texts written out by hand. The loop over all slots compares the labels with the same table
    // the test reads, so it would not notice a wrong entry in that table; these samples would.
    struct Sample {
        std::size_t slot;
        std::string text[5];  // by code 0 to 4
    } samples[] = {
        {31, {"–1 Min", "–1 Min", "-1 分鐘", "-1 分钟", "- 1分"}},
        {36, {"–30 Sec", "–30 Sec", "-30 秒", "-30 秒", "-30 秒"}},
        {21, {"No", "No", "否", "否", "いいえ"}},
    };
    Start(0, false);
    for (const Language& l : kLanguages) {
        // Shows a phase control again in every round, since the switch of the round before hid it;
        // without this the check for hidden controls would prove nothing after the first.
        manager().PhaseP1();
        ASSERT_TRUE(Shown("PhaseP1PB"));
        // A switch empties this one UIText label. Filling it first gives each round something to
        // clear.
        lang().UIText[4]->SetText("stale");
        recorder->intWrites.clear();

        (lang().*l.handler)();

        for (std::size_t slot = 0; slot < kMainTextSlots; ++slot) {
            EXPECT_EQ(lang().MainText[slot]->Text(), MainTextRow(slot).In(l.code)) << l.code << " slot " << slot;
            EXPECT_EQ(lang().MainText[slot]->Font(), l.font) << l.code << " slot " << slot;
        }
        for (const Sample& s : samples) EXPECT_EQ(lang().MainText[s.slot]->Text(), s.text[l.code]) << l.code;
        EXPECT_EQ(Fonts(lang().UIText), std::vector<std::string>(23, l.font)) << l.code;
        EXPECT_EQ(lang().UIText[4]->Text(), "");
        EXPECT_EQ(Read(*store, key::Language), l.code);
        EXPECT_EQ(recorder->WritesOf("Language"), 1);
        // The counters end at the list sizes after every switch, not only the first: if they ran
        // on, the second round would give 196 and 46.
        EXPECT_EQ(lang().mtextq, 98);
        EXPECT_EQ(lang().uiq, 23);
        EXPECT_FALSE(AnyPhaseObjectShown()) << l.code;
    }
}

TEST_F(Languages, EnglishAndItsSecondFontShowTheSameTextsAndTheLayoutsOwn) {
    Start(0, false);
    const std::vector<std::string> laidOut = Texts(lang().MainText);
    const std::vector<std::string> fontOnly = Texts(lang().UIText);
    // Japanese goes in between so that the second English switch has to rewrite the texts;
    // straight from the layout they would match without any work.
    lang().LanguageJPUpdate();
    lang().LanguageEN2Update();
    const std::vector<std::string> en2 = Texts(lang().MainText);
    EXPECT_EQ(Fonts(lang().MainText), std::vector<std::string>(98, "EN2"));
    lang().LanguageENUpdate();
    EXPECT_EQ(Texts(lang().MainText), en2);
    EXPECT_EQ(en2, laidOut);
    EXPECT_EQ(Fonts(lang().MainText), std::vector<std::string>(98, "UI"));
    // The font-only labels keep their texts through every switch but one.
    std::vector<std::string> expected = fontOnly;
    expected[4] = "";
    EXPECT_EQ(Texts(lang().UIText), expected);
}

// Start clears the log after seeding, so one write here means the start-up code applied the
// language and stored it again. For a stored 7 there is no write, 7 stays in the store, slot 3
// keeps "Menu" in font "UI", and mtextq stays 0 because no switch ran.
TEST_F(Languages, AtStartAStoredOneToFourAppliesAndIsWrittenAgainAndAnythingElseChangesNothing) {
    struct Case {
        std::int32_t stored;
        bool applies;
        std::string font;
        std::string menuKey;  // slot 3
    } cases[] = {
        {0, false, "UI", "Menu"},    {1, true, "EN2", "Menu"}, {2, true, "CT", "目錄"},   {3, true, "CS", "目录"},
        {4, true, "JP", "メニュー"}, {7, false, "UI", "Menu"}, {-1, false, "UI", "Menu"},
    };
    for (const Case& c : cases) {
        Start(c.stored);
        EXPECT_EQ(recorder->WritesOf("Language"), c.applies ? 1 : 0) << c.stored;
        EXPECT_EQ(Read(*store, key::Language), c.stored);
        EXPECT_EQ(lang().MainText[3]->Text(), c.menuKey) << c.stored;
        EXPECT_EQ(lang().MainText[3]->Font(), c.font) << c.stored;
        EXPECT_EQ(lang().mtextq, c.applies ? 98 : 0) << c.stored;
    }
}

TEST_F(Languages, PhaseNamesFollowAtTheirNextUpdateAndTheCalculatorPlaceholderAtOnce) {
    Start(0, false);
    manager().PhaseB();
    manager().PhaseAdd();
    ASSERT_EQ(Text("PhaseP1BText"), "Standby Phase");
    lang().LanguageJPUpdate();
    // The switch leaves the phase name alone; the next PhaseAdd writes it in Japanese, already one
    // phase further on.
    EXPECT_EQ(Text("PhaseP1BText"), "Standby Phase");
    EXPECT_EQ(Text("Cal1FormulaText"), "電卓");
    manager().PhaseAdd();
    EXPECT_EQ(Text("PhaseP1BText"), "メインフェイズ");
    // The phase controls stay hidden until tracking shows them again.
    EXPECT_FALSE(Shown("PhaseP1PB"));
    manager().TurnAdd();
    EXPECT_TRUE(Shown("PhaseP1PB"));
    EXPECT_EQ(Text("PhaseP1BText"), "ドローフェイズ");
    // From one placeholder to the next, whatever the language before; a
    // total that is not a placeholder stays as it is.
    manager().Cal2B();
    // A stand-alone label plays the pressed key, as InputCal2Number takes the label and not a
    // digit.
    Label seven = Caption("7");
    manager().InputCal2Number(&seven);
    manager().InputCal2Plus();
    manager().Cal2OffB();
    // Read after the panel is closed and compared after three more switches, while the first
    // calculator's text goes from 電卓 to 计算器, 計算器 and "Calc.".
    const std::string total = Text("Cal2FormulaText");
    lang().LanguageCSUpdate();
    EXPECT_EQ(Text("Cal1FormulaText"), "计算器");
    lang().LanguageCTUpdate();
    EXPECT_EQ(Text("Cal1FormulaText"), "計算器");
    lang().LanguageENUpdate();
    EXPECT_EQ(Text("Cal1FormulaText"), "Calc.");
    EXPECT_EQ(Text("Cal2FormulaText"), total);
}

}  // namespace
}  // namespace duelboard::testing

namespace duelboard::testing {
namespace {

// Looks that follow state the behaviours keep: the language and the
// background in use carry the selected bar, the timer's key and the turn
// badge say what a press does in the language shown.
TEST_F(Languages, ChoicesInUseAreMarkedAndKeysSayWhatAPressDoes) {
    Start(0, false);
    // ActiveInHierarchy also needs every parent to be active, so a panel has to be open before a
    // mark on it can count as shown. Hence the menu and its language panel are opened first.
    auto shown = [&](const std::string& path) { return scene().FindPath(path)->ActiveInHierarchy(); };
    auto text = [&](const std::string& path) { return scene().FindPath(path)->GetLabel()->Text(); };
    manager().MenuB();
    scene().Find<MenuCS>()->MLanguageB();
    const char* keys[] = {"ENB", "EN2B", "CTB", "CSB", "JPB"};
    for (const Language& l : kLanguages) {
        (lang().*l.handler)();
        // Checks all five bars after each switch, so the bar of the language before must have gone
        // as well as the new one come.
        for (std::int32_t k = 0; k < 5; ++k) {
            EXPECT_EQ(shown(std::string("MenuCan/MLPan/Language") + keys[k] + "/Selected"), k == l.code) << l.code;
        }
    }
    MenuCS& menu = *scene().Find<MenuCS>();
    menu.MBackgroundB();
    EXPECT_TRUE(shown("MenuCan/MBGPan/BGDefaultB/Selected"));
    menu.MBG1B();
    EXPECT_TRUE(shown("MenuCan/MBGPan/BG1B/Selected"));
    EXPECT_FALSE(shown("MenuCan/MBGPan/BGDefaultB/Selected"));
    manager().SwitchMenutomain();

    // In Japanese now.
    manager().TurnAdd();
    EXPECT_EQ(text("MainCan/TurnIconB/StartCaption"), "開始");
    EXPECT_TRUE(shown("MainCan/TurnIconB/StartCaption")) << "a tap starts turn 1";
    // The first TurnAdd led to the start caption; this second one begins turn 1 and replaces the
    // caption with the number.
    manager().TurnAdd();
    EXPECT_FALSE(shown("MainCan/TurnIconB/StartCaption")) << "the number shows";
    manager().TimerB();
    manager().TimerMatchB();
    EXPECT_TRUE(shown("MainCan/TimerCan/TimerStartGroup/PlayCaption"));
    EXPECT_EQ(text("MainCan/TimerCan/TimerStartGroup/PlayCaption"), "開始");
    manager().TimerStartB();
    // With the panel closed both captions would read as not shown: the play check would pass for
    // the wrong reason and the pause check would fail.
    if (!Shown("TimerCan")) manager().TimerB();  // the start closes the panel
    EXPECT_FALSE(shown("MainCan/TimerCan/TimerStartGroup/PlayCaption"));
    EXPECT_EQ(text("MainCan/TimerCan/TimerStartGroup/PauseCaption"), "一時停止");
    EXPECT_TRUE(shown("MainCan/TimerCan/TimerStartGroup/PauseCaption"));
    // Two labels for one state: PauseCaption is translated for the player, while this text stays
    // "Pause" even in Japanese.
    EXPECT_EQ(Text("TimerStartBText"), "Pause") << "the text the timers compare stays as it is";
}

}  // namespace
}  // namespace duelboard::testing
