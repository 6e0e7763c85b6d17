// Across the table: player 2's half of the real board turned by a half turn,
// and every press on it still landing on the control drawn there.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/app_classes.h"
#include "duel/manager.h"
#include "hosts/sdl/hit_test.h"
#include "hosts/sdl/pointer_input.h"
#include "hosts/sdl/scene_view.h"
#include "settings/menu.h"
#include "settings/pref_keys.h"
#include "sdl_fixture.h"

namespace duelboard::sdl::testing {
namespace {

// Runs the app's real Main01 layout and classes on a headless screen and sends touches through
// PointerInput as drawable pixels. Table sets up the store, layout, runtime and input, and turns a
// spot on an object into a pixel through the same ScreenView the hit tests use. The tests compare
// each pressed spot with the control found there, type a damage on the turned pad, and switch the
// turn on and off across a restart.
constexpr int kWidth = 844;  // a phone in landscape
constexpr int kHeight = 390;

struct Table {
    explicit Table(bool across) {
        // Has to be in the store before the runtime starts, so that the scene comes up already
        // turned.
        if (across) Write(*store, key::Across, 1);
        std::string error;
        layout = Layout::Load(std::string(DUELBOARD_ASSET_DIR) + "/layout/Main01.json", &error);
        EXPECT_TRUE(layout) << error;
        Runtime::Config config;
        config.layout = layout;
        config.classes = AppClasses();
        // Hands out the same store each time, so a setting written before a Restart is there again
        // after it.
        config.openStore = [this] { return ShareStore(store); };
        config.screen = &screen;
        config.random = &random;
        runtime = Runtime::Start(std::move(config), &error);
        EXPECT_TRUE(runtime) << error;
        input = std::make_unique<PointerInput>(*runtime);
        input->SetGeometry(kWidth, kHeight, kWidth, kHeight);
        runtime->Tick(1.5f);  // the start-up cover gone
    }
    Scene& Live() { return runtime->CurrentScene(); }
    Manager& M() { return *Live().Find<Manager>(); }
    // The drawable pixel at a fraction of the object's own rectangle, through
    // every turn of it and of its parents.
    SDL_FPoint At(const Object& o, Vec2 fraction) {
        const Vec2 size = o.RectSize();
        // The offset is measured from the pivot, in the object's own axes. For a 100 x 40 object
        // with its pivot in the middle, the fraction (0.35, 0.65) is (35, 26) - (50, 20) = (-15,
        // 6).
        const Vec2 local = size * fraction - size * o.Rect().pivot;
        return ScreenView(Live(), kWidth, kHeight).ToPixels(o.WorldTransform().Apply(local));
    }
    void Tap(const Object& o) {
        const SDL_FPoint p = At(o, {0.35f, 0.65f});
        input->Down(1, p.x, p.y);
        input->Up(1, p.x, p.y);
    }
    Object& Get(const std::string& name) {
        Object* o = Live().FindNamed(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }

    // The order of these members matters: the input refers to the runtime, and the runtime to the
    // store, screen and random above it, so each is destroyed before what it uses.
    std::shared_ptr<PrefStore> store = MakeMemoryStore();
    HeadlessScreen screen{kWidth, kHeight};
    Random random{1};
    std::shared_ptr<const Layout> layout;
    std::unique_ptr<Runtime> runtime;
    std::unique_ptr<PointerInput> input;
};

// An object counts as within itself, and null is within nothing, so the topmost object can be
// passed in even when there is none.
bool Within(const Object* o, const Object* root) {
    for (; o != nullptr; o = o->Parent()) {
        if (o == root) return true;
    }
    return false;
}

// Every shown, enabled control of player 2's half: a press off its centre
// (where a turn moves the point) reaches that very control.
TEST(Across, EveryControlOfTheTurnedHalfTakesItsOwnPress) {
    Table t(true);
    const std::vector<Object*>& half = t.Live().Find<MenuCS>()->P2HalfGroup;
    // Each entry brings up other controls of the half. The loop undoes it before the next one, so
    // an entry must do all its own steps, as the third does by opening the calculator first.
    const std::function<void(Manager&)> states[] = {
        [](Manager&) {},
        [](Manager& m) { m.SwitchmaintoP2cal(); },
        [](Manager& m) { m.SwitchmaintoP2cal(); m.InputP2SwitchMToP(); },
        [](Manager& m) { m.Cal2B(); },
        [](Manager& m) { m.Counter2B(); },
        [](Manager& m) { m.TimerMatchB(); m.TimerAccumB(); m.PhaseP2(); },
    };
    int checked = 0;
    for (std::size_t s = 0; s < std::size(states); ++s) {
        states[s](t.M());
        t.Live().ForEachObject([&](Object* o) {
            const Button* b = o->GetButton();
            if (b == nullptr || !b->Enabled() || !o->ActiveInHierarchy()) return;
            bool mine = false;
            for (const Object* root : half) mine = mine || Within(o, root);
            if (!mine) return;
            const SDL_FPoint p = t.At(*o, {0.35f, 0.65f});
            const Vec2 point = ScreenView(t.Live(), kWidth, kHeight).FromPixels(p.x, p.y);
            // An open panel of the same half may lie over a control (the
            // counters over the life-point area); it keeps the press.
            const Object* top = TopmostAt(t.Live(), point);
            bool covered = false;
            for (const char* panel : {"Counter2Can", "Cal2Can"}) {
                // A control is skipped only if the panel on top is not its own; the controls
                // inside an open panel are still checked.
                const Object& over = t.Get(panel);
                covered = covered || (Within(top, &over) && !Within(o, &over));
            }
            if (covered) return;
            EXPECT_EQ(ControlAt(t.Live(), point), o) << "state " << s << ": " << o->Path();
            ++checked;
        });
        t.M().ResetRestartAllB();
        t.M().SwitchP2caltomain();
    }
    // Counts checks, not controls: one that shows in several states adds one for each. The minimum
    // makes the test fail if the filters above skip nearly everything.
    EXPECT_GT(checked, 40) << "the pads, calculator, counters, timers and phases were all reached";
}

TEST(Across, TheTurnedPadTakesADamageTypedByTouch) {
    Table t(true);
    t.Tap(t.Get("P2LPArea"));
    ASSERT_TRUE(t.Get("P2Cal").ActiveInHierarchy());
    Object& keys = t.Get("P2BNumber");
    // Finds a key by the digit it shows, so the test does not depend on how the keys are arranged.
    auto key = [&](const std::string& digit) -> Object& {
        for (Object* k : keys.Children()) {
            if (k->OwnOrChildLabel() != nullptr && k->OwnOrChildLabel()->Text() == digit) return *k;
        }
        ADD_FAILURE() << "no key " << digit;
        return keys;
    };
    for (const char* d : {"1", "2", "0", "0"}) t.Tap(key(d));
    EXPECT_EQ(t.Get("P2FormulaText").GetLabel()->Text(), "1200");
    t.Tap(t.Get("P2BM"));
    // 8000 - 1200 = 6800, taken from player 2 alone.
    EXPECT_EQ(Manager::p2lp, 6800);
    EXPECT_EQ(Manager::p1lp, 8000);
}

TEST(Across, TheSwitchTurnsTheHalfAndTheTurnSurvivesARestart) {
    Table t(false);
    Object& area = t.Get("P2LPArea");
    // Measured while the half is still upright, for comparison after the switch.
    const SDL_FPoint before = t.At(t.Get("P2Name"), {0.5f, 0.5f});
    EXPECT_EQ(area.Angle(), 0.0f);
    t.Live().Find<MenuCS>()->MAcrossB();
    EXPECT_EQ(Read(*t.store, key::Across), 1);
    EXPECT_EQ(area.Angle(), 180.0f);
    EXPECT_EQ(t.Get("P1LPArea").Angle(), 0.0f) << "player 1's half stays as it is";
    const SDL_FPoint after = t.At(t.Get("P2Name"), {0.5f, 0.5f});
    // Pixel rows count downwards, so a larger y is lower on the screen; the name has to move by
    // more than 195 of the 390 rows.
    EXPECT_GT(after.y - before.y, kHeight / 2) << "the name moved from the top edge to the bottom";
    t.runtime->Restart();
    // Looked up again instead of using "area", which belongs to the scene from before the restart.
    EXPECT_EQ(t.Get("P2LPArea").Angle(), 180.0f);
    EXPECT_EQ(t.Get("P2Cal").Angle(), 180.0f);
    EXPECT_FALSE(t.Get("MAcrossSImage").ActiveSelf());
    t.Live().Find<MenuCS>()->MAcrossB();
    EXPECT_EQ(t.Get("P2LPArea").Angle(), 0.0f);
    EXPECT_EQ(Read(*t.store, key::Across), 0);
    // The image shows while the turn is off and is hidden while it is on.
    EXPECT_TRUE(t.Get("MAcrossSImage").ActiveSelf());
}

}  // namespace
}  // namespace duelboard::sdl::testing
