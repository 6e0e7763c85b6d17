/*
 * Turns a layout font name and a text into an open SDL_ttf font. FaceFor picks a face id whose
 * glyphs cover the text, and Face gives that id's font at a pixel size. Ids are indices into
 * faces_, which only grows, so an id stays good for the life of the book. Files open on first need
 * through Opened, and sizes other than kOpenSize live in a bounded map. The book must be destroyed
 * before TTF_Quit, since its destructor closes fonts.
 */
#include "hosts/sdl/font_book.h"

namespace duelboard::sdl {

namespace {
// Sizes kept open besides each face's first; a screen uses a few dozen.
constexpr std::size_t kMaxSized = 64;
}  // namespace

// The lead byte tells how many bytes follow and gives the top bits; each following byte adds six.
// E2 82 AC starts as 2, becomes 0x82 and ends as 0x20AC, the euro sign.
std::vector<std::uint32_t> DecodeUtf8(const std::string& text) {
    std::vector<std::uint32_t> out;
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned char c = s[i];
        int extra = 0;
        std::uint32_t cp = 0;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1Fu;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0Fu;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07u;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The last byte needed must lie within the text, so a sequence cut off at the end is never
        // read past it.
        bool ok = i + static_cast<std::size_t>(extra) < n;
        for (int k = 1; ok && k <= extra; ++k) {
            const unsigned char d = s[i + static_cast<std::size_t>(k)];
            ok = (d & 0xC0) == 0x80;
            cp = (cp << 6) | (d & 0x3Fu);
        }
        if (!ok || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            // Only one byte is skipped, so a good character after a broken lead survives: C3 41
            // gives U+FFFD and then A.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

FontBook::~FontBook() {
    for (auto& [key, s] : sized_) TTF_CloseFont(s.font);
    for (OpenFace& f : faces_) {
        if (f.font != nullptr) TTF_CloseFont(f.font);
    }
}

int FontBook::Add(const FontFile& file) {
    // Names that resolve to the same file and index share one id, so that face is opened only once
    // at kOpenSize.
    for (std::size_t i = 0; i < faces_.size(); ++i) {
        if (faces_[i].file == file) return static_cast<int>(i);
    }
    faces_.push_back({file, nullptr, false});
    return static_cast<int>(faces_.size() - 1);
}

TTF_Font* FontBook::Opened(int id, std::string* error) {
    OpenFace& f = faces_[static_cast<std::size_t>(id)];
    // A failed opening is remembered, so *error is written only by the call that tried; later
    // calls just return null.
    if (f.font == nullptr && !f.failed) {
        f.font = TTF_OpenFontIndex(f.file.path.c_str(), kOpenSize, f.file.index);
        f.failed = f.font == nullptr;
        if (f.failed && error != nullptr) *error = "cannot open the font file " + f.file.path + ": " + TTF_GetError();
    }
    return f.font;
}

bool FontBook::Load(const std::map<std::string, FontSpec>& fonts, std::string* error) {
    auto resolve = [&](const FontSpec& font, Family* into, const std::string& what) {
        FontFile file;
        std::string why;
        if (!FindFont(font.family, font.style, &file, &why)) {
            *error = what + ": " + why;
            return false;
        }
        const int id = Add(file);
        // Only the default face opens now; the others open when text first
        // asks for them, so an English board never reads a CJK face.
        if (into == &default_ && Opened(id, &why) == nullptr) {
            *error = what + ": " + why;
            return false;
        }
        into->font = font;
        into->faces = {id};
        return true;
    };
    // The default comes first because FamilyOf falls back on its faces for names it cannot find.
    if (!resolve({kDefaultFamily, ""}, &default_, "the default font")) return false;
    for (const auto& [name, font] : fonts) {
        if (!resolve(font, &families_[name], "font \"" + name + "\"")) return false;
    }
    return true;
}

TTF_Font* FontBook::Face(int id, int pixels) {
    if (id < 0 || static_cast<std::size_t>(id) >= faces_.size()) return nullptr;
    if (Opened(id, nullptr) == nullptr) return nullptr;
    const OpenFace& f = faces_[static_cast<std::size_t>(id)];
    if (pixels < 1) pixels = 1;
    if (pixels == kOpenSize) return f.font;
    auto it = sized_.find({id, pixels});
    if (it == sized_.end()) {
        // Making room before the insertion keeps the map at 64 entries or fewer. The entry with
        // the smallest stamp is closed, which is why a font returned earlier may not be held
        // across calls.
        if (sized_.size() >= kMaxSized) {
            auto oldest = sized_.begin();
            for (auto s = sized_.begin(); s != sized_.end(); ++s) {
                if (s->second.lastUse < oldest->second.lastUse) oldest = s;
            }
            TTF_CloseFont(oldest->second.font);
            sized_.erase(oldest);
        }
        TTF_Font* font = TTF_OpenFontIndex(f.file.path.c_str(), pixels, f.file.index);
        if (font == nullptr) return nullptr;
        it = sized_.emplace(std::make_pair(id, pixels), Sized{font, 0}).first;
    }
    // The counter rises with each use, so a larger stamp means a more recent one; a new entry gets
    // its first real stamp here.
    it->second.lastUse = ++uses_;
    return it->second.font;
}

// Asked of the font at kOpenSize, as the glyphs a face has do not depend on its size. An empty
// list counts as covered if the face opens.
bool FontBook::Covers(int face, const std::vector<std::uint32_t>& codepoints) {
    TTF_Font* font = Opened(face, nullptr);
    if (font == nullptr) return false;
    for (std::uint32_t c : codepoints) {
        if (TTF_GlyphIsProvided32(font, c) == 0) return false;
    }
    return true;
}

FontBook::Family* FontBook::FamilyOf(const std::string& name) {
    auto it = families_.find(name);
    if (it != families_.end()) return &it->second;
    if (name.empty()) return &default_;
    // A font the layout does not list (set by a behaviour at run time, say)
    // is taken as a family name; failing that, the default stands in.
    Family f;
    FontFile file;
    std::string why;
    const int id = FindFont(name, "", &file, &why) ? Add(file) : -1;
    f.font = id >= 0 ? FontSpec{name, ""} : default_.font;
    f.faces = id >= 0 ? std::vector<int>{id} : default_.faces;
    // The outcome is stored even when the default stood in, so each unknown name is looked up
    // once. Map entries do not move, so the pointer stays valid as more names are added.
    return &families_.emplace(name, std::move(f)).first->second;
}

int FontBook::FaceFor(const std::string& name, const std::string& text) {
    Family* family = FamilyOf(name);
    if (family->faces.empty()) return -1;
    const int primary = family->faces.front();
    std::vector<std::uint32_t> wanted;
    for (std::uint32_t c : DecodeUtf8(text)) {
        // Control characters and U+FFFD are left out; a line break in the text would otherwise
        // send it looking for another face.
        if (c >= 0x20 && c != 0x7F && c != 0xFFFD) wanted.push_back(c);
    }
    if (Covers(primary, wanted)) return primary;
    for (std::size_t i = 1; i < family->faces.size(); ++i) {
        if (Covers(family->faces[i], wanted)) return family->faces[i];
    }
    FontFile file;
    // With no covering face the family's own is used, so the text still draws, if with missing
    // glyphs.
    if (!FindFontCovering(family->font.family, family->font.style, wanted, &file)) return primary;
    const int id = Add(file);
    if (Opened(id, nullptr) == nullptr) return primary;
    // Remembered as a fallback, so the next text in this script is settled by the loop above
    // without a fontconfig search.
    family->faces.push_back(id);
    return id;
}

}  // namespace duelboard::sdl
