#pragma once
// Which of the four text columns a stored language code selects: 2
// traditional Chinese, 3 simplified Chinese, 4 Japanese, every other code
// (0 and 1 included) English.
#include <cstdint>

namespace duelboard {

enum LanguageColumn { kEnglish, kTraditional, kSimplified, kJapanese, kLanguageColumns };

constexpr LanguageColumn ColumnFor(std::int32_t language) {
    switch (language) {
        case 2: return kTraditional;
        case 3: return kSimplified;
        case 4: return kJapanese;
        default: return kEnglish;
    }
}

}  // namespace duelboard
