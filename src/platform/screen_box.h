#pragma once
// The rectangle an object covers on the screen, in screen units (y upward),
// whatever its anchors, turns and scales: the box around its four corners.
#include "platform/geometry.h"
#include "platform/object.h"

namespace duelboard {

struct Box {
    float left, bottom, right, top;
    float Width() const { return right - left; }
    float Height() const { return top - bottom; }
};

// The box around the corners of [lo, hi] as `m` maps them; false when a
// placement that is not finite (a broken scale) gives no box.
bool BoxAround(const Affine& m, Vec2 lo, Vec2 hi, Box* out);

// The object's rectangle in its own frame, about its pivot.
void OwnRect(const Object& o, Vec2* lo, Vec2* hi);

// The object's box on the screen, the empty box at the origin for a broken
// placement; `world` is its world transform when the caller has it already
// (a parent's world times the object's local one).
Box ScreenBox(const Object& o, const Affine& world);
Box ScreenBox(const Object& o);

// Whether two boxes share more than an edge.
bool Overlap(const Box& a, const Box& b);

// A control as large as a quarter of the screen (a player's half) is the
// ground other things stand on, not a key one could cover.
bool IsGround(const Box& b, const Box& screen);

}  // namespace duelboard
