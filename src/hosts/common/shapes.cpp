/*
 * Turns shape names into values and works out, in a control's own frame, where a slider's knob and
 * a scroll bar's thumb lie. Each function returns false and leaves its outputs alone when it has
 * nothing to give.
 */
#include "hosts/common/shapes.h"

#include <algorithm>

namespace duelboard {

bool ParseShape(const std::string& name, Shape* out) {
    if (name == "rect")
        *out = Shape::Rect;
    else if (name == "rounded")
        *out = Shape::Rounded;
    else if (name == "circle")
        *out = Shape::Circle;
    else if (name == "ring")
        *out = Shape::Ring;
    else
        return false;
    return true;
}

bool KnobOf(float value, Vec2 lo, Vec2 hi, Knob* knob) {
    const Vec2 size = hi - lo;
    const bool across = size.x >= size.y;
    const float thick = across ? size.y : size.x;
    // Negated so that a NaN size fails too.
    if (!(thick > 0)) return false;
    knob->at =
        across ? Vec2{lo.x + size.x * value, (lo.y + hi.y) * 0.5f} : Vec2{(lo.x + hi.x) * 0.5f, lo.y + size.y * value};
    knob->rim = thick * 0.8f;
    knob->face = knob->rim * 0.82f;
    return true;
}

bool ThumbOf(const Object& track, Vec2 lo, Vec2 hi, Vec2* thumbLo, Vec2* thumbHi) {
    float from = 0, to = 0;
    if (track.ScrollbarOf() == nullptr || !track.ScrollbarOf()->ShownSpan(&from, &to)) return false;
    const float length = hi.y - lo.y, width = hi.x - lo.x;
    if (!(length > 0) || !(width > 0)) return false;
    // At least 8% of the track or twice its width, but no longer than the track: 200 high and 10
    // wide gives max(16, 20) = 20.
    const float least = std::min(length, std::max(length * 0.08f, width * 2.0f));
    float top = hi.y - from * length, bottom = hi.y - to * length;
    if (top - bottom < least) {
        const float middle = std::clamp((top + bottom) * 0.5f, lo.y + least * 0.5f, hi.y - least * 0.5f);
        top = middle + least * 0.5f;
        bottom = middle - least * 0.5f;
    }
    *thumbLo = {lo.x, bottom};
    *thumbHi = {hi.x, top};
    return true;
}

}  // namespace duelboard
