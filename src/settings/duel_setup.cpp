/*
 * Reads the starting life and the player names from the store, puts defaults in place of unusable
 * values, and holds the UTF-8 handling that names need. CharacterCount, ValidName and FontForText
 * all step through text with NextCharacter, so they agree on what one character is. A default is
 * only returned, not written back to the store.
 */
#include "settings/duel_setup.h"

#include "settings/history_texts.h"
#include "settings/pref_keys.h"
#include "settings/text_language.h"

namespace duelboard {

namespace {

constexpr TextByLanguage kDefaultNames[2] = {
    {{"Player 1", "玩家1", "玩家1", "プレーヤー1"}},
    {{"Player 2", "玩家2", "玩家2", "プレーヤー2"}},
};

// Decodes the character at `i`, moving `i` past it; false for a malformed
// sequence, an overlong form, a surrogate or a value past U+10FFFF.
bool NextCharacter(std::string_view s, std::size_t* i, char32_t* out) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(*i);
    std::size_t extra = 0;
    char32_t c = 0;
    if (lead < 0x80) {
        c = lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1;
        c = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2;
        c = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3;
        c = lead & 0x07u;
    } else {
        return false;
    }
    if (*i + extra >= s.size()) return false;  // cut short
    for (std::size_t k = 1; k <= extra; ++k) {
        const unsigned char b = byte(*i + k);
        if ((b & 0xC0u) != 0x80u) return false;
        // Each continuation byte adds six bits: E7 8E A9 gives 0x7, then 0x1CE, then 0x73A9.
        c = (c << 6) | (b & 0x3Fu);
    }
    // The least value that needs each length, indexed by the number of continuation bytes. E0 80
    // 80 decodes to 0, below 0x800, and is refused as overlong.
    static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    if (c < kLeast[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    *i += extra + 1;
    *out = c;
    return true;
}

bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029; }

}  // namespace

std::int32_t StartingLife(PrefStore& store) {
    const std::int32_t stored = Read(store, key::StartLP);
    return ValidStartLP(stored) ? stored : kDefaultStartLP;
}

std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++count) {
        char32_t c = 0;
        if (!NextCharacter(text, &i, &c)) return std::string_view::npos;
    }
    return count;
}

bool ValidName(std::string_view name) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < name.size(); ++count) {
        char32_t c = 0;
        if (!NextCharacter(name, &i, &c) || IsControl(c)) return false;
    }
    // The limit counts code points, so 24 kanji of three bytes each pass. The empty name passes
    // too, which is why PlayerName tests for it separately.
    return count <= kNameLength;
}

const char* DefaultPlayerName(int player, std::int32_t language) {
    return kDefaultNames[player == 2 ? 1 : 0].In(language);
}

std::string PlayerName(PrefStore& store, int player) {
    std::string name = Read(store, player == 2 ? key::P2Name : key::P1Name);
    if (name.empty() || !ValidName(name)) return DefaultPlayerName(player, Read(store, key::Language));
    return name;
}

const char* FontForText(std::string_view text, std::int32_t language) {
    const char* own = FontFor(language);
    if (language >= 2 && language <= 4) return own;  // the CJK fonts carry Latin too
    // A Han character is only noted, since kana or hangul may still follow and decide for "JP".
    // Their test has to come first in the loop, because the wide range after it also takes in the
    // kana.
    bool han = false;
    for (std::size_t i = 0; i < text.size();) {
        char32_t c = 0;
        // Malformed text ends the scan, and the characters seen so far decide the font.
        if (!NextCharacter(text, &i, &c)) break;
        if ((c >= 0x3040 && c <= 0x30FF) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0xAC00 && c <= 0xD7AF)) return "JP";
        if ((c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF)) han = true;
    }
    return han ? "CS" : own;
}

std::string WithoutLastCharacter(std::string_view text) {
    std::size_t end = text.size();
    if (end == 0) return "";
    // Back over continuation bytes to the character's first byte.
    do {
        // One byte always goes. With E7 8E A9 at the end, the loop passes A9 and 8E and stops at
        // E7, so all three are cut.
        --end;
    } while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0u) == 0x80u);
    return std::string(text.substr(0, end));
}

}  // namespace duelboard
