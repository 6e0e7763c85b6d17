#pragma once
// Integer steps that stop at the ends of the 32-bit range instead of
// overflowing (a stored count can be anything a file held).
#include <cstdint>
#include <limits>

namespace duelboard {

constexpr std::int32_t SaturateToInt32(std::int64_t v) {
    if (v > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (v < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(v);
}

constexpr std::int32_t AddSaturating(std::int32_t a, std::int32_t b) {
    return SaturateToInt32(static_cast<std::int64_t>(a) + b);
}

}  // namespace duelboard
