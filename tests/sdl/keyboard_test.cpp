// The keyboard on the real board: key presses go through SDL's own event
// queue and reach the controls a finger would press for them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../app_fixture.h"
#include "hosts/sdl/key_input.h"

namespace duelboard::sdl::testing {
namespace {

using duelboard::testing::AppTest;

class Keyboard : public AppTest {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        // Not the first run: no welcome panel lies over the board.
        store->SetInt("First", 1);
        Launch();
    }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

    // Each key goes into SDL's queue and comes out as the window reads it.
    int Keys(const std::vector<SDL_Keycode>& keys, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
        for (SDL_Keycode k : keys) {
            SDL_Event e{};
            e.type = SDL_KEYDOWN;
            e.key.type = SDL_KEYDOWN;
            e.key.repeat = repeat;
            e.key.keysym.sym = k;
            e.key.keysym.mod = mod;
            EXPECT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        }
        int taken = 0;
        SDL_Event e;
        while (SDL_PollEvent(&e) != 0) {
            if (e.type == SDL_KEYDOWN && HandleKey(*app, e.key)) ++taken;
        }
        return taken;
    }
    void PastCover() { Tick(0.6f, 2); }
    void OpenPad() { Press("P1LPArea"); }
    void ShowGainKeys() { EXPECT_TRUE(app->Press(scene().FindPath("P1Cal/P1BMGroup/Switch"))); }
};

TEST_F(Keyboard, TypesDamageAndGainOnTheOpenPad) {
    PastCover();
    OpenPad();
    EXPECT_EQ(Keys({SDLK_1, SDLK_2, SDLK_KP_0, SDLK_0}), 4);
    EXPECT_EQ(Text("P1FormulaText"), "1200");
    Keys({SDLK_RETURN});
    EXPECT_EQ(Manager::p1lp, 6800);
    EXPECT_FALSE(Shown("P1Cal"));

    // Gain from the damage keys: the pad brings up its gain keys first.
    OpenPad();
    Keys({SDLK_5, SDLK_0, SDLK_0});
    Keys({SDLK_EQUALS}, KMOD_LSHIFT);
    EXPECT_EQ(Manager::p1lp, 7300);
    // And damage from the gain keys.
    OpenPad();
    ShowGainKeys();
    Keys({SDLK_3, SDLK_0, SDLK_0, SDLK_KP_ENTER});
    EXPECT_EQ(Manager::p1lp, 7000);
}

TEST_F(Keyboard, QuickAmountsFollowTheShownKeys) {
    PastCover();
    OpenPad();
    Keys({SDLK_F4});  // -1000, the fourth damage key
    EXPECT_EQ(Manager::p1lp, 7000);
    OpenPad();
    ShowGainKeys();
    Keys({SDLK_F1});  // +100 once the gain keys show
    EXPECT_EQ(Manager::p1lp, 7100);
}

TEST_F(Keyboard, BackspaceClearsThenClosesAndEscapeGoesBack) {
    PastCover();
    OpenPad();
    Keys({SDLK_7, SDLK_BACKSPACE});
    EXPECT_EQ(Text("P1FormulaText"), "");
    EXPECT_TRUE(Shown("P1Cal"));
    Keys({SDLK_BACKSPACE});
    EXPECT_FALSE(Shown("P1Cal"));

    // Escape gives up on what was typed: reopened, Enter deals nothing.
    OpenPad();
    Keys({SDLK_3, SDLK_0, SDLK_0, SDLK_ESCAPE});
    EXPECT_FALSE(Shown("P1Cal"));
    EXPECT_TRUE(Shown("MainCan"));
    OpenPad();
    EXPECT_EQ(Text("P1FormulaText"), "");
    Keys({SDLK_RETURN});
    EXPECT_EQ(Manager::p1lp, 8000);
    Keys({SDLK_ESCAPE});
    EXPECT_FALSE(Shown("P1Cal"));
    Press("MenuBTool");
    Keys({SDLK_ESCAPE});
    EXPECT_FALSE(Shown("MenuCan"));
    // On a side calculator Escape is its OK, which counts the last entry.
    Press("Cal1BTool");
    Keys({SDLK_5, SDLK_ESCAPE});
    EXPECT_FALSE(Shown("Cal1Can"));
    EXPECT_EQ(Manager::cal1int, 5);
}

// The pads name the keyboard's keys only once a key has been pressed: a
// touch-only phone, whose own Back button comes as a key, never shows them.
TEST_F(Keyboard, TheKeyHintsWaitForAKeyboard) {
    PastCover();
    OpenPad();
    Tick(0.1f);
    EXPECT_FALSE(manager().P1KeyHint->ActiveInHierarchy());
    Keys({SDLK_AC_BACK});
    EXPECT_FALSE(Shown("P1Cal")) << "Back still closes the pad";
    Press("P2LPArea");
    Tick(0.1f);
    EXPECT_FALSE(manager().P2KeyHint->ActiveInHierarchy());
    // Any key of a keyboard counts, one that presses nothing too; the hint
    // shows on the pad that is open at once.
    Keys({SDLK_a});
    Tick(0.1f);
    EXPECT_TRUE(manager().P2KeyHint->ActiveInHierarchy());
    Keys({SDLK_ESCAPE});
    OpenPad();
    EXPECT_TRUE(manager().P1KeyHint->ActiveInHierarchy());
    // A new run has seen no keyboard yet.
    app->Restart();
    PastCover();
    OpenPad();
    Tick(0.1f);
    EXPECT_FALSE(manager().P1KeyHint->ActiveInHierarchy());
}

TEST_F(Keyboard, KeysDoNothingWhereNoFingerCouldPress) {
    // Under the start-up cover nothing can be pressed.
    Press("P1LPArea");
    EXPECT_EQ(Keys({SDLK_5, SDLK_ESCAPE}), 0);
    EXPECT_EQ(Text("P1FormulaText"), "");
    PastCover();
    // On the board itself digits have no pad to go to; a held key does not repeat.
    Keys({SDLK_ESCAPE});
    EXPECT_EQ(Keys({SDLK_5, SDLK_RETURN, SDLK_F1}), 0);
    OpenPad();
    EXPECT_EQ(Keys({SDLK_5}, KMOD_NONE, 1), 0);
    EXPECT_EQ(Keys({SDLK_a, SDLK_5}, KMOD_LSHIFT), 0);
    EXPECT_EQ(Text("P1FormulaText"), "");
    EXPECT_EQ(Manager::p1lp, 8000);
}

}  // namespace
}  // namespace duelboard::sdl::testing

