#pragma once
// Numbers from a layout, checked against their range before any conversion:
// a whole number past the target type (2^32 + 5 for an int, 2^64 - 1 read
// as signed) must be an error, never the value it would wrap to.
#include <cfloat>
#include <cstdint>

namespace duelboard {

// Each takes an nlohmann::json or a JsonValue (json_document.h), which read
// numbers alike.
//
// A whole number from lo to hi. A number written with a fraction or an
// exponent is not whole, even when its value is.
template <class J> bool WholeNumberIn(const J& j, std::int64_t lo, std::int64_t hi, std::int64_t* out) {
    if (j.is_number_unsigned()) {
        const auto u = j.template get<std::uint64_t>();
        if (hi < 0 || u > static_cast<std::uint64_t>(hi)) return false;
        const auto v = static_cast<std::int64_t>(u);
        if (v < lo) return false;
        *out = v;
        return true;
    }
    if (!j.is_number_integer()) return false;
    const auto v = j.template get<std::int64_t>();
    if (v < lo || v > hi) return false;
    *out = v;
    return true;
}

template <class J> bool WholeNumberIn(const J& j, int lo, int hi, int* out) {
    std::int64_t v = 0;
    if (!WholeNumberIn(j, std::int64_t{lo}, std::int64_t{hi}, &v)) return false;
    *out = static_cast<int>(v);
    return true;
}

// Any number a float holds finitely; beyond that the conversion itself would
// be undefined.
template <class J> bool FloatNumber(const J& j, float* out) {
    if (!j.is_number()) return false;
    const double v = j.template get<double>();
    if (!(v >= -static_cast<double>(FLT_MAX) && v <= static_cast<double>(FLT_MAX))) return false;
    *out = static_cast<float>(v);
    return true;
}

}  // namespace duelboard
