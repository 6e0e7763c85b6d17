// The layout's compact form (Layout::ToCompact, Layout::FromCompact), which
// the web build reads at start in place of the layout file: it gives back
// every part of every layout, names files as the program finds them, and
// refuses, with a message and without a crash, any input that is not an
// intact form of a layout that would pass the file's checks.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "layout_run.h"
#include "platform/compact_codec.h"
#include "platform/layout.h"

namespace duelboard {
namespace {

std::string MainLayoutPath() { return std::string(DUELBOARD_ASSET_DIR) + "/layout/Main01.json"; }

std::string CompactOf(const Layout& layout, const std::string& servedAs) {
    std::string bytes, error;
    EXPECT_TRUE(layout.ToCompact(servedAs, &bytes, &error)) << error;
    return bytes;
}

std::unique_ptr<Layout> ParsedOrFail(const std::string& text) {
    std::string error;
    std::unique_ptr<Layout> layout = Layout::Parse(text, "/t/small.json", &error);
    EXPECT_TRUE(layout) << error;
    return layout;
}

// The form is "DBLAYOUT", its version (one byte), the body's FNV-1a sum
// (eight bytes, low first) and the body. A changed body sealed again with
// its new sum stands for an input made with intent, not damaged on the way.
constexpr std::size_t kBodyAt = 8 + 1 + 8;

void Reseal(std::string* form) {
    std::uint64_t h = 14695981039346656037ull;
    for (std::size_t i = kBodyAt; i < form->size(); ++i) {
        h ^= static_cast<unsigned char>((*form)[i]);
        h *= 1099511628211ull;
    }
    for (std::size_t i = 0; i < 8; ++i) (*form)[9 + i] = static_cast<char>((h >> (8 * i)) & 0xFF);
}

// Floats are written short when whole or halves; every float and whole
// number must still come back bit for bit, and the shortest forms stay one byte.
TEST(CompactCodec, NumbersComeBackBitForBit) {
    const float floats[] = {0.0f,
                            -0.0f,
                            0.5f,
                            -0.5f,
                            1.0f,
                            -2.5f,
                            8388607.5f,
                            16777215.0f,
                            16777216.0f,
                            -16777216.0f,
                            1e30f,
                            3.14159f,
                            1.0f / 255,
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN(),
                            std::numeric_limits<float>::denorm_min()};
    const std::int32_t ints[] = {
        0, 1, -1, 63, -64, 64, std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min()};
    compact::Writer w;
    for (const float f : floats) w.Put(f);
    for (const std::int32_t i : ints) w.Put(i);
    compact::Reader r(w.Bytes());
    for (const float f : floats) {
        float back = 7;
        r.Get(back);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(f)) << f;
    }
    for (const std::int32_t i : ints) {
        std::int32_t back = 7;
        r.Get(back);
        EXPECT_EQ(back, i);
    }
    EXPECT_TRUE(r.ok());
    EXPECT_TRUE(r.AtEnd());
    for (const float f : {0.0f, 1.0f, 0.5f, -15.5f}) {
        compact::Writer one;
        one.Put(f);
        EXPECT_EQ(one.Bytes().size(), 1u) << f;
    }
}

TEST(LayoutCompact, ReadsBackEveryLayoutPartForPart) {
    const std::string tests = std::string(DUELBOARD_TEST_DIR) + "/layouts/";
    for (const std::string& path : {MainLayoutPath(), tests + "animation.json", tests + "backgrounds.json",
                                    tests + "drive.json", tests + "runtime.json", tests + "sdl_board.json"}) {
        SCOPED_TRACE(path);
        std::string error;
        const std::unique_ptr<Layout> layout = Layout::Load(path, &error);
        ASSERT_TRUE(layout) << error;
        const std::string form = CompactOf(*layout, path);
        const std::unique_ptr<Layout> back = Layout::FromCompact(form, path, &error);
        ASSERT_TRUE(back) << error;
        EXPECT_TRUE(back->SameAs(*layout));
        EXPECT_EQ(CompactOf(*back, path), form);
    }
    // The comparison itself sees a single changed value.
    const auto one = ParsedOrFail(R"({"screen": "S", "size": [10, 10], "objects": [{"path": "A", "angle": 1}]})");
    const auto other = ParsedOrFail(R"({"screen": "S", "size": [10, 10], "objects": [{"path": "A", "angle": 2}]})");
    EXPECT_FALSE(one->SameAs(*other));
}

TEST(LayoutCompact, NamesTheFilesAsTheProgramFindsThem) {
    std::string error;
    const std::unique_ptr<Layout> layout = Layout::Load(MainLayoutPath(), &error);
    ASSERT_TRUE(layout) << error;
    const std::unique_ptr<Layout> served =
        Layout::FromCompact(CompactOf(*layout, "/assets/layout/Main01.json"), "Main01.layout", &error);
    ASSERT_TRUE(served) << error;
    EXPECT_EQ(served->Path(), "/assets/layout/Main01.json");
    const std::string dir = std::string(DUELBOARD_ASSET_DIR) + "/layout/";
    int files = 0;
    for (const auto& [name, picture] : layout->Pictures()) {
        if (picture.file.empty()) continue;
        ASSERT_EQ(picture.file.rfind(dir, 0), 0u) << picture.file;
        EXPECT_EQ(served->Pictures().at(name).file, "/assets/layout/" + picture.file.substr(dir.size()));
        ++files;
    }
    for (const auto& [name, clip] : layout->Clips()) {
        ASSERT_EQ(clip.file.rfind(dir, 0), 0u) << clip.file;
        EXPECT_EQ(served->Clips().at(name).file, "/assets/layout/" + clip.file.substr(dir.size()));
        ++files;
    }
    EXPECT_GT(files, 10);
}

TEST(LayoutCompact, RefusesWhatIsNotAnIntactForm) {
    const auto layout = ParsedOrFail(R"({"screen": "S", "size": [10, 10], "fonts": {"F": {"family": "DejaVu Sans"}},
        "objects": [{"path": "A"}, {"path": "A/B", "label": {"text": "hi", "font": "F"}}]})");
    const std::string form = CompactOf(*layout, "/t/small.json");
    struct Case {
        const char* what;
        std::string bytes;
        const char* error;
    };
    std::string otherVersion = form, flipped = form;
    otherVersion[8] = static_cast<char>(form[8] + 1);  // the version follows the 8-byte mark
    flipped[form.size() / 2] = static_cast<char>(flipped[form.size() / 2] ^ 0x10);
    const Case cases[] = {
        {"nothing", "", "not a compact layout"},
        {"the layout's own text", R"({"screen": "S"})", "not a compact layout"},
        {"another version", otherVersion, "of another version"},
        {"a changed byte", flipped, "damaged or cut short"},
        {"a byte more", form + "x", "damaged or cut short"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Layout::FromCompact(c.bytes, "small.layout", &error)) << c.what;
        EXPECT_EQ(error.rfind("small.layout: ", 0), 0u) << c.what << ": " << error;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    }
    // Cut short anywhere, sealed again or not.
    for (std::size_t n = 0; n < form.size(); ++n) {
        std::string cut = form.substr(0, n), error;
        EXPECT_FALSE(Layout::FromCompact(cut, "small.layout", &error)) << n;
        EXPECT_FALSE(error.empty()) << n;
        if (n < kBodyAt) continue;
        Reseal(&cut);
        EXPECT_FALSE(Layout::FromCompact(cut, "small.layout", &error)) << n;
        EXPECT_FALSE(error.empty()) << n;
    }
}

