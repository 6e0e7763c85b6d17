/*
 * Moves a shown number toward its total by a share of the gap each frame.
 */
#include "model/life_points.h"

#include <cmath>

namespace duelboard {

float StepCount(float shown, std::int32_t total, float elapsed) {
    const auto target = static_cast<float>(total);
    if (shown == target || !(elapsed > 0)) return shown;
    if (10.0f * elapsed >= 1.0f || !std::isfinite(shown)) return target;
    // From 8000 toward 7000, a frame of 0.016 s gives 8000 - 160 = 7840.
    const float next = shown + ((target - shown) * 10.0f) * elapsed;
    return std::fabs(target - next) < 0.5f ? target : next;
}

}  // namespace duelboard
