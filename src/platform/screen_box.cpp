#include "platform/screen_box.h"

#include <algorithm>

namespace duelboard {

Box ScreenBox(const Object& o) {
    const Affine m = o.WorldTransform();
    const Vec2 size = o.RectSize();
    const Vec2 lo = (size * o.Rect().pivot) * -1.0f;
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (const Vec2 corner : {lo, lo + Vec2{size.x, 0}, lo + Vec2{0, size.y}, lo + size}) {
        const Vec2 at = m.Apply(corner);
        b = {std::min(b.left, at.x), std::min(b.bottom, at.y), std::max(b.right, at.x), std::max(b.top, at.y)};
    }
    return b;
}

}  // namespace duelboard
