#pragma once
// How a button's image looks in its states, in every graphical host: a
// disabled button is the current choice of its row (a size, an opacity), its
// image halfway toward the accent, unless it is marked as a control that is
// at times unavailable (undo with nothing to undo), which fades with its
// caption instead; one held under a finger lightens (a light one darkens
// instead).
#include <algorithm>
#include <cmath>

#include "platform/components.h"
#include "platform/services.h"

namespace duelboard {

inline constexpr Rgba kChosenAccent{0.29f, 0.48f, 0.86f, 1.0f};
inline constexpr float kHeldMix = 0.28f;
inline constexpr float kUnavailableAlpha = 0.35f;

inline Rgba Faded(const Rgba& c) { return {c.r, c.g, c.b, c.a * kUnavailableAlpha}; }

inline Rgba TowardAccent(const Rgba& c) {
    auto half = [](float from, float to) { return from + (to - from) * 0.5f; };
    return {half(c.r, kChosenAccent.r), half(c.g, kChosenAccent.g), half(c.b, kChosenAccent.b), c.a};
}

// The colour an image is drawn in, given the button on its object (null for
// none). Worked in 8-bit channels, as the pixels are.
inline Rgba ButtonLook(const Rgba& tint, const Button* button) {
    if (button == nullptr) return tint;
    const Rgba base = button->Enabled() ? tint : button->Dims() ? Faded(tint) : TowardAccent(tint);
    if (!button->Held()) return base;
    auto byte = [](float v) { return static_cast<float>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    const float r = byte(base.r), g = byte(base.g), b = byte(base.b), a = byte(base.a);
    const bool light = 0.299f * r + 0.587f * g + 0.114f * b > 150.0f;
    const float to = light ? 0.0f : 255.0f;
    auto mix = [&](float v) { return static_cast<float>(std::lround(v + (to - v) * kHeldMix)) / 255.0f; };
    return {mix(r), mix(g), mix(b), std::max(a, 200.0f) / 255.0f};
}

// The colour a label on a button's object is drawn in.
inline Rgba CaptionLook(const Rgba& colour, const Button* button) {
    return button != nullptr && !button->Enabled() && button->Dims() ? Faded(colour) : colour;
}

}  // namespace duelboard
