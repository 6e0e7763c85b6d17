/*
 * Turns an object's rectangle into an upright box on the screen and compares such boxes. ScreenBox
 * takes the rectangle about the pivot from OwnRect, and BoxAround maps its four corners and keeps
 * the extremes, so a turned object gets a box larger than itself.
 */
#include "platform/screen_box.h"

#include <algorithm>
#include <cmath>

namespace duelboard {

bool BoxAround(const Affine& m, Vec2 lo, Vec2 hi, Box* out) {
    Box b{0, 0, 0, 0};
    const Vec2 corners[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
    for (int i = 0; i < 4; ++i) {
        const Vec2 at = m.Apply(corners[i]);
        if (!std::isfinite(at.x) || !std::isfinite(at.y)) return false;
        // The first corner seeds the box; taking the extremes against the zero box would stretch
        // every result to the origin.
        b = i == 0
                ? Box{at.x, at.y, at.x, at.y}
                : Box{std::min(b.left, at.x), std::min(b.bottom, at.y), std::max(b.right, at.x), std::max(b.top, at.y)};
    }
    *out = b;
    return true;
}

void OwnRect(const Object& o, Vec2* lo, Vec2* hi) {
    const Vec2 size = o.RectSize();
    *lo = (size * o.Rect().pivot) * -1.0f;
    *hi = *lo + size;
}

Box ScreenBox(const Object& o, const Affine& world) {
    Vec2 lo, hi;
    OwnRect(o, &lo, &hi);
    Box b{0, 0, 0, 0};
    return BoxAround(world, lo, hi, &b) ? b : Box{0, 0, 0, 0};
}

Box ScreenBox(const Object& o) { return ScreenBox(o, o.WorldTransform()); }

bool Overlap(const Box& a, const Box& b) {
    // Strict comparisons, so boxes that only touch, such as one ending at 10 and one starting at
    // 10, do not overlap.
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

bool IsGround(const Box& b, const Box& screen) {
    return b.Width() * b.Height() >= 0.25f * screen.Width() * screen.Height();
}

}  // namespace duelboard
