#include "hosts/sdl/icon.h"

#include <algorithm>
#include <cmath>

namespace duelboard::sdl {

namespace {

struct Colour {
    float r, g, b, a;
};

// What lies under one point of the unit square [0, 1]^2.
Colour Sample(float x, float y) {
    const float cx = x - 0.5f, cy = y - 0.5f;
    // A rounded square, corner radius a fifth of the side.
    const float r = 0.2f, half = 0.46f;
    const float qx = std::max(std::fabs(cx) - (half - r), 0.0f), qy = std::max(std::fabs(cy) - (half - r), 0.0f);
    if (std::hypot(qx, qy) > r) return {0, 0, 0, 0};
    const float d = std::hypot(cx, cy);
    if (d > 0.22f && d < 0.31f) return {1, 1, 1, 1};
    if (std::fabs(cx) < 0.015f && d >= 0.31f) return {1, 1, 1, 1};
    return cx < 0 ? Colour{0.18f, 0.42f, 0.87f, 1} : Colour{0.85f, 0.23f, 0.23f, 1};
}

}  // namespace

SDL_Surface* MakeIcon(int size) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    if (s == nullptr) return nullptr;
    constexpr int kSub = 4;  // 4x4 samples a pixel smooth the edges
    SDL_LockSurface(s);
    for (int y = 0; y < size; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < size; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int j = 0; j < kSub; ++j) {
                for (int i = 0; i < kSub; ++i) {
                    const float u = (static_cast<float>(x) + (static_cast<float>(i) + 0.5f) / kSub) / static_cast<float>(size);
                    const float v = (static_cast<float>(y) + (static_cast<float>(j) + 0.5f) / kSub) / static_cast<float>(size);
                    const Colour c = Sample(u, v);
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            }
            const float n = kSub * kSub;
            auto ch = [](float v) { return static_cast<Uint32>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
            const float alpha = a / n;
            const float k = a > 0 ? 1.0f / a : 0.0f;
            row[x] = (ch(alpha) << 24) | (ch(r * k) << 16) | (ch(g * k) << 8) | ch(b * k);
        }
    }
    SDL_UnlockSurface(s);
    return s;
}

}  // namespace duelboard::sdl
