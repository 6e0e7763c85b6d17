// Touch areas: every control a player can reach takes a finger anywhere in a
// 44 x 44 CSS-pixel square around its middle on the smallest phones, in every
// screen of the app and every shape, and a grown area never takes a press
// from the control beside it.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "hosts/common/hit_test.h"
#include "hosts/common/pointer_input.h"
#include "screen_walk.h"

namespace duelboard::testing {
namespace {

// A phone's screen at one pixel a CSS pixel, so a scene unit of the hit
// test is a CSS pixel.
struct Phone {
    const char* shape;
    int width, height;
};

class TouchAreas : public ScreenWalk, public ::testing::WithParamInterface<Phone> {};

Vec2 MiddleOf(const Object& o) { return o.WorldTransform().Apply(o.RectSize() * 0.5f - o.RectSize() * o.Rect().pivot); }

// The drawn rectangle's sides in screen pixels.
Vec2 PixelSize(const Object& o) {
    const Affine m = o.WorldTransform();
    return {o.RectSize().x * std::hypot(m.a, m.b), o.RectSize().y * std::hypot(m.c, m.d)};
}

TEST_P(TouchAreas, EveryReachableControlTakesAFingerAcrossItsLeastTouchSquare) {
    screen.Resize(GetParam().width, GetParam().height);
    const float reach = PointerInput::kLeastTouchPoints;
    const float half = reach * 0.5f - 0.5f;  // just inside the square's sides
    int checked = 0;
    Walk(0, [&](const std::string& where) {
        ASSERT_EQ(scene().ShapeName(), GetParam().shape);
        std::set<const Object*> seen;
        scene().ForEachObject([&](Object* o) {
            if (!o->ActiveInHierarchy() || (o->GetButton() == nullptr && o->GetSlider() == nullptr)) return;
            const Vec2 mid = MiddleOf(*o);
            // Only what a finger can reach at all: not under an open panel.
            if (ControlAt(scene(), mid) != o) return;
            const Vec2 size = PixelSize(*o);
            // Where the drawn key is larger than the square, its own
            // rectangle reaches further; the square's sides are checked only
            // where the key is smaller.
            for (const Vec2 step : {Vec2{half, 0}, Vec2{-half, 0}, Vec2{0, half}, Vec2{0, -half}}) {
                if ((step.x != 0 && size.x >= reach) || (step.y != 0 && size.y >= reach)) continue;
                Object* got = ControlAt(scene(), mid + step, reach);
                EXPECT_EQ(got, o) << where << ": a finger " << step.x << ", " << step.y << " px from the middle of "
                                  << o->Path() << " (" << size.x << " x " << size.y << " px) reaches "
                                  << (got != nullptr ? got->Path() : std::string("nothing")) << " top "
                                  << (TopmostAt(scene(), mid + step) ? TopmostAt(scene(), mid + step)->Path() : "-");
            }
            ++checked;
        });
    });
    EXPECT_GT(checked, 500) << "the walk reached the board, pads, panels and menu";
}

INSTANTIATE_TEST_SUITE_P(SmallestPhones, TouchAreas,
                         ::testing::Values(Phone{"wide", 844, 390}, Phone{"upright", 390, 844},
                                           Phone{"standard", 667, 375}),
                         [](const ::testing::TestParamInfo<Phone>& param) { return std::string(param.param.shape); });

// The grown area of a small key lies over what it sits on, not over its
// neighbour.
class TouchAreaRules : public ScreenWalk {};

TEST_F(TouchAreaRules, AGrownAreaYieldsToTheControlBesideIt) {
    screen.Resize(844, 390);
    Launch();
    PressPath("FirstPan/Card/OK");
    manager().SwitchmaintoP1cal();
    Tick(0.5f, 3);
    ASSERT_TRUE(scene().FindPath("P1Cal")->ActiveInHierarchy());
    Object& five = *scene().FindPath("P1Cal/P1BNumber/Key5");
    Object& six = *scene().FindPath("P1Cal/P1BNumber/Key6");
    const Vec2 a = MiddleOf(five), b = MiddleOf(six);
    // Halfway between two keys of the pad: the nearer key takes it, and a
    // point on a key always goes to that key, however far a neighbour grows.
    EXPECT_EQ(ControlAt(scene(), a + (b - a) * 0.45f, 1000), &five);
    EXPECT_EQ(ControlAt(scene(), a + (b - a) * 0.55f, 1000), &six);
    EXPECT_EQ(ControlAt(scene(), b, 1000), &six);
}

}  // namespace
}  // namespace duelboard::testing
