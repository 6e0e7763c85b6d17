#pragma once
// The size the window opens at: landscape, in the layout's proportions
// (16:9 for a layout that is not wider than tall), within 90% of the usable
// desktop.
#include "platform/geometry.h"

namespace duelboard::sdl {

struct WindowSize {
    int width, height;
};

// `usableWidth` x `usableHeight` in screen points; a desktop that reports
// nothing usable gets a modest default.
WindowSize FitToDesktop(Vec2 layoutSize, int usableWidth, int usableHeight);

}  // namespace duelboard::sdl