namespace duelboard::sdl::testing {
namespace {

// The name entry takes the keyboard: typed text (any script, as SDL hands it
// over in UTF-8) goes in, Backspace erases a character, Enter keeps the name,
// Escape drops it; the keys of the pads do nothing meanwhile.
TEST_F(Keyboard, TheNameEntryTakesTypedTextAndItsOwnKeys) {
    PastCover();
    Press("P1Name");
    ASSERT_TRUE(Shown("NameCan"));
    for (const char* typed : {"Al", "i\xC3\xA9", "\xE7\x8E\xA9"}) {  // "Al", "ié", "玩"
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        std::snprintf(e.text.text, sizeof e.text.text, "%s", typed);
        EXPECT_TRUE(HandleText(*app, e.text));
    }
    EXPECT_EQ(Text("NameEditText"), "Ali\xC3\xA9\xE7\x8E\xA9");
    EXPECT_EQ(Keys({SDLK_BACKSPACE, SDLK_BACKSPACE}), 2);
    EXPECT_EQ(Text("NameEditText"), "Ali");
    EXPECT_EQ(Keys({SDLK_1, SDLK_MINUS}), 0);  // no pad behind the entry takes them
    EXPECT_EQ(Manager::p1lp, 8000);
    Keys({SDLK_RETURN});
    EXPECT_FALSE(Shown("NameCan"));
    EXPECT_EQ(Text("P1Name"), "Ali");
    EXPECT_EQ(store->GetString("P1Name"), "Ali");

    Press("P1Name");
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::snprintf(e.text.text, sizeof e.text.text, "%s", "x");
    HandleText(*app, e.text);
    Keys({SDLK_ESCAPE});
    EXPECT_FALSE(Shown("NameCan"));
    EXPECT_EQ(Text("P1Name"), "Ali");
    // With the entry closed, typed text goes nowhere.
    EXPECT_FALSE(HandleText(*app, e.text));
}

// Tab and Shift+Tab walk the controls, Space and Enter press the one in
// focus, and Enter keeps its damage meaning while a pad is open.
TEST_F(Keyboard, TabMovesTheFocusAndSpaceOrEnterPressesIt) {
    PastCover();
    EXPECT_EQ(Keys({SDLK_TAB}), 1);
    Object* first = scene().Focus();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Keys({SDLK_TAB}), 1);
    EXPECT_NE(scene().Focus(), first);
    EXPECT_EQ(Keys({SDLK_TAB}, KMOD_LSHIFT), 1);
    EXPECT_EQ(scene().Focus(), first);
    EXPECT_EQ(first, Named("P2LPArea")) << "player 2's half is read first, not " << first->Path();
    EXPECT_EQ(Keys({SDLK_SPACE}), 1);
    EXPECT_TRUE(Shown("P2Cal"));
    EXPECT_EQ(Keys({SDLK_5, SDLK_RETURN}), 2);
    EXPECT_EQ(Manager::p2lp, 7995);
    // The pad closed: the focus is where it was, and Enter presses it.
    EXPECT_EQ(scene().Focus(), first);
    EXPECT_EQ(Keys({SDLK_RETURN}), 1);
    EXPECT_TRUE(Shown("P2Cal"));
}

}  // namespace
}  // namespace duelboard::sdl::testing
