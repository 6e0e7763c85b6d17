#pragma once
// The rectangle an object covers on the screen, in screen units (y upward),
// whatever its anchors, turns and scales: the box around its four corners.
#include "platform/object.h"

namespace duelboard {

struct Box {
    float left, bottom, right, top;
    float Width() const { return right - left; }
    float Height() const { return top - bottom; }
};

Box ScreenBox(const Object& o);

}  // namespace duelboard
