#pragma once
// Texts the duel tools write themselves, chosen by the stored language code.
#include <cstdint>

namespace duelboard {

// The name of phase 1 (Draw Phase) to 6 (End Phase); empty for any other
// phase. Codes 2, 3 and 4 give traditional Chinese, simplified Chinese and
// Japanese; every other code gives English.
const char* PhaseName(std::int32_t phase, std::int32_t language);

// What a side calculator shows while its total is 0.
const char* CalcPlaceholder(std::int32_t language);

// The word for a coin that landed heads up, or tails.
const char* CoinSideName(bool heads, std::int32_t language);

}  // namespace duelboard
