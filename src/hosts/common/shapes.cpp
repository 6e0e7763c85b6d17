#include "hosts/common/shapes.h"

namespace duelboard {

bool ParseShape(const std::string& name, Shape* out) {
    if (name == "rect") *out = Shape::Rect;
    else if (name == "rounded") *out = Shape::Rounded;
    else if (name == "circle") *out = Shape::Circle;
    else if (name == "ring") *out = Shape::Ring;
    else return false;
    return true;
}

bool KnobOf(float value, Vec2 lo, Vec2 hi, Knob* knob) {
    const Vec2 size = hi - lo;
    const bool across = size.x >= size.y;
    const float thick = across ? size.y : size.x;
    if (!(thick > 0)) return false;
    knob->at = across ? Vec2{lo.x + size.x * value, (lo.y + hi.y) * 0.5f} : Vec2{(lo.x + hi.x) * 0.5f, lo.y + size.y * value};
    knob->rim = thick * 0.8f;
    knob->face = knob->rim * 0.82f;
    return true;
}

}  // namespace duelboard
