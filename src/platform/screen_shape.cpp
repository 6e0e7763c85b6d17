/*
 * Picks a screen shape by aspect and works out the scale from layout units to pixels.
 */
#include "platform/screen_shape.h"

#include <algorithm>

namespace duelboard {

int PickShape(const std::vector<ScreenShape>& shapes, int width, int height) {
    if (shapes.empty()) return -1;
    // A size without an aspect gets the last shape, as does an aspect no range holds.
    if (width <= 0 || height <= 0) return static_cast<int>(shapes.size()) - 1;
    const double aspect = static_cast<double>(width) / static_cast<double>(height);
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        const ScreenShape& s = shapes[i];
        if (aspect >= s.from && (s.below <= 0 || aspect < s.below)) return static_cast<int>(i);
    }
    return static_cast<int>(shapes.size()) - 1;
}

float UnitsToPixels(Vec2 leastArea, int width, int height) {
    if (width <= 0 || height <= 0 || !(leastArea.x > 0) || !(leastArea.y > 0)) return 1.0f;
    // The smaller ratio lets both sides fit: 800 x 600 units on 1600 x 900 pixels give min(2, 1.5)
    // = 1.5.
    return std::min(static_cast<float>(width) / leastArea.x, static_cast<float>(height) / leastArea.y);
}

}  // namespace duelboard
