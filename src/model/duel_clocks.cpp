#include "model/duel_clocks.h"

#include <cmath>

#include "platform/services.h"

namespace duelboard {

namespace {

constexpr const char* kTimeOver = "Time's Over";

std::string Face(std::int64_t seconds) {
    // Minutes wrap every hour; both parts keep the sign of the value, as a
    // truncating division does.
    return TwoDigitClock(static_cast<int>((seconds % 3600) / 60), static_cast<int>(seconds % 60));
}

// Adds without passing the range of the type: a clock wound up or left
// running for ever stops at the end instead of overflowing.
std::int64_t Plus(std::int64_t a, std::int64_t b) {
    constexpr std::int64_t kMost = INT64_MAX / 2;
    const std::int64_t sum = a + b;
    return sum > kMost ? kMost : sum < -kMost ? -kMost : sum;
}

}  // namespace

std::int64_t DuelClocks::Step(float elapsed) {
    if (!(elapsed > 0) || !std::isfinite(elapsed)) return 0;
    const double ms = carry_ + static_cast<double>(elapsed) * 1000.0;
    const double whole = std::floor(ms);
    carry_ = ms - whole;
    return static_cast<std::int64_t>(whole);
}

bool DuelClocks::Advance(float elapsed) {
    if (!anyRuns) return false;
    const std::int64_t step = Step(elapsed);
    // A countdown past zero is neither stopped nor held: it goes on below
    // zero, reading "Time's Over", until the timers are paused.
    if (matchRuns) match = Plus(match, -step);
    for (int p = 0; p < 2; ++p) {
        if (accumRuns[p]) accum[p] = Plus(accum[p], step);
        if (turnRuns[p]) turn[p] = Plus(turn[p], -step);
    }
    if (!matchRuns && !accumRuns[0] && !accumRuns[1] && !turnRuns[0] && !turnRuns[1]) anyRuns = false;
    return true;
}

void DuelClocks::StopAll() {
    matchRuns = anyRuns = false;
    accumRuns = {false, false};
    turnRuns = {false, false};
}

void DuelClocks::Reset() {
    const double carry = carry_;
    *this = DuelClocks{};
    carry_ = carry;
}

std::int32_t MatchWarningAt(std::int64_t ms) {
    // The clock reads 05:00 from just below 301 s and "Time's Over" from 0.
    if (ms <= 0) return DuelClocks::kOver;
    if (ms < 61 * DuelClocks::kSecond) return DuelClocks::kOneMinute;
    if (ms < 301 * DuelClocks::kSecond) return DuelClocks::kFiveMinutes;
    return DuelClocks::kNoWarning;
}

std::string CountUpText(std::int64_t ms) { return Face(ms / DuelClocks::kSecond); }

std::string CountdownText(std::int64_t ms) { return ms > 0 ? CountUpText(ms) : std::string(kTimeOver); }

std::string CountdownSetText(std::int64_t ms) { return CountdownText(ms - DuelClocks::kSecond); }

float ClockSeconds(std::int64_t ms) { return static_cast<float>(static_cast<double>(ms) / 1000.0); }

}  // namespace duelboard
