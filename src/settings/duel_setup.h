#pragma once
// The players and the start of every duel, as the settings hold them: the
// starting life points of "StartLP" and the names of "P1Name" and "P2Name".
// The duel board, the history and the setup screens all read them here.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/pref_store.h"

namespace duelboard {

inline constexpr std::int32_t kDefaultStartLP = 8000;
inline constexpr std::int32_t kLeastStartLP = 100;
inline constexpr std::int32_t kMostStartLP = 999999;
inline constexpr std::size_t kNameLength = 24;  // characters, not bytes

constexpr bool ValidStartLP(std::int64_t v) { return v >= kLeastStartLP && v <= kMostStartLP; }
// What every reset, restart and next duel starts both players at.
std::int32_t StartingLife(PrefStore& store);

// Number of characters in valid UTF-8; npos for text that is not.
std::size_t CharacterCount(std::string_view text);
// Whether a name may be kept: valid UTF-8, at most kNameLength characters,
// no control character (C0, DEL, C1) and no line or paragraph separator.
bool ValidName(std::string_view name);
// The name as the board shows it: the stored one, or the language's
// default for an empty or unusable one.
std::string PlayerName(PrefStore& store, int player);
const char* DefaultPlayerName(int player, std::int32_t language);
// The font a text that may hold a name is set in: the language's own, or,
// for Chinese, Japanese or Korean characters in an English interface, a CJK
// font ("JP" where there is kana or hangul, else "CS"), so that no name
// shows as empty boxes.
const char* FontForText(std::string_view text, std::int32_t language);
// The text without its last character (for a delete key).
std::string WithoutLastCharacter(std::string_view text);

}  // namespace duelboard
