#pragma once
// The ledger's rules for a life-point total: where a duel starts, the range a
// total keeps, and how the large display counts toward a new total.
#include <cstdint>

namespace duelboard {

inline constexpr std::int32_t kStartingLife = 8000;
// The largest total, and the largest amount a pad takes.
inline constexpr std::int32_t kMostLife = 999999;

// A total brought into 0 ... kMostLife.
constexpr std::int32_t ClampLife(std::int64_t total) {
    return total < 0 ? 0 : total > kMostLife ? kMostLife : static_cast<std::int32_t>(total);
}

// One frame of the display's count toward `total`: a tenth of the gap per
// hundredth of a second. A frame of a tenth of a second or longer (a stall,
// a resume) lands on the total instead of overshooting and swinging about
// it; so does a step that leaves less than half a point, which the display
// could not show and a float might never close.
float StepCount(float shown, std::int32_t total, float elapsed);

}  // namespace duelboard
