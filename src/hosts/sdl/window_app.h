#pragma once
// The window program: an SDL window that shows the app, scaled to fit and
// letterboxed, with mouse and touch, sound, and a frame loop that draws only
// when something changed and sleeps while nothing does.
#include <memory>

#include "hosts/sdl/font_book.h"
#include "hosts/sdl/options.h"
#include "hosts/sdl/sdl_handles.h"
#include "platform/layout.h"

namespace duelboard::sdl {

// Starts SDL's video for the window ahead of RunWindow: it takes longer
// than reading the layout and finding its fonts, which can go on meanwhile.
// RunWindow reports it if it failed.
std::unique_ptr<SdlSubsystem> StartVideo();

// Runs until the window is closed; returns the exit code.
int RunWindow(const Options& options, std::shared_ptr<const Layout> layout, FontBook& fonts);

}  // namespace duelboard::sdl
