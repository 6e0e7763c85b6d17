#pragma once
// Every key the app keeps in the preference store, as typed constants, so that
// a key can only be read and written in the space it belongs to. The literals
// are what sits in users' store files: renaming one loses that setting.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/pref_store.h"

namespace duelboard {

struct IntKey {
    std::string_view name;
};
struct FloatKey {
    std::string_view name;
};
struct StringKey {
    std::string_view name;
};

enum class KeyType { Int, Float, String };

struct KeyInfo {
    std::string_view name;
    KeyType type;
    std::string_view meaning;
};

namespace key {

// Interface, sounds, screen and auto-hide.
inline constexpr IntKey Language{"Language"};
inline constexpr IntKey Sound{"Sound"};
inline constexpr IntKey Sound2{"Sound2"};
inline constexpr IntKey Sound3{"Sound3"};
inline constexpr IntKey Sound4{"Sound4"};
inline constexpr IntKey Sound5{"Sound5"};
inline constexpr IntKey ScreenKeep{"ScreenKeep"};
inline constexpr IntKey AutoHide{"AutoHide"};

// Backgrounds. "BG4FIRST" is the flag of the slot whose path is "BG3BPATH".
inline constexpr IntKey BGID{"BGID"};
inline constexpr IntKey BG1FIRST{"BG1FIRST"};
inline constexpr IntKey BG2FIRST{"BG2FIRST"};
inline constexpr IntKey BG3FIRST{"BG3FIRST"};
inline constexpr IntKey BG4FIRST{"BG4FIRST"};
inline constexpr StringKey BG1PATH{"BG1PATH"};
inline constexpr StringKey BG2PATH{"BG2PATH"};
inline constexpr StringKey BG3PATH{"BG3PATH"};
inline constexpr StringKey BG3BPATH{"BG3BPATH"};
inline constexpr FloatKey StartBG1X{"StartBG1X"};
inline constexpr FloatKey StartBG1Y{"StartBG1Y"};
inline constexpr FloatKey StartBG2X{"StartBG2X"};
inline constexpr FloatKey StartBG2Y{"StartBG2Y"};
inline constexpr FloatKey StartBG3X{"StartBG3X"};
inline constexpr FloatKey StartBG3Y{"StartBG3Y"};
inline constexpr FloatKey StartBG3BX{"StartBG3BX"};
inline constexpr FloatKey StartBG3BY{"StartBG3BY"};
inline constexpr FloatKey StartBG1Z{"StartBG1Z"};
inline constexpr FloatKey StartBG2Z{"StartBG2Z"};
inline constexpr FloatKey StartBG3Z{"StartBG3Z"};
inline constexpr FloatKey StartBG3BZ{"StartBG3BZ"};
inline constexpr FloatKey StartBG1R{"StartBG1R"};
inline constexpr FloatKey StartBG2R{"StartBG2R"};
inline constexpr FloatKey StartBG3R{"StartBG3R"};
inline constexpr FloatKey StartBG3BR{"StartBG3BR"};

// Life-point display.
inline constexpr IntKey LPSize1{"LPSize1"};
inline constexpr IntKey LPSize2{"LPSize2"};
inline constexpr IntKey LP1AliA{"LP1AliA"};
inline constexpr IntKey LP2AliA{"LP2AliA"};
inline constexpr IntKey LP1AliB{"LP1AliB"};
inline constexpr IntKey LP2AliB{"LP2AliB"};

// The duel board's own switches.
inline constexpr IntKey Across{"Across"};
inline constexpr IntKey TimerWarn{"TimerWarn"};

// The players and the start of every duel.
inline constexpr StringKey P1Name{"P1Name"};
inline constexpr StringKey P2Name{"P2Name"};
inline constexpr IntKey StartLP{"StartLP"};

// Ads.
inline constexpr IntKey AD{"AD"};
inline constexpr IntKey First{"First"};

}  // namespace key

// The app never tells an absent key from a stored 0, so every read passes 0.
inline std::int32_t Read(PrefStore& store, IntKey k) { return store.GetInt(k.name, 0); }
inline float Read(PrefStore& store, FloatKey k) { return store.GetFloat(k.name, 0.0f); }
inline std::string Read(PrefStore& store, StringKey k) { return store.GetString(k.name); }

inline void Write(PrefStore& store, IntKey k, std::int32_t value) { store.SetInt(k.name, value); }
inline void Write(PrefStore& store, FloatKey k, float value) { store.SetFloat(k.name, value); }
inline void Write(PrefStore& store, StringKey k, std::string_view value) { store.SetString(k.name, value); }

// All keys with their types and meanings, in the order of the constants above.
std::span<const KeyInfo> AllKeys();
// The key with exactly this name (keys are case-sensitive), or nullptr.
const KeyInfo* FindKey(std::string_view name);

}  // namespace duelboard
