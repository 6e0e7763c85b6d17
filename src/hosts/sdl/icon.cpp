/*
 * Draws the icon into a new square surface by averaging sixteen samples of the icon's shape for
 * each pixel. The caller owns the surface and gets null when it cannot be created.
 */
#include "hosts/sdl/icon.h"

#include "hosts/common/icon_shape.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace duelboard::sdl {

SDL_Surface* MakeIcon(int size) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    if (s == nullptr) return nullptr;
    constexpr int kSub = 4;  // 4x4 samples a pixel smooth the edges
    SDL_LockSurface(s);
    for (int y = 0; y < size; ++y) {
        auto* row =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch);
        for (int x = 0; x < size; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int j = 0; j < kSub; ++j) {
                for (int i = 0; i < kSub; ++i) {
                    // Samples sit at the centres of a 4x4 grid inside the pixel, so u and v stay
                    // strictly between 0 and 1.
                    const float u =
                        (static_cast<float>(x) + (static_cast<float>(i) + 0.5f) / kSub) / static_cast<float>(size);
                    const float v =
                        (static_cast<float>(y) + (static_cast<float>(j) + 0.5f) / kSub) / static_cast<float>(size);
                    const IconColour c = IconSample(u, v);
                    // Colours are weighted by alpha so that transparent samples do not tint the
                    // edge.
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            }
            const float n = kSub * kSub;
            auto ch = [](float v) { return static_cast<Uint32>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
            const float alpha = a / n;
            // Dividing by the summed alpha undoes the weighting. Four opaque red samples out of
            // sixteen give alpha 64 and full red 255; a fully transparent pixel gets 0 instead of
            // a division by zero.
            const float k = a > 0 ? 1.0f / a : 0.0f;
            row[x] = (ch(alpha) << 24) | (ch(r * k) << 16) | (ch(g * k) << 8) | ch(b * k);
        }
    }
    SDL_UnlockSurface(s);
    return s;
}

}  // namespace duelboard::sdl
