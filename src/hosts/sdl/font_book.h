#pragma once
// The layout's fonts as open SDL_ttf faces: each layout font name resolves to
// its installed face, plus the fallback faces that text in other scripts
// (Chinese, Japanese) needed so far.
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "hosts/sdl/font_lookup.h"
#include "platform/layout.h"

namespace duelboard::sdl {

// Codepoints of UTF-8 text; a broken sequence gives U+FFFD.
std::vector<std::uint32_t> DecodeUtf8(const std::string& text);

class FontBook {
public:
    FontBook() = default;
    ~FontBook();
    FontBook(const FontBook&) = delete;
    FontBook& operator=(const FontBook&) = delete;

    // Finds every font of the layout and opens the default one; the others
    // open when first used. False with *error naming the font and the Debian
    // package that provides it. Needs TTF_Init.
    bool Load(const std::map<std::string, FontSpec>& fonts, std::string* error);

    // The face for text set in the layout font `name` (empty or unknown: the
    // default family), chosen so that it has every glyph of `text` if any
    // installed face does. Returns a face id for Face(); -1 if none opened.
    int FaceFor(const std::string& name, const std::string& text);
    // The face at `pixels` size; null for a bad id. Each size is a font of
    // its own, so moving between sizes keeps every size's glyphs; the one
    // returned stays valid until the next call.
    TTF_Font* Face(int id, int pixels);
    // The size every face is first opened at; text measured at it tells
    // roughly how it measures at any other.
    static constexpr int kOpenSize = 32;
    const FontFile& File(int id) const { return faces_[static_cast<std::size_t>(id)].file; }

private:
    struct OpenFace {
        FontFile file;
        TTF_Font* font = nullptr;  // at kOpenSize, once opened
        bool failed = false;       // the file did not open; not tried again
    };
    struct Sized {
        TTF_Font* font = nullptr;
        std::uint64_t lastUse = 0;
    };
    struct Family {
        FontSpec font;           // what the layout asked for
        std::vector<int> faces;  // the family's own face first, then fallbacks
    };
    // The face's id, the file not yet opened.
    int Add(const FontFile& file);
    // The face at kOpenSize, opened now if need be; null when it cannot be.
    TTF_Font* Opened(int id, std::string* error);
    bool Covers(int face, const std::vector<std::uint32_t>& codepoints);
    Family* FamilyOf(const std::string& name);

    std::map<std::string, Family> families_;
    Family default_;
    std::vector<OpenFace> faces_;
    std::map<std::pair<int, int>, Sized> sized_;  // (face, pixels) besides kOpenSize
    std::uint64_t uses_ = 0;
};

}  // namespace duelboard::sdl
