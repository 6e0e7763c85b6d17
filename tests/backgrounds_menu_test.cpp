// The background panel of the menu on the real screen: the ten choices with
// their extras, captions and status texts, the tint, the effects they start,
// and placing the icon background and the picture slots.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "automation/commands.h"
#include "backgrounds/background_effects.h"
#include "menu/menu.h"
#include "picture_fixtures.h"
#include "settings/pref_keys.h"

namespace duelboard::testing {
namespace {

// White is a caption's colour before its extra starts, and also the icon's untouched tint; yellow
// marks an extra that is on.
const Rgba kWhite = Rgba8(255, 255, 255, 230);
const Rgba kYellow = Rgba8(255, 255, 0, 230);

class BackgroundMenu : public AppTest {
protected:
    // Every test begins on an empty store that outlives the app, so `Restart` reads back what the
    // test wrote.
    void SetUp() override { Launch(); }
    MenuCS& menu() { return *scene().Find<MenuCS>(); }
    int Clicks() { return menu().AudioClick->Plays(); }
    // Lets the click finish, so the next one is not held back.
    void Quiet() { Tick(2.0f); }
    // Handlers run straight on the component, with no button and no frame in between. Presses add
    // to a choice's count even where the click sound would be held back.
    void Times(int n, void (MenuCS::*handler)()) {
        for (int i = 0; i < n; ++i) (menu().*handler)();
    }
    Rgba Tint(const std::string& name) { return Named(name)->GetImage()->Color(); }
    float Float(FloatKey k) { return Read(*store, k); }
    // Background objects shown right now, of those a choice can show.
    std::vector<std::string> Showing() {
        // Names come out in the order of the list below, not the order of showing, so expected
        // lists must follow it: the Retro variant before Space, Space before its special object.
        std::vector<std::string> on;
        for (const char* o :
             {"BG0Can", "BG1Can", "BG2Can", "BG3Can", "BGD1Can", "BGD1SPCan", "BGD2Can", "BGD3Can", "BGSP1", "BGSP2"}) {
            if (Named(o)->ActiveSelf()) on.push_back(o);
        }
        return on;
    }
};

using Shows = std::vector<std::string>;

TEST_F(BackgroundMenu, EachChoiceShowsItsObjectsStoresItsIdAndSetsTheTint) {
    struct Case {
        void (MenuCS::*choose)();
        std::int32_t id;
        Shows shows;
        const char* status;
        bool tint;
        bool placement;
    };
    // Default stands last: it is also the look of a fresh start, so it proves something only when
    // it has to clear what the others left. Ids 8 and 9 share one object and differ in the status
    // text.
    const Case cases[] = {
        {&MenuCS::MBGDefault0B, 1, {}, "Black", false, false},
        {&MenuCS::MBGDefault1B, 2, {"BGD1Can"}, "Retro", false, false},
        {&MenuCS::MBGDefault2B, 3, {"BGD2Can"}, "Space", false, false},
        {&MenuCS::MBGDefault3B, 4, {"BGD3Can"}, "Steel", false, false},
        {&MenuCS::MBG0B, 5, {"BG0Can"}, "Icon", false, true},
        {&MenuCS::MBG1B, 6, {"BG1Can"}, "1", false, true},
        {&MenuCS::MBG2B, 7, {"BG2Can"}, "2", false, true},
        {&MenuCS::MBG3B, 8, {"BG3Can"}, "3 P1", false, true},
        {&MenuCS::MBG3B2, 9, {"BG3Can"}, "3 P2", false, true},
        {&MenuCS::MBGDefaultB, 0, {}, "", true, false},
    };
    for (const Case& c : cases) {
        (menu().*c.choose)();
        EXPECT_EQ(MenuCS::bgno, c.id);
        EXPECT_EQ(Read(*store, key::BGID), c.id);
        EXPECT_EQ(Showing(), c.shows) << c.id;
        EXPECT_EQ(Text("MBGStatusText"), c.status) << c.id;
        // Only the alpha moves, 30 under Default and 0 for the other choices; each side keeps its
        // colour.
        EXPECT_EQ(Tint("P1LPArea"), Rgba8(70, 70, 255, c.tint ? 30 : 0)) << c.id;
        EXPECT_EQ(Tint("P2LPArea"), Rgba8(255, 70, 70, c.tint ? 30 : 0)) << c.id;
        if (c.id >= 5) {
            EXPECT_EQ(Named("BGBGroup")->ActiveSelf(), c.placement) << c.id;
        }
        EXPECT_EQ(Named("BG3AB")->ActiveSelf(), c.id == 8 || c.id == 9) << c.id;
        EXPECT_EQ(Named("BG0CanSlider")->ActiveSelf(), c.id == 5) << c.id;
    }
}

TEST_F(BackgroundMenu, StatusTextFollowsTheStoredLanguage) {
    struct Case {
        std::int32_t language;
        const char* retro;
        const char* icon;
    };
    for (const Case& c : {Case{0, "Retro", "Icon"}, Case{1, "Retro", "Icon"}, Case{2, "復古", "標誌"},
                          Case{3, "复古", "图标"}, Case{4, "レトロ", "アイコン"}, Case{9, "Retro", "Icon"}}) {
        // Written without a restart, so the handlers must look the language up when pressed.
        // Language 9 has no texts of its own and falls back to English.
        store->SetInt("Language", c.language);
        menu().MBGDefault1B();
        EXPECT_EQ(Text("MBGStatusText"), c.retro) << c.language;
        menu().MBG0B();
        EXPECT_EQ(Text("MBGStatusText"), c.icon) << c.language;
    }
}

TEST_F(BackgroundMenu, ExtrasFromTheFifthPress) {
    // Black: nothing behind the board four times, then Space with its special object.
    Times(4, &MenuCS::MBGDefault0B);
    EXPECT_EQ(Showing(), Shows{});
    EXPECT_EQ(Named("BGD0BText")->GetLabel()->Color(), kWhite);
    menu().MBGDefault0B();
    EXPECT_EQ(Showing(), (Shows{"BGD2Can", "BGSP1"}));
    EXPECT_EQ(Named("BGD0BText")->GetLabel()->Color(), kYellow);
    // The extra borrows Space's object, but the stored choice stays Black's 1, so the next start
    // doesn't take it for Space's 3.
    EXPECT_EQ(Read(*store, key::BGID), 1);

    // Retro: the special variant and a yellow caption, kept through Black and Space.
    Times(5, &MenuCS::MBGDefault1B);
    EXPECT_EQ(Showing(), Shows{"BGD1SPCan"});
    EXPECT_EQ(Named("BGD1BText")->GetLabel()->Color(), kYellow);
    menu().MBGDefault2B();
    // Space leaves the Retro variant up, so two objects are active together. Hiding everything
    // else on each choice would break this pair.
    EXPECT_EQ(Showing(), (Shows{"BGD1SPCan", "BGD2Can"}));
    menu().MBGDefault1B();  // the count was kept: the variant at once
    EXPECT_EQ(Showing(), Shows{"BGD1SPCan"});
    menu().MBGDefault3B();  // Steel clears it
    EXPECT_EQ(Showing(), Shows{"BGD3Can"});
    EXPECT_EQ(menu().ClickR, 0);
    EXPECT_EQ(Named("BGD1BText")->GetLabel()->Color(), kWhite);
}

TEST_F(BackgroundMenu, SpaceCountsItsSpeedInYellowAndScrolls) {
    // Four presses stay just under the threshold: the caption keeps its name and a full second
    // moves nothing.
    Times(4, &MenuCS::MBGDefault2B);
    EXPECT_EQ(Text("BGD2BText"), "Space");
    EXPECT_EQ(Named("BGD2BText")->GetLabel()->Color(), kWhite);
    Tick(1);
    EXPECT_EQ(Named("BGD2Can")->GetImage()->Offset().y, 0);
    Times(3, &MenuCS::MBGDefault2B);
    // Presses add up, 4 + 3, and the caption shows that count as the speed.
    EXPECT_EQ(Text("BGD2BText"), "7 mph");
    EXPECT_EQ(Named("BGD2BText")->GetLabel()->Color(), kYellow);
    Tick(0.5f, 2);
    // Each press is worth 0.01 of offset per second: 7 x 0.01 over two half-second frames gives
    // 0.07.
    EXPECT_FLOAT_EQ(Named("BGD2Can")->GetImage()->Offset().y, 0.07f);
    // The Black extra shows it still scrolling; Default stops it and resets the caption.
    Times(5, &MenuCS::MBGDefault0B);
    Tick(1);
    EXPECT_FLOAT_EQ(Named("BGD2Can")->GetImage()->Offset().y, 0.14f);
    store->SetInt("Language", 3);
    menu().MBGDefaultB();
    // The count is static, shared by the menu that raises it and the scroller that reads it, so
    // clearing it is what stops the movement.
    EXPECT_EQ(ScrollBG::clickc, 0);
    EXPECT_EQ(Text("BGD2BText"), "宇宙");
    EXPECT_EQ(Showing(), Shows{});
}

TEST_F(BackgroundMenu, IconCyclesFromTheFifthPressUntilTheHueSliderMoves) {
    manager().MenuB();
    menu().MBackgroundB();
    menu().MBG0B();
    EXPECT_EQ(Tint("BG0Can"), kWhite);
    // Together with the press above this makes five, the count at which cycling starts.
    Times(4, &MenuCS::MBG0B);
    EXPECT_EQ(Named("BGIconBText")->GetLabel()->Color(), kYellow);
    Tick(2.5f);
    // The hue advances by 0.1 a second, so 2.5 seconds give 0.25 of a sweep, at full saturation.
    EXPECT_EQ(Tint("BG0Can"), HsvToRgb(0.25f, 1, 1));
    // The saturation slider alone changes nothing visible while cycling.
    app->Slide(Named("BG0Slider2"), 0.2f);
    Tick(0.1f);
    EXPECT_EQ(Tint("BG0Can"), HsvToRgb(0.26f, 1, 1));
    app->Slide(Named("BG0Slider"), 0.5f);
    EXPECT_EQ(BG1Change::clickbg1s, 0);
    // Moving the hue slider ends the cycling and lets both sliders take effect: hue 0.5 from this
    // slide, saturation 0.2 from the earlier one.
    EXPECT_EQ(Tint("BG0Can"), HsvToRgb(0.5f, 0.2f, 1));
    Tick(1);
    EXPECT_EQ(Tint("BG0Can"), HsvToRgb(0.5f, 0.2f, 1));
    menu().MBG0B();  // counts from 1 again
    EXPECT_EQ(BG1Change::clickbg1s, 1);
    EXPECT_EQ(Tint("BG0Can"), kWhite);
}

TEST_F(BackgroundMenu, GalleryChoicesPlayNoClickEveryOtherChoiceDoes) {
    for (auto choose : {&MenuCS::MBG1B, &MenuCS::MBG2B, &MenuCS::MBG3B, &MenuCS::MBG3B2}) {
        const int before = Clicks();
        (menu().*choose)();
        // No pause is needed here: no click has played before these presses, so an unchanged count
        // can't come from one that was held back.
        EXPECT_EQ(Clicks(), before);
    }
    for (auto choose : {&MenuCS::MBGDefaultB, &MenuCS::MBGDefault0B, &MenuCS::MBGDefault1B, &MenuCS::MBGDefault2B,
                        &MenuCS::MBGDefault3B, &MenuCS::MBG0B}) {
        Quiet();
        const int before = Clicks();
        (menu().*choose)();
        EXPECT_EQ(Clicks(), before + 1);
    }
}

// ---- placement ---------------------------------------------------------------

TEST_F(BackgroundMenu, ZoomOutStopsAtTheFloorAndEveryStepIsStored) {
    menu().MBG1B();
    Object* slot = Named("BG1Can");
    for (float expected : {0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.4f, 0.3f, 0.2f, 0.1f}) {
        menu().MBZoomOutB();
        EXPECT_NEAR(slot->Scale().x, expected, 1e-5);
        // Compared exactly, since the object, the store and the field must hold the same float.
        // The decimal above needs a tolerance because 0.1 has no exact binary form.
        EXPECT_EQ(Float(key::StartBG1Z), slot->Scale().x);
        EXPECT_EQ(menu().BG1Z, slot->Scale().x);
    }
    const Vec3 floor = slot->Scale();
    EXPECT_LT(floor.x, 0.1f);  // a hair below, with 32-bit floats
    menu().MBZoomOutB();
    // The refused step leaves the scale as it was; it isn't clamped up to exactly 0.1.
    EXPECT_EQ(slot->Scale(), floor);
    menu().MBZoomInB();
    EXPECT_NEAR(slot->Scale().x, 0.2f, 1e-5);
    EXPECT_EQ(slot->Scale().z, 1);
}

TEST_F(BackgroundMenu, FourQuarterTurnsComeBackAndTheArrowsFollow) {
    menu().MBG2B();
    Object* slot = Named("BG2Can");
    // The fourth turn reads 0 and not 360, on the object and in the store alike.
    for (float angle : {90.0f, 180.0f, 270.0f, 0.0f}) {
        menu().MBRotateB();
        EXPECT_NEAR(slot->Angle(), angle, 1e-3);
        EXPECT_NEAR(Float(key::StartBG2R), angle, 1e-3);
        // Moves go along the slot's own axes, so the arrows must turn with it to keep pointing
        // where a press will take it.
        EXPECT_NEAR(Named("BGBArrowGroup")->Angle(), angle, 1e-3);
    }
}

TEST_F(BackgroundMenu, AMoveAfterATurnGoesUpTheScreenAndIsStored) {
    menu().MBG1B();
    Object* slot = Named("BG1Can");
    const Vec2 start = slot->Position();
    menu().MBRotateB();
    menu().MBXPB();
    EXPECT_NEAR(slot->Position().x, start.x, 1e-3);
    // A step is 40 along the slot's own x axis, which points up after a quarter turn: x stays and
    // y grows by 40.
    EXPECT_NEAR(slot->Position().y, start.y + 40, 1e-3);
    EXPECT_EQ(Float(key::StartBG1X), slot->Position().x);
    EXPECT_EQ(Float(key::StartBG1Y), slot->Position().y);
    // The step ignores the zoom.
    menu().MBZoomInB();
    menu().MBYMB();  // own y after a quarter turn points left: back is right
    // A step scaled by the 1.1 zoom would have gone 44 to the right.
    EXPECT_NEAR(slot->Position().x, start.x + 40, 1e-3);
    // The next start shows it there.
    const Vec2 moved = slot->Position();
    // The position is copied first and the object looked up again afterwards, because the restart
    // builds a new scene.
    app->Restart();
    EXPECT_NEAR(Named("BG1Can")->Position().x, moved.x, 1e-3);
    EXPECT_NEAR(Named("BG1Can")->Position().y, moved.y, 1e-3);
    EXPECT_NEAR(Named("BG1Can")->Angle(), 90, 1e-3);
}

TEST_F(BackgroundMenu, ResetsPutEachHalfOfTheDualPictureBack) {
    struct Case {
        void (MenuCS::*choose)();
        const char* object;
        FloatKey x, y, z, angle;
        float resetX;
    };
    // The halves rest at the centres of the two sides of a 1920-wide screen: 1920 / 4 = 480 and 3
    // x 480 = 1440.
    const Case cases[] = {
        {&MenuCS::MBG3B, "BG3CanA", key::StartBG3X, key::StartBG3Y, key::StartBG3Z, key::StartBG3R, 480},
        {&MenuCS::MBG3B2, "BG3CanB", key::StartBG3BX, key::StartBG3BY, key::StartBG3BZ, key::StartBG3BR, 1440},
    };
    for (const Case& c : cases) {
        (menu().*c.choose)();
        menu().MBXPB();
        menu().MBZoomInB();
        menu().MBRotateB();
        menu().MBResetB();
        Object* half = Named(c.object);
        EXPECT_EQ(half->Position(), (Vec2{c.resetX, 540})) << c.object;
        EXPECT_EQ(half->Scale(), (Vec3{1, 1, 1})) << c.object;
        EXPECT_EQ(half->Angle(), 0) << c.object;
        // The reset has to reach the store too, or the next start would bring the old placement
        // back.
        EXPECT_EQ(Float(c.x), c.resetX) << c.object;
        EXPECT_EQ(Float(c.y), 540) << c.object;
        EXPECT_EQ(Float(c.z), 1) << c.object;
        EXPECT_EQ(Float(c.angle), 0) << c.object;
        EXPECT_EQ(Named("BGBArrowGroup")->Angle(), 0) << c.object;
    }
    // The zoom field keeps what the last zoom step set.
    EXPECT_NEAR(menu().BG3BZ, 1.1f, 1e-5);
}

TEST_F(BackgroundMenu, TheIconPlacesWithoutStoringAndNeverTurns) {
    menu().MBG0B();
    Object* icon = Named("BG0Can");
    menu().MBZoomInB();
    menu().MBXPB();
    menu().MBRotateB();
    EXPECT_NEAR(icon->Scale().x, 1.1f, 1e-5);
    EXPECT_NEAR(icon->Position().x, 1000, 1e-3);
    EXPECT_EQ(icon->Angle(), 0);
    EXPECT_EQ(Named("BGBArrowGroup")->Angle(), 0);
    menu().MBResetB();
    EXPECT_EQ(icon->Position(), (Vec2{960, 540}));
    EXPECT_EQ(icon->Scale(), (Vec3{1, 1, 1}));
    // Moved away once more so the restart has something to lose; right after a reset, the last
    // check would pass even if the icon's place were stored.
    menu().MBXPB();
    app->Restart();
    EXPECT_EQ(Named("BG0Can")->Position(), (Vec2{960, 540}));
}

TEST_F(BackgroundMenu, BuiltInLooksOnlyClick) {
    const Vec2 slot1 = Named("BG1Can")->Position();
    // Start-up writes no angle, so a known value is stored for the last check to compare.
    store->SetFloat("StartBG1R", 0);
    for (auto choose : {&MenuCS::MBGDefaultB, &MenuCS::MBGDefault0B, &MenuCS::MBGDefault1B, &MenuCS::MBGDefault2B,
                        &MenuCS::MBGDefault3B}) {
        (menu().*choose)();
        for (auto place : {&MenuCS::MBZoomInB, &MenuCS::MBZoomOutB, &MenuCS::MBRotateB, &MenuCS::MBXPB, &MenuCS::MBXMB,
                           &MenuCS::MBYPB, &MenuCS::MBYMB, &MenuCS::MBResetB}) {
            // A click still playing would hold the next one back and the count would not rise.
            Quiet();
            const int before = Clicks();
            (menu().*place)();
            EXPECT_EQ(Clicks(), before + 1);
        }
    }
    EXPECT_EQ(Named("BG1Can")->Position(), slot1);
    EXPECT_EQ(Named("BG0Can")->Position(), (Vec2{960, 540}));
    EXPECT_EQ(Float(key::StartBG1R), 0);
}

TEST_F(BackgroundMenu, MenuStartShowsTheStoredStatusArrowsAndCaptions) {
    // The running menu doesn't see these writes; the restart reads them. Id 9 is the second half,
    // so the arrows must take `StartBG3BR`.
    store->SetInt("BGID", 9);
    store->SetFloat("StartBG3BR", 270);
    store->SetInt("Language", 4);
    app->Restart();
    EXPECT_EQ(Text("MBGStatusText"), "3 P2");
    EXPECT_NEAR(Named("BGBArrowGroup")->Angle(), 270, 1e-3);
    EXPECT_EQ(Text("BGD2BText"), "宇宙");
    EXPECT_TRUE(Named("BG3Can")->ActiveSelf());
}

TEST_F(BackgroundMenu, TheDriverAnswersTheGalleryThroughPick) {
    ScratchDir dir;
    const std::string photo = dir.Write("table.png", PngBytes(1200, 800));
    CommandRunner driver(*app);
    std::ostringstream out;
    std::string error;
    for (const std::string& line :
         {std::string("call Manager.MenuB"), std::string("call MenuCS.MBackgroundB"), std::string("picker"),
          std::string("press #BG1Pick"), std::string("picker"), "pick " + photo, std::string("picker"),
          std::string("picture MenuCS.BG1Can"), std::string("press #BG2Pick"), std::string("pick cancel"),
          std::string("picture MenuCS.BG2Can")}) {
        ASSERT_TRUE(driver.RunLine(line, out, &error)) << line << ": " << error;
    }
    // `picker` prints 0 before the press, 1 while the pick waits and 0 once it is answered. Slot 1
    // then names the photo, while the cancelled slot 2 keeps the layout's `bg_slot`.
    EXPECT_EQ(out.str(), "0\n1\n0\n" + photo + "\nbg_slot\n");
    EXPECT_EQ(MenuCS::bgno, 7);  // the Choose... buttons choose their slot too
    // Both picks have been answered, one with a file and one by cancelling, so another answer must
    // fail with an error.
    EXPECT_FALSE(driver.RunLine("pick cancel", out, &error));
    EXPECT_EQ(error, "no gallery pick is pending");
}

}  // namespace
}  // namespace duelboard::testing
