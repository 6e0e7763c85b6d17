// Fonts found through fontconfig, and the faces that text in each script gets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hosts/sdl/font_book.h"
#include "hosts/sdl/font_lookup.h"
#include "languages/main_texts.h"
#include "platform/layout.h"
#include "sdl_fixture.h"
#include "settings/tool_texts.h"

namespace duelboard::sdl {
namespace {

bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(FontLookup, FindsTheInstalledFamilies) {
    const struct {
        const char* family;
        const char* style;
        const char* file;
    } cases[] = {
        {"DejaVu Sans", "", "DejaVuSans.ttf"},
        {"DejaVu Sans", "Bold", "DejaVuSans-Bold.ttf"},
        {"Liberation Serif", "", "LiberationSerif-Regular.ttf"},
        {"Noto Sans CJK JP", "", "NotoSansCJK-Regular.ttc"},
        {"noto sans cjk tc", "Bold", "NotoSansCJK-Bold.ttc"},
    };
    for (const auto& c : cases) {
        FontFile f;
        std::string error;
        ASSERT_TRUE(FindFont(c.family, c.style, &f, &error)) << error;
        EXPECT_TRUE(EndsWith(f.path, c.file)) << c.family << " " << c.style << ": " << f.path;
    }
    // One collection holds every CJK variant; each is a face of its own.
    FontFile jp, tc;
    std::string error;
    ASSERT_TRUE(FindFont("Noto Sans CJK JP", "", &jp, &error));
    ASSERT_TRUE(FindFont("Noto Sans CJK TC", "", &tc, &error));
    EXPECT_NE(jp.index, tc.index);
}

TEST(FontLookup, AMissingFamilyNamesItsPackage) {
    const struct {
        const char* family;
        const char* says;
    } cases[] = {
        {"DejaVu Sans Hyperwide", "fonts-dejavu-core"},
        {"Liberation Imaginary", "fonts-liberation2"},
        {"Noto Sans CJK XX", "fonts-noto-cjk"},
        {"Comic Papyrus", "install a Debian package"},
    };
    for (const auto& c : cases) {
        FontFile f;
        std::string error;
        EXPECT_FALSE(FindFont(c.family, "", &f, &error)) << c.family;
        EXPECT_NE(error.find(c.family), std::string::npos) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    FontBook book;
    std::string error;
    EXPECT_FALSE(book.Load({{"Title", {"Comic Papyrus", ""}}}, &error));
    EXPECT_NE(error.find("\"Title\""), std::string::npos) << error;
}

TEST(FontBook, GivesEachScriptAFaceThatHasItsGlyphs) {
    FontBook book;
    std::string error;
    ASSERT_TRUE(book.Load({{"UI", {"DejaVu Sans", "Bold"}}, {"TC", {"Noto Sans CJK TC", ""}}}, &error)) << error;
    const struct {
        const char* font;
        const char* text;
        const char* file;
    } cases[] = {
        {"UI", "Player 1: 8000", "DejaVuSans-Bold.ttf"},   {"UI", "Ångström – 8000 ×2", "DejaVuSans-Bold.ttf"},
        {"UI", "ライフポイント", "NotoSansCJK-Bold.ttc"},   // Japanese in a Latin face falls back
        {"UI", "決鬥 8000", "NotoSansCJK-Bold.ttc"},        // and keeps the face's weight
        {"", "生命值", "NotoSansCJK-Regular.ttc"},          // the default face falls back too
        {"TC", "Turn 3", "NotoSansCJK-Regular.ttc"},        // a CJK face sets Latin itself
        {"a family nobody has", "8000", "DejaVuSans.ttf"},  // unknown names get the default
    };
    for (const auto& c : cases) {
        const int face = book.FaceFor(c.font, c.text);
        ASSERT_GE(face, 0) << c.text;
        EXPECT_TRUE(EndsWith(book.File(face).path, c.file)) << c.text << ": " << book.File(face).path;
    }
}

// Each language's font must draw its own texts itself: a glyph it lacks
// would be set in whatever face fontconfig falls back to, in another
// script's letter forms.
TEST(FontBook, EachLanguageFontOfTheLayoutHasEveryGlyphOfItsTexts) {
    std::string error;
    const auto layout = Layout::Load(std::string(DUELBOARD_ASSET_DIR) + "/layout/Main01.json", &error);
    ASSERT_TRUE(layout) << error;
    FontBook book;
    ASSERT_TRUE(book.Load(layout->Fonts(), &error)) << error;
    const struct {
        const char* font;
        std::int32_t language;
    } cases[] = {{"UI", 0}, {"EN2", 1}, {"CT", 2}, {"CS", 3}, {"JP", 4}};
    for (const auto& c : cases) {
        const std::string family = layout->Fonts().at(c.font).family;
        std::vector<std::string> texts = {CalcPlaceholder(c.language)};
        for (std::size_t slot = 0; slot < kMainTextSlots; ++slot) texts.push_back(MainTextRow(slot).In(c.language));
        for (int phase = 1; phase <= 6; ++phase) texts.push_back(PhaseName(phase, c.language));
        for (const std::string& text : texts) {
            EXPECT_EQ(book.File(book.FaceFor(c.font, text)).family, family) << c.font << ": " << text;
        }
    }
}

TEST(Utf8, DecodesAndReplacesBrokenSequences) {
    const struct {
        std::string text;
        std::vector<std::uint32_t> codepoints;
    } cases[] = {
        {"A", {0x41}},
        {"\xc3\xa9", {0xE9}},
        {"\xe6\xb1\xba", {0x6C7A}},
        {"\xf0\x9f\x8e\xb2", {0x1F3B2}},
        {"\xe6\xb1", {0xFFFD, 0xFFFD}},  // cut short at the end
        {"\xe6"
         "A",
         {0xFFFD, 0x41}},  // cut short before a letter, which survives
        {"\xff"
         "B",
         {0xFFFD, 0x42}},
        {"\xed\xa0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},  // a lone surrogate half
    };
    for (const auto& c : cases) EXPECT_EQ(DecodeUtf8(c.text), c.codepoints) << c.text;
}

}  // namespace
}  // namespace duelboard::sdl
