#pragma once
// The clock face of the duel's timers and of the ad countdowns.
#include <string>

namespace duelboard {

// A timer value as "mm:ss": whole minutes modulo 60 and whole seconds, both
// truncated toward zero, so sixty minutes read "00:00" again. Exact for every
// finite float; NaN and the infinities read "00:00".
std::string ClockText(float seconds);

}  // namespace duelboard
