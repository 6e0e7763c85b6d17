/*
 * Takes the width that the tighter desktop side allows and derives the height from it, so the
 * proportions hold.
 */
#include "hosts/sdl/window_size.h"

#include <algorithm>
#include <cmath>

namespace duelboard::sdl {

namespace {
constexpr float kShare = 0.9f;
constexpr int kSmallest = 320;
}  // namespace

WindowSize FitToDesktop(Vec2 layoutSize, int usableWidth, int usableHeight) {
    float aspect = 16.0f / 9.0f;
    if (layoutSize.x > layoutSize.y && layoutSize.y > 0 && std::isfinite(layoutSize.x / layoutSize.y)) {
        aspect = layoutSize.x / layoutSize.y;
    }
    if (usableWidth <= 0 || usableHeight <= 0) {
        usableWidth = 1280;
        usableHeight = 800;
    }
    // For the 1280 x 800 default at 16:9 the width allows 1152 and the height 720 * 16/9 = 1280;
    // the smaller wins, giving 1152 x 648.
    const float w =
        std::min(static_cast<float>(usableWidth) * kShare, static_cast<float>(usableHeight) * kShare * aspect);
    const int width = std::max(kSmallest, static_cast<int>(std::floor(w)));
    const int height = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) / aspect)));
    return {width, height};
}

}  // namespace duelboard::sdl