// What a node names is checked again: a sealed form whose body names what
// the layout lacks is refused as the file would be.
TEST(LayoutCompact, ChecksWhatASealedFormNames) {
    // A text as the form holds it: its length (one byte here), then its bytes.
    const auto Counted = [](const std::string& text) { return static_cast<char>(text.size()) + text; };
    const auto layout = ParsedOrFail(R"({"screen": "S", "size": [10, 10], "fonts": {"F": {"family": "DejaVu Sans"}},
        "objects": [{"path": "Aa"}, {"path": "Aa/Bb", "label": {"text": "hi", "font": "F"}}]})");
    const std::string form = CompactOf(*layout, "/t/small.json");
    struct Case {
        std::string from, to;  // bytes of the body, length first
        const char* error;
    };
    const Case cases[] = {
        {Counted("Aa"), Counted("Cc"), "Aa/Bb: its parent \"Aa\" is not declared before it"},
        {Counted("Aa/Bb"), Counted("Zz/Bb"), "Zz/Bb: its parent \"Zz\" is not declared before it"},
        {Counted("hi") + Counted("F"), Counted("hi") + Counted("G"), "Aa/Bb: label: unknown font \"G\""},
    };
    for (const Case& c : cases) {
        std::string changed = form, error;
        const std::size_t at = changed.find(c.from, kBodyAt);
        ASSERT_NE(at, std::string::npos) << c.error;
        changed.replace(at, c.from.size(), c.to);
        Reseal(&changed);
        EXPECT_FALSE(Layout::FromCompact(changed, "small.layout", &error)) << c.error;
        EXPECT_EQ(error, "small.layout: " + std::string(c.error));
    }
}

// Any byte of the app's own layout changed and sealed again ends in an
// error or in a screen that starts and runs.
TEST(LayoutCompact, AChangedByteEndsInAnErrorOrARunningScreen) {
    std::string error;
    const std::unique_ptr<Layout> layout = Layout::Load(MainLayoutPath(), &error);
    ASSERT_TRUE(layout) << error;
    const std::string form = CompactOf(*layout, MainLayoutPath());
    int ran = 0;
    constexpr std::size_t kChanges = 48;
    for (std::size_t k = 0; k < kChanges; ++k) {
        std::string changed = form;
        const std::size_t at = kBodyAt + (form.size() - kBodyAt) * k / kChanges + k % 7;
        changed[at] = static_cast<char>(changed[at] ^ (k % 2 == 0 ? 0x01 : 0x80));
        Reseal(&changed);
        std::shared_ptr<const Layout> read = Layout::FromCompact(changed, "Main01.layout", &error);
        if (read && RunLayout(read, &error))
            ++ran;
        else
            EXPECT_FALSE(error.empty()) << at;
    }
    // Most single changes land in a text or a number and still run.
    EXPECT_GT(ran, 0);
}

}  // namespace
}  // namespace duelboard
