#include "platform/services.h"

#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <limits>

namespace duelboard {
namespace {

float Clamp01(float value) {
    // Written so that NaN lands on 0.
    if (!(value > 0.0f)) return 0.0f;
    return value < 1.0f ? value : 1.0f;
}

// Magnitude as unsigned, so that the most negative value has one too.
unsigned long long Magnitude(long long value) {
    return value < 0 ? 0ull - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
}

}  // namespace

Rgba HsvToRgb(float h, float s, float v) {
    h = std::isfinite(h) ? h - std::floor(h) : 0.0f;
    s = Clamp01(s);
    v = Clamp01(v);
    // h is in [0, 1] here; a hue just below a whole number can round up to
    // exactly 1, which the % 6 below sends back to red.
    const float h6 = h * 6.0f;
    const int sector = static_cast<int>(h6);
    const float f = h6 - static_cast<float>(sector);
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    switch (sector % 6) {
        case 0: return {v, t, p, 1.0f};
        case 1: return {q, v, p, 1.0f};
        case 2: return {p, v, t, 1.0f};
        case 3: return {p, q, v, 1.0f};
        case 4: return {t, p, v, 1.0f};
        default: return {v, p, q, 1.0f};
    }
}

int Random::Range(int low, int high) {
    if (high <= low) return low;
    // Our own reduction rather than std::uniform_int_distribution, whose
    // results differ between standard libraries: a seed gives the same rolls
    // on every platform. Draws below 2^64 mod span are rejected, so every
    // value of the range is equally likely.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low);
    const std::uint64_t reject_below = (0 - span) % span;
    std::uint64_t draw = engine_();
    while (draw < reject_below) draw = engine_();
    return static_cast<int>(static_cast<std::int64_t>(low) + static_cast<std::int64_t>(draw % span));
}

std::string IntText(std::int64_t value) {
    char text[32];
    std::snprintf(text, sizeof text, "%lld", static_cast<long long>(value));
    return text;
}

std::string FixedF0(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Every float is exact as a double and std::round is exact, so halves go
    // away from zero without the x + 0.5 rounding slips. %.0f alone would
    // round halves to even.
    const double rounded = std::round(static_cast<double>(value));
    if (rounded == 0.0) return "0";  // also -0.4 and -0.0, which would print "-0"
    char text[64];                   // the largest float has 39 digits
    std::snprintf(text, sizeof text, "%.0f", rounded);
    return text;
}

std::string TwoDigits(int value) {
    // As "{0:00}": the sign stays in front of the padded digits, -5 is "-05".
    char text[32];
    std::snprintf(text, sizeof text, "%s%02llu", value < 0 ? "-" : "", Magnitude(value));
    return text;
}

std::string TwoDigitClock(int minutes, int seconds) { return TwoDigits(minutes) + ":" + TwoDigits(seconds); }

std::int32_t RoundHalfEven(float value) {
    if (std::isnan(value)) return 0;
    // 2^31 is the first float past the int32 range; -2^31 is still in it.
    if (value >= 2147483648.0f) return std::numeric_limits<std::int32_t>::max();
    if (value <= -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
    // Done by hand, not with nearbyint, so that a changed rounding mode of
    // the floating-point unit cannot change the result. All steps are exact.
    const double x = static_cast<double>(value);
    double result = std::floor(x);
    const double fraction = x - result;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(result, 2.0) != 0.0)) result += 1.0;
    return static_cast<std::int32_t>(result);
}

bool ParseInt(const std::string& text, std::int64_t* out) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i == text.size()) return false;
    // The magnitude of the most negative value is one more than the largest.
    const std::uint64_t limit =
        static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + (negative ? 1u : 0u);
    std::uint64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return false;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        if (magnitude > (limit - digit) / 10) return false;
        magnitude = magnitude * 10 + digit;
    }
    std::int64_t value = 0;
    if (!negative) {
        value = static_cast<std::int64_t>(magnitude);
    } else if (magnitude == limit) {
        value = std::numeric_limits<std::int64_t>::min();
    } else {
        value = -static_cast<std::int64_t>(magnitude);
    }
    if (out != nullptr) *out = value;
    return true;
}

bool FileExists(const std::string& path) {
    // A folder is not a picture file, so only non-folders count.
    struct stat info {};
    return !path.empty() && stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

}  // namespace duelboard
