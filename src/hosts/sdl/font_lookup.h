#pragma once
// Font files found through fontconfig: a family and style to a file (and the
// face inside a collection such as the Noto CJK .ttc files).
#include <cstdint>
#include <string>
#include <vector>

namespace duelboard::sdl {

struct FontFile {
    std::string path;
    int index = 0;       // face inside a font collection
    std::string family;  // the family fontconfig actually matched
    bool operator==(const FontFile& o) const { return path == o.path && index == o.index; }
};

// The family every label without a font of its own is drawn with.
inline constexpr const char* kDefaultFamily = "DejaVu Sans";

// The installed face of exactly this family, style as close as there is.
// False with *error naming the Debian package to install when the family is
// not on the system.
bool FindFont(const std::string& family, const std::string& style, FontFile* out, std::string* error);

// The face closest to the family and style that has glyphs for every one of
// `codepoints` (fontconfig's fallback order, e.g. Noto Sans CJK for Japanese
// text in a Latin face). False when nothing installed covers them all.
bool FindFontCovering(const std::string& family, const std::string& style, const std::vector<std::uint32_t>& codepoints,
                      FontFile* out);

// Lets go of fontconfig's caches; call once at exit, after every lookup.
void CloseFontLookup();

// Calls CloseFontLookup when it goes out of scope.
struct FontLookupSession {
    FontLookupSession() = default;
    ~FontLookupSession() { CloseFontLookup(); }
    FontLookupSession(const FontLookupSession&) = delete;
    FontLookupSession& operator=(const FontLookupSession&) = delete;
};

// The Debian package that ships a family, or empty when it is not one of ours.
std::string PackageForFamily(const std::string& family);

}  // namespace duelboard::sdl
