/*
 * Decides whether one drawn object hides an area by ruling out, in turn, a turned or skewed frame,
 * transparency, other shapes, a tight clip and short edges.
 */
#include "hosts/common/cover_rule.h"

#include <algorithm>

#include "hosts/common/button_look.h"

namespace duelboard {

bool HidesArea(const DrawnObject& d, const Layout& layout, const PixelRect& clip, const PixelRect& area, float slack) {
    const Image* im = d.object.GetImage();
    if (im == nullptr || d.toPixels.b != 0 || d.toPixels.c != 0) return false;
    // Fading takes a disabled button's opaque tint down to 0.35, so the tint alone is not enough
    // to go by.
    if (ButtonLook(im->Color(), d.object.GetButton()).a < 1) return false;
    if (!im->Picture().empty()) {
        auto it = layout.Pictures().find(im->Picture());
        if (it == layout.Pictures().end() || !it->second.file.empty() || it->second.shape != "rect") return false;
    }
    if (clip.x > area.x || clip.y > area.y || clip.x + clip.w < area.x + area.w || clip.y + clip.h < area.y + area.h) {
        return false;
    }
    // A flipped axis swaps the corners, hence min and max below. With slack 0.5, a left edge at
    // 10.4 still covers an area starting at 10.
    const Vec2 a = d.toPixels.Apply(d.lo), b = d.toPixels.Apply(d.hi);
    return std::min(a.x, b.x) <= static_cast<float>(area.x) + slack &&
           std::min(a.y, b.y) <= static_cast<float>(area.y) + slack &&
           std::max(a.x, b.x) >= static_cast<float>(area.x + area.w) - slack &&
           std::max(a.y, b.y) >= static_cast<float>(area.y + area.h) - slack;
}

}  // namespace duelboard
