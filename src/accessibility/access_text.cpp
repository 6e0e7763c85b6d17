/*
 * Turns the mirror's nodes into text, mapping each box through the view and putting the name last,
 * the one field of free length.
 */
#include "accessibility/access_text.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace duelboard {

std::string AccessText(const AccessMirror& mirror, const ScreenView& view) {
    std::string out;
    const std::vector<AccessNode>& nodes = mirror.Nodes();
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const AccessNode& n = nodes[i];
        const Vec2 a = view.ToPixels({n.box.left, n.box.top});
        const Vec2 b = view.ToPixels({n.box.right, n.box.bottom});
        auto whole = [](float v) {
            // NaN or infinity becomes 0, and the clamp keeps lround in range and the digits few
            // enough for head.
            return std::isfinite(v) ? static_cast<long>(std::lround(std::fmax(-1e7f, std::fmin(v, 1e7f)))) : 0L;
        };
        char head[160];
        std::snprintf(head, sizeof head, "%s\t%d\t%d\t%d\t%ld\t%ld\t%ld\t%ld\t%d\t", AccessRoleName(n.role), n.depth,
                      n.enabled ? 1 : 0, n.value, whole(a.x), whole(a.y), whole(b.x - a.x), whole(b.y - a.y),
                      mirror.IdOf(i));
        out += head;
        // A tab or line break inside a name would split the record, so each becomes a space.
        for (const char ch : n.name) out += ch == '\t' || ch == '\n' || ch == '\r' ? ' ' : ch;
        out += '\n';
    }
    return out;
}

}  // namespace duelboard
