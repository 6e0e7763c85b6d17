#pragma once
// The texts of the labels the board, the pads, the tool panels, the menu and
// the dialogs show beyond the 98 table slots, by the label's path from the
// screen's root. A language switch writes them together with the slots.
#include <cstddef>

#include "settings/text_language.h"

namespace duelboard {

struct AddedText {
    const char* path;
    TextByLanguage text;
};

// Every row, in the order of the screen.
const AddedText* AddedTexts(std::size_t* count);

}  // namespace duelboard
