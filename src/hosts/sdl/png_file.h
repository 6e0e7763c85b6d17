#pragma once
// PNG files read and written by libpng itself, which FreeType has loaded
// already for its colour glyphs: the window needs no image library of its
// own, and none is loaded before its first frame.
#include <string>
#include <string_view>

#include "hosts/sdl/sdl_handles.h"

namespace duelboard::sdl {

// `bytes` decoded into an RGB24 surface when the picture is opaque, RGBA32
// when it has any transparency (a palette or a transparent colour becomes
// an alpha channel, grey becomes RGB, 16 bits become 8); null, and *why
// says so, when they are not a PNG that decodes. Safe on any thread.
SurfaceHandle DecodePng(std::string_view bytes, std::string* why);

// Writes an RGB24 or RGBA32 surface as a PNG file; false, and *why says
// so, when it cannot.
bool WritePng(const SDL_Surface& surface, const std::string& path, std::string* why);

}  // namespace duelboard::sdl
