#pragma once
// The interface texts of the duel board, the tool panels and the menu, one
// row per label slot in the order LanguageChange fills them.
#include <cstddef>

#include "settings/text_language.h"

namespace duelboard {

inline constexpr std::size_t kMainTextSlots = 98;

// The row of slot 0 to 97.
const TextByLanguage& MainTextRow(std::size_t slot);

}  // namespace duelboard
