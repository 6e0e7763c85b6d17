// Across the table: player 2's half of the real board turned by a half turn,
// and every press on it still landing on the control drawn there.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "hosts/common/hit_test.h"
#include "hosts/common/pointer_input.h"
#include "hosts/common/scene_view.h"
#include "menu/menu.h"
#include "settings/pref_keys.h"

namespace duelboard::testing {
namespace {

constexpr int kWidth = 844;  // a phone in landscape
constexpr int kHeight = 390;

// The real board on a phone-sized screen, with a finger to press it.
class Across : public AppTest {
protected:
    void Start(bool across) {
        if (across) Write(*store, key::Across, 1);
        // A later run: the welcome acknowledged, rounds left, so nothing
        // lies over the board.
        Write(*store, key::First, 1);
        Write(*store, key::AD, 10);
        screen.Resize(kWidth, kHeight);
        Launch();
        input = std::make_unique<PointerInput>(*app);
        input->SetGeometry(kWidth, kHeight, kWidth, kHeight);
        Tick(1.5f);  // the start-up cover gone
    }
    // The drawable pixel at a fraction of the object's own rectangle, through
    // every turn of it and of its parents.
    Vec2 At(const Object& o, Vec2 fraction) {
        const Vec2 size = o.RectSize();
        const Vec2 local = size * fraction - size * o.Rect().pivot;
        return ScreenView(scene(), kWidth, kHeight).ToPixels(o.WorldTransform().Apply(local));
    }
    void Tap(const Object& o) {
        const Vec2 p = At(o, {0.35f, 0.65f});
        input->Down(1, p.x, p.y);
        input->Up(1, p.x, p.y);
    }
    Object& Get(const std::string& name) { return *Named(name); }

    std::unique_ptr<PointerInput> input;
};

bool Within(const Object* o, const Object* root) {
    for (; o != nullptr; o = o->Parent()) {
        if (o == root) return true;
    }
    return false;
}

// Every shown, enabled control of player 2's half: a press off its centre
// (where a turn moves the point) reaches that very control.
TEST_F(Across, EveryControlOfTheTurnedHalfTakesItsOwnPress) {
    Start(true);
    const std::vector<Object*>& half = scene().Find<MenuCS>()->P2HalfGroup;
    const std::function<void(Manager&)> states[] = {
        [](Manager&) {},
        [](Manager& m) { m.SwitchmaintoP2cal(); },
        [](Manager& m) {
            m.SwitchmaintoP2cal();
            m.InputP2SwitchMToP();
        },
        [](Manager& m) { m.Cal2B(); },
        [](Manager& m) { m.Counter2B(); },
        [](Manager& m) {
            m.TimerMatchB();
            m.TimerAccumB();
            m.PhaseP2();
        },
    };
    int checked = 0;
    for (std::size_t s = 0; s < std::size(states); ++s) {
        states[s](manager());
        scene().ForEachObject([&](Object* o) {
            const Button* b = o->GetButton();
            if (b == nullptr || !b->Enabled() || !o->ActiveInHierarchy()) return;
            bool mine = false;
            for (const Object* root : half) mine = mine || Within(o, root);
            if (!mine) return;
            const Vec2 p = At(*o, {0.35f, 0.65f});
            const Vec2 point = ScreenView(scene(), kWidth, kHeight).FromPixels(p.x, p.y);
            // An open panel of the same half may lie over a control (the
            // counters over the life-point area); it keeps the press.
            const Object* top = TopmostAt(scene(), point);
            bool covered = false;
            for (const char* panel : {"Counter2Can", "Cal2Can"}) {
                const Object& over = Get(panel);
                covered = covered || (Within(top, &over) && !Within(o, &over));
            }
            if (covered) return;
            EXPECT_EQ(ControlAt(scene(), point), o) << "state " << s << ": " << o->Path();
            ++checked;
        });
        manager().ResetRestartAllB();
        manager().SwitchP2caltomain();
    }
    EXPECT_GT(checked, 40) << "the pads, calculator, counters, timers and phases were all reached";
}

TEST_F(Across, TheTurnedPadTakesADamageTypedByTouch) {
    Start(true);
    Tap(Get("P2LPArea"));
    ASSERT_TRUE(Get("P2Cal").ActiveInHierarchy());
    Object& keys = Get("P2BNumber");
    auto key = [&](const std::string& digit) -> Object& {
        for (Object* k : keys.Children()) {
            if (k->OwnOrChildLabel() != nullptr && k->OwnOrChildLabel()->Text() == digit) return *k;
        }
        ADD_FAILURE() << "no key " << digit;
        return keys;
    };
    for (const char* d : {"1", "2", "0", "0"}) Tap(key(d));
    EXPECT_EQ(Get("P2FormulaText").GetLabel()->Text(), "1200");
    Tap(Get("P2BM"));
    EXPECT_EQ(Manager::p2lp, 6800);
    EXPECT_EQ(Manager::p1lp, 8000);
}

TEST_F(Across, TheSwitchTurnsTheHalfAndTheTurnSurvivesARestart) {
    Start(false);
    Object& display = Get("P2LP");
    // The name's start and end, where the turn in place swaps them.
    const Vec2 start = At(Get("P2Name"), {0.1f, 0.5f}), end = At(Get("P2Name"), {0.9f, 0.5f});
    EXPECT_EQ(display.Angle(), 0.0f);
    scene().Find<MenuCS>()->MAcrossB();
    EXPECT_EQ(Read(*store, key::Across), 1);
    EXPECT_EQ(display.Angle(), 180.0f);
    EXPECT_EQ(Get("P2LPArea").Angle(), 0.0f) << "the area stays, so nothing of the board moves";
    EXPECT_EQ(Get("P1LP").Angle(), 0.0f) << "player 1's half stays as it is";
    const Vec2 turnedStart = At(Get("P2Name"), {0.1f, 0.5f});
    EXPECT_NEAR(turnedStart.x, end.x, 1.0f) << "the name reads from the far side, in its own place";
    EXPECT_NEAR(turnedStart.y, start.y, 1.0f);
    app->Restart();
    EXPECT_EQ(Get("P2LP").Angle(), 180.0f);
    EXPECT_EQ(Get("P2Cal").Angle(), 180.0f);
    EXPECT_FALSE(Get("MAcrossSImage").ActiveSelf());
    scene().Find<MenuCS>()->MAcrossB();
    EXPECT_EQ(Get("P2LP").Angle(), 0.0f);
    EXPECT_EQ(Read(*store, key::Across), 0);
    EXPECT_TRUE(Get("MAcrossSImage").ActiveSelf());
}

}  // namespace
}  // namespace duelboard::testing
