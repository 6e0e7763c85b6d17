#pragma once
// Texts the duel tools write themselves, chosen by the stored language code,
// and the clock face of the duel timers.
#include <cstdint>
#include <string>

namespace duelboard {

// The name of phase 1 (Draw Phase) to 6 (End Phase); empty for any other
// phase. Codes 2, 3 and 4 give traditional Chinese, simplified Chinese and
// Japanese; every other code gives English.
const char* PhaseName(std::int32_t phase, std::int32_t language);

// What a side calculator shows while its total is 0.
const char* CalcPlaceholder(std::int32_t language);

// A timer value as "mm:ss": whole minutes modulo 60 and whole seconds, both
// truncated toward zero, so sixty minutes read "00:00" again. Exact for every
// finite float; NaN and the infinities read "00:00".
std::string ClockText(float seconds);

}  // namespace duelboard
