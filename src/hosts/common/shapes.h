#pragma once
// The shapes a layout's pictures may name instead of a file; each host
// draws them its own way.
#include <string>

#include "platform/geometry.h"
#include "platform/object.h"

namespace duelboard {

enum class Shape { Rect, Rounded, Circle, Ring };
bool ParseShape(const std::string& name, Shape* out);

// A slider's knob: two discs (a dark rim and a light face) at the value
// along the slider's longer side, left to right or bottom to top, in the
// slider's own frame ([lo, hi] its rectangle). False when the slider is flat.
struct Knob {
    Vec2 at;
    float rim = 0, face = 0;  // radii
};
bool KnobOf(float value, Vec2 lo, Vec2 hi, Knob* knob);

// A scroll bar's thumb in its track's frame ([lo, hi] the track): it spans
// the shown part of the view's content along the track, from its upper end;
// a short part still gets a thumb one can see. False when there is nothing
// to draw.
bool ThumbOf(const Object& track, Vec2 lo, Vec2 hi, Vec2* thumbLo, Vec2* thumbHi);

}  // namespace duelboard
