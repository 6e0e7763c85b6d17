#pragma once
// Screen shapes: the layout names a few ranges of the screen's aspect (wide,
// standard, upright) and the least area in layout units each must show.
// The root rectangle always takes the screen's own aspect, grown from that
// area in one direction, so the board fills the screen with no bars; objects
// may carry a placement of their own for a shape.
#include <string>
#include <vector>

#include "platform/geometry.h"
#include "platform/object.h"

namespace duelboard {

struct ScreenShape {
    std::string name;
    // Width over height: the shape holds from `from` up to, not including,
    // `below` (0 for no upper end).
    float from = 0;
    float below = 0;
    Vec2 size{0, 0};  // the least the root shows, in layout units
    friend bool operator==(const ScreenShape&, const ScreenShape&) = default;
};

// Where an object stands in one shape.
struct ShapePlacement {
    RectSpec rect;
    float angle = 0;
    Vec3 scale;
    friend bool operator==(const ShapePlacement&, const ShapePlacement&) = default;
};

// The shape for a screen of that size: the one whose range holds its aspect,
// or else the last. -1 when there are no shapes.
int PickShape(const std::vector<ScreenShape>& shapes, int width, int height);

// Layout units to pixels: the least area fits the screen, and the root then
// spans the whole screen.
float UnitsToPixels(Vec2 leastArea, int width, int height);

}  // namespace duelboard
