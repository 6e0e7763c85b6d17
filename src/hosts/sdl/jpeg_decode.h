#pragma once
// JPEG pictures decoded by libjpeg at a half, a quarter or an eighth of
// their size where asked: a large photo then never exists at its full size
// in memory, and decodes several times faster.
#include <string_view>

#include "hosts/sdl/sdl_handles.h"

namespace duelboard::sdl {

// The most libjpeg may take for its own work on one picture (a progressive
// JPEG keeps all its coefficients); a picture that needs more is refused.
inline constexpr long kMaxJpegWorkBytes = 160L << 20;

// `bytes` decoded at 1/`reduction` of each side (1, 2, 4 or 8) into an
// ARGB8888 surface; null when it does not decode. Greyscale and CMYK
// pictures come out as RGB. Safe on any thread.
SurfaceHandle DecodeJpeg(std::string_view bytes, int reduction);

}  // namespace duelboard::sdl
