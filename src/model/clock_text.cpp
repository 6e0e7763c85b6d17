#include "model/clock_text.h"

#include <cmath>

#include "platform/services.h"

namespace duelboard {

std::string ClockText(float seconds) {
    if (!std::isfinite(seconds)) return TwoDigitClock(0, 0);
    // Worked in doubles with fmod, which is exact, rather than through an
    // integer cast: a clock left running or wound up for long enough passes
    // the int range, and casting such a value is undefined. The minutes are
    // (whole / 60) mod 60, taken here as the part of whole mod 3600 above
    // whole mod 60; both remainders keep the sign of the value, as the
    // truncating integer division does.
    const double whole = std::trunc(static_cast<double>(seconds));
    const double minutes = (std::fmod(whole, 3600.0) - std::fmod(whole, 60.0)) / 60.0;
    const double secs = std::trunc(std::fmod(static_cast<double>(seconds), 60.0));
    return TwoDigitClock(static_cast<int>(minutes), static_cast<int>(secs));
}

}  // namespace duelboard
