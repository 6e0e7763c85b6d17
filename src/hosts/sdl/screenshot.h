#pragma once
// The app drawn off-screen into a PNG: no display and no window, the
// software renderer on a plain surface.
#include <memory>

#include "hosts/sdl/font_book.h"
#include "hosts/sdl/options.h"
#include "platform/layout.h"

namespace duelboard::sdl {

// Starts the app, runs the script, runs `options.after` seconds of frames at
// 1/60 s, draws once and writes options.screenshot. Returns the exit code.
int RunScreenshot(const Options& options, std::shared_ptr<const Layout> layout, FontBook& fonts);

}  // namespace duelboard::sdl
