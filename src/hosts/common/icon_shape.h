#pragma once
// The app's icon as a picture of the unit square: the board's blue and red
// halves in a rounded square, with a white counter ring. The window program
// draws its window icon from it, and the picture tool the web app's icons.
#include <algorithm>
#include <cmath>

namespace duelboard {

struct IconColour {
    float r, g, b, a;
};

// What lies under one point of [0, 1]^2, y downward.
inline IconColour IconSample(float x, float y) {
    const float cx = x - 0.5f, cy = y - 0.5f;
    // A rounded square, corner radius a fifth of the side.
    const float r = 0.2f, half = 0.46f;
    const float qx = std::max(std::fabs(cx) - (half - r), 0.0f), qy = std::max(std::fabs(cy) - (half - r), 0.0f);
    if (std::hypot(qx, qy) > r) return {0, 0, 0, 0};
    const float d = std::hypot(cx, cy);
    if (d > 0.22f && d < 0.31f) return {1, 1, 1, 1};
    if (std::fabs(cx) < 0.015f && d >= 0.31f) return {1, 1, 1, 1};
    return cx < 0 ? IconColour{0.18f, 0.42f, 0.87f, 1} : IconColour{0.85f, 0.23f, 0.23f, 1};
}

}  // namespace duelboard
