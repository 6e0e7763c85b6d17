#pragma once
// Which column of a text table the stored language code reads. Every text
// the app chooses by language goes through here: 2 traditional Chinese,
// 3 simplified Chinese, 4 Japanese, and English for every other value, 1
// (English in the second font) and codes no build ever wrote included.
#include <cstdint>

namespace duelboard {

enum TextColumn : std::uint8_t { kEnglishText, kTraditionalText, kSimplifiedText, kJapaneseText, kTextColumns };

constexpr TextColumn ColumnFor(std::int32_t language) {
    switch (language) {
        case 2: return kTraditionalText;
        case 3: return kSimplifiedText;
        case 4: return kJapaneseText;
        default: return kEnglishText;
    }
}

// One text in the four columns, in the order of TextColumn.
struct TextByLanguage {
    const char* text[kTextColumns];
    const char* In(std::int32_t language) const { return text[ColumnFor(language)]; }
};

}  // namespace duelboard
