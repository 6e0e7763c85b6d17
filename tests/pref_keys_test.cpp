/*
 * Compares the table of setting keys with a second list kept here by hand, so that a changed name
 * or type shows before users lose sight of their stored values. The first two tests hold table and
 * list against each other in both directions: table entries are looked up in the list, then listed
 * names in the table. The last test writes through the typed keys to a memory store and looks at
 * the result with the store's own calls, which ties a key's type to the space its value is kept
 * in.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "platform/pref_store.h"
#include "settings/pref_keys.h"

namespace duelboard {
namespace {

// The literals as they sit in users' store files, written out independently
// of the table so that a mistyped or retyped key shows up here.
const std::map<std::string_view, KeyType>& ExpectedKeys() {
    // Built once, on the first call. The views point at string literals, which last for the whole
    // run.
    static const std::map<std::string_view, KeyType> keys = [] {
        std::map<std::string_view, KeyType> out;
        for (std::string_view name :
             {"Language", "Sound",    "Sound2",   "Sound3",   "Sound4",   "Sound5",  "ScreenKeep", "AutoHide",
              "BGID",     "BG1FIRST", "BG2FIRST", "BG3FIRST", "BG4FIRST", "LPSize1", "LPSize2",    "LP1AliA",
              "LP2AliA",  "LP1AliB",  "LP2AliB",  "AD",       "First",    "Across",  "TimerWarn",  "StartLP"}) {
            out[name] = KeyType::Int;
        }
        for (std::string_view name : {"StartBG1X", "StartBG1Y", "StartBG2X", "StartBG2Y", "StartBG3X", "StartBG3Y",
                                      "StartBG3BX", "StartBG3BY", "StartBG1Z", "StartBG2Z", "StartBG3Z", "StartBG3BZ",
                                      "StartBG1R", "StartBG2R", "StartBG3R", "StartBG3BR"}) {
            out[name] = KeyType::Float;
        }
        for (std::string_view name : {"BG1PATH", "BG2PATH", "BG3PATH", "BG3BPATH", "P1Name", "P2Name"})
            out[name] = KeyType::String;
        return out;
    }();
    return keys;
}

TEST(PrefKeys, TableHoldsEachKeyOnceWithItsType) {
    std::map<KeyType, int> per_type;
    std::set<std::string_view> names;
    for (const KeyInfo& info : AllKeys()) {
        EXPECT_TRUE(names.insert(info.name).second) << "twice: " << info.name;
        EXPECT_FALSE(info.meaning.empty()) << info.name;
        ++per_type[info.type];
        auto expected = ExpectedKeys().find(info.name);
        // Stops here, before the next line would read through the end iterator.
        ASSERT_NE(expected, ExpectedKeys().end()) << "unknown key " << info.name;
        EXPECT_EQ(info.type, expected->second) << info.name;
    }
    // With no name twice and none unknown, 46 entries (24 + 16 + 6) mean that no expected key is
    // missing either.
    EXPECT_EQ(AllKeys().size(), 46u);
    EXPECT_EQ(per_type[KeyType::Int], 24);
    EXPECT_EQ(per_type[KeyType::Float], 16);
    EXPECT_EQ(per_type[KeyType::String], 6);
}

TEST(PrefKeys, FindKeyMatchesExactNamesOnly) {
    for (const auto& [name, type] : ExpectedKeys()) {
        const KeyInfo* info = FindKey(name);
        ASSERT_NE(info, nullptr) << name;
        EXPECT_EQ(info->name, name);
        EXPECT_EQ(info->type, type);
    }
    // Near misses: another case, a trailing space, a name cut short, and names that follow the
    // pattern of real keys.
    for (std::string_view wrong : {"", "language", "BG4PATH", "StartBG4X", "AD ", "Firs"}) {
        EXPECT_EQ(FindKey(wrong), nullptr) << '"' << wrong << '"';
    }
}

TEST(PrefKeys, TypedAccessUsesTheKeysOwnSpaceAndReadsAbsentAsZero) {
    auto store = MakeMemoryStore();
    EXPECT_EQ(Read(*store, key::AD), 0);
    EXPECT_EQ(Read(*store, key::StartBG3BZ), 0.0f);
    EXPECT_EQ(Read(*store, key::BG3BPATH), "");

    Write(*store, key::BG4FIRST, 1);
    Write(*store, key::StartBG3BX, 960.5f);
    Write(*store, key::BG3BPATH, "/pictures/dual.png");
    EXPECT_EQ(store->GetInt("BG4FIRST", -1), 1);
    EXPECT_EQ(store->GetFloat("StartBG3BX", -1), 960.5f);
    EXPECT_EQ(store->GetString("BG3BPATH"), "/pictures/dual.png");
    // The key was written as an int, so the float space still gives the caller's -1.
    EXPECT_EQ(store->GetFloat("BG4FIRST", -1), -1);
    EXPECT_EQ(Read(*store, key::BG4FIRST), 1);
    EXPECT_EQ(Read(*store, key::StartBG3BX), 960.5f);
    EXPECT_EQ(Read(*store, key::BG3BPATH), "/pictures/dual.png");
}

}  // namespace
}  // namespace duelboard
