/*
 * Keeps the compile-time table that pairs every preference key with its value type and a sentence
 * on its meaning, and answers look-ups in it. The typed constants of the header pass through one
 * Info overload for each key type, so the C++ type of a constant alone decides the KeyType
 * recorded for it. AllKeys hands out the whole table and FindKey searches it by name. Nothing here
 * touches the stored values, and the table is constant, so calls need no particular order.
 */
#include "settings/pref_keys.h"

#include <array>

namespace duelboard {
namespace {

// Built from the constants, so the table cannot name a key differently or
// give it another type than the code that reads and writes it.
constexpr KeyInfo Info(IntKey k, std::string_view meaning) { return {k.name, KeyType::Int, meaning}; }
// Overload choice does the type tagging: key::StartBG1X is a FloatKey, so it lands here and gets
// KeyType::Float. The three key structs do not convert to one another, so no key can reach the
// wrong overload.
constexpr KeyInfo Info(FloatKey k, std::string_view meaning) { return {k.name, KeyType::Float, meaning}; }
constexpr KeyInfo Info(StringKey k, std::string_view meaning) { return {k.name, KeyType::String, meaning}; }

// The array's size is deduced from the list, so a new entry needs no count to be changed. A
// constant added to the header still needs its own line here: without one it reads and writes
// normally, but AllKeys and FindKey do not know it. Keep the header's order, which AllKeys
// promises to its callers.
constexpr std::array kKeys{
    Info(key::Language, "interface language: 0 EN, 1 EN2 (second English font), 2 CT, 3 CS, 4 JP"),
    Info(key::Sound, "touch sound: 0 on, 1 off"),
    Info(key::Sound2, "life-point sound: 0 on, 1 off"),
    Info(key::Sound3, "coin and dice sounds: 0 on, 1 off"),
    Info(key::Sound4, "counter sound: 0 on, 1 off"),
    Info(key::Sound5, "match sound: 0 on, 1 off"),
    Info(key::ScreenKeep, "0 the screen stays on while the app runs, 1 the device's sleep setting applies"),
    Info(key::AutoHide, "auto-hide delay: 0 off, 1..5 after 10, 15, 30, 45, 60 seconds"),

    Info(key::BGID,
         "chosen background: 0 Default, 1 Black, 2 Retro, 3 Space, 4 Steel, 5 Icon, 6..9 gallery slots 1, 2, 3, 3B"),
    Info(key::BG1FIRST, "1 when a gallery picture has been chosen for slot 1"),
    Info(key::BG2FIRST, "1 when a gallery picture has been chosen for slot 2"),
    Info(key::BG3FIRST, "1 when a gallery picture has been chosen for slot 3 (player 1's half of the dual picture)"),
    Info(key::BG4FIRST, "1 when a gallery picture has been chosen for slot 3B (player 2's half of the dual picture)"),
    Info(key::BG1PATH, "file path of the gallery picture of slot 1"),
    Info(key::BG2PATH, "file path of the gallery picture of slot 2"),
    Info(key::BG3PATH, "file path of the gallery picture of slot 3"),
    Info(key::BG3BPATH, "file path of the gallery picture of slot 3B"),
    Info(key::StartBG1X, "x of slot 1's picture in screen pixels (X and Y both 0: never placed)"),
    Info(key::StartBG1Y, "y of slot 1's picture in screen pixels"),
    Info(key::StartBG2X, "x of slot 2's picture in screen pixels (X and Y both 0: never placed)"),
    Info(key::StartBG2Y, "y of slot 2's picture in screen pixels"),
    Info(key::StartBG3X, "x of slot 3's picture in screen pixels (X and Y both 0: never placed)"),
    Info(key::StartBG3Y, "y of slot 3's picture in screen pixels"),
    Info(key::StartBG3BX, "x of slot 3B's picture in screen pixels (X and Y both 0: never placed)"),
    Info(key::StartBG3BY, "y of slot 3B's picture in screen pixels"),
    Info(key::StartBG1Z, "zoom factor of slot 1's picture; below 0.04 means none set"),
    Info(key::StartBG2Z, "zoom factor of slot 2's picture; below 0.04 means none set"),
    Info(key::StartBG3Z, "zoom factor of slot 3's picture; below 0.04 means none set"),
    Info(key::StartBG3BZ, "zoom factor of slot 3B's picture; below 0.04 means none set"),
    Info(key::StartBG1R, "rotation of slot 1's picture in degrees"),
    Info(key::StartBG2R, "rotation of slot 2's picture in degrees"),
    Info(key::StartBG3R, "rotation of slot 3's picture in degrees"),
    Info(key::StartBG3BR, "rotation of slot 3B's picture in degrees"),

    Info(key::LPSize1, "largest text size of player 1's life points: 0 250, 1 150, 2 200"),
    Info(key::LPSize2, "largest text size of player 2's life points: 0 250, 1 150, 2 200"),
    Info(key::LP1AliA, "horizontal alignment of player 1's life points: 0 centre, 1 left, other right"),
    Info(key::LP2AliA, "horizontal alignment of player 2's life points: 0 centre, 1 left, other right"),
    Info(key::LP1AliB, "vertical alignment of player 1's life points: 0 middle, 1 upper, other lower"),
    Info(key::LP2AliB, "vertical alignment of player 2's life points: 0 middle, 1 upper, other lower"),

    Info(key::Across, "player 2's half of the board turned to face across the table: 0 off, 1 on"),
    Info(key::TimerWarn, "match clock warnings at 5:00, 1:00 and time over: 0 on, 1 off"),

    Info(key::P1Name, "player 1's name, up to 24 characters; empty: the language's default name"),
    Info(key::P2Name, "player 2's name, up to 24 characters; empty: the language's default name"),
    Info(key::StartLP, "life points every duel starts at: 100..999999; any other value (0 when absent) 8000"),

    Info(key::AD, "ad-free rounds left; at or below 0 none"),
    Info(key::First, "1 once the first-run panel has been acknowledged"),
};

}  // namespace

// The span points into the table itself, which has static storage, so it copies nothing and stays
// valid for the whole run.
std::span<const KeyInfo> AllKeys() { return kKeys; }

const KeyInfo* FindKey(std::string_view name) {
    // By reference, because the address of the entry is returned: a copy would be gone as soon as
    // the loop moved on.
    for (const KeyInfo& info : kKeys) {
        // The comparison covers length as well as characters, so "Sound" finds its own entry and
        // not that of "Sound2", while "sound" or an empty name finds none.
        if (info.name == name) return &info;
    }
    return nullptr;
}

}  // namespace duelboard
