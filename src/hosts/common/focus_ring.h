#pragma once
// The ring both renderers draw around the control the keyboard's focus is
// on: a band of whole pixels just outside the control's box, in a colour
// that reads on the board's dark panels and on its light keys alike.
#include "hosts/common/scene_view.h"

namespace duelboard {

constexpr int kFocusRingPixels = 4;
inline Rgba FocusRingColor() { return Rgba8(255, 212, 121, 255); }

// The four bands (left, right, top, bottom) around `box`.
inline void FocusRingBands(const PixelRect& box, PixelRect bands[4]) {
    const int t = kFocusRingPixels;
    bands[0] = {box.x - t, box.y - t, t, box.h + 2 * t};
    bands[1] = {box.x + box.w, box.y - t, t, box.h + 2 * t};
    bands[2] = {box.x, box.y - t, box.w, t};
    bands[3] = {box.x, box.y + box.h, box.w, t};
}

}  // namespace duelboard
