#pragma once
// What hides everything drawn before it, in every graphical host: an
// opaque, upright, plain rectangle over the whole area (the start-up cover
// over the board). Drawing that area can start there.
#include "hosts/common/scene_view.h"
#include "platform/layout.h"

namespace duelboard {

// Whether `d`, drawn within `clip`, hides all of `area`. Its edges may fall
// `slack` pixels short of the area's (a renderer that smooths edges paints
// a pixel it half covers whole); `layout` tells shapes from picture files.
bool HidesArea(const DrawnObject& d, const Layout& layout, const PixelRect& clip, const PixelRect& area,
               float slack = 0);

}  // namespace duelboard
