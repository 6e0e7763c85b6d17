#pragma once
// A disabled button is the current choice of its row (a size, an opacity):
// every graphical host draws its image halfway toward this accent.
#include "platform/services.h"

namespace duelboard {

inline constexpr Rgba kChosenAccent{0.29f, 0.48f, 0.86f, 1.0f};

inline Rgba TowardAccent(const Rgba& c) {
    auto half = [](float from, float to) { return from + (to - from) * 0.5f; };
    return {half(c.r, kChosenAccent.r), half(c.g, kChosenAccent.g), half(c.b, kChosenAccent.b), c.a};
}

}  // namespace duelboard
