/*
 * Asks fontconfig for font files and checks its answers, because its nearest match need not be
 * what was asked for. Both searches build a pattern with Pattern and run it through Match.
 * FindFont then accepts the result only if the family name agrees, FindFontCovering only if every
 * wanted character is there. Each pattern and character set created here is released before the
 * function returns.
 */
#include "hosts/sdl/font_lookup.h"

#include <fontconfig/fontconfig.h>

#include <cctype>

namespace duelboard::sdl {

namespace {

std::string Lower(std::string s) {
    // The cast matters: std::tolower is undefined for negative values, which a plain char can hold
    // for bytes above 0x7F.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

FcPattern* Pattern(const std::string& family, const std::string& style) {
    FcPattern* p = FcPatternCreate();
    FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    // An empty style is left out of the pattern, so that it does not take part in the match.
    if (!style.empty()) FcPatternAddString(p, FC_STYLE, reinterpret_cast<const FcChar8*>(style.c_str()));
    // Scalable faces are preferred because FontBook opens the same file at many pixel sizes.
    FcPatternAddBool(p, FC_SCALABLE, FcTrue);
    return p;
}

// Runs the match; fills *out and returns the matched pattern (caller frees).
FcPattern* Match(FcPattern* p, FontFile* out) {
    if (FcInit() == FcFalse) return nullptr;
    // FcFontMatch expects both substitutions to have run on the pattern: first the configuration's
    // rules, then defaults for what is still unset.
    FcConfigSubstitute(nullptr, p, FcMatchPattern);
    FcDefaultSubstitute(p);
    FcResult result = FcResultNoMatch;
    FcPattern* m = FcFontMatch(nullptr, p, &result);
    if (m == nullptr) return nullptr;
    FcChar8* file = nullptr;
    if (FcPatternGetString(m, FC_FILE, 0, &file) != FcResultMatch || file == nullptr) {
        FcPatternDestroy(m);
        return nullptr;
    }
    int index = 0;
    if (FcPatternGetInteger(m, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
    FcChar8* fam = nullptr;
    // The strings belong to m, so they are copied into *out here and remain usable after the
    // caller frees the pattern.
    out->path = reinterpret_cast<const char*>(file);
    out->index = index;
    out->family = FcPatternGetString(m, FC_FAMILY, 0, &fam) == FcResultMatch && fam != nullptr
                      ? reinterpret_cast<const char*>(fam)
                      : std::string();
    return m;
}

// fontconfig always answers with something; the family is only there when
// one of the match's family names is the one asked for.
bool HasFamily(FcPattern* m, const std::string& family) {
    const std::string want = Lower(family);
    FcChar8* fam = nullptr;
    // A font may carry several family names, for example in different languages, so each is
    // compared, ignoring ASCII case.
    for (int n = 0; FcPatternGetString(m, FC_FAMILY, n, &fam) == FcResultMatch; ++n) {
        if (fam != nullptr && Lower(reinterpret_cast<const char*>(fam)) == want) return true;
    }
    return false;
}

}  // namespace

void CloseFontLookup() { FcFini(); }

std::string PackageForFamily(const std::string& family) {
    // Prefixes are compared in lower case, so "DejaVu Sans Mono" also gives fonts-dejavu-core.
    const std::string f = Lower(family);
    if (StartsWith(f, "dejavu")) return "fonts-dejavu-core";
    if (StartsWith(f, "liberation")) return "fonts-liberation2";
    if (StartsWith(f, "noto sans cjk") || StartsWith(f, "noto serif cjk") || StartsWith(f, "noto sans mono cjk")) {
        return "fonts-noto-cjk";
    }
    return {};
}

bool FindFont(const std::string& family, const std::string& style, FontFile* out, std::string* error) {
    FcPattern* p = Pattern(family, style);
    FontFile found;
    FcPattern* m = Match(p, &found);
    // The match is a pattern of its own, so the request can go at once; m is needed until
    // HasFamily has read its names.
    FcPatternDestroy(p);
    const bool ok = m != nullptr && HasFamily(m, family);
    if (m != nullptr) FcPatternDestroy(m);
    if (!ok) {
        const std::string package = PackageForFamily(family);
        *error = "the font \"" + family + "\" is not installed; " +
                 (package.empty() ? std::string("install a Debian package that provides it")
                                  : "install the Debian package " + package);
        return false;
    }
    // Keeps the caller's spelling of the family in place of fontconfig's.
    found.family = family;
    *out = found;
    return true;
}

bool FindFontCovering(const std::string& family, const std::string& style, const std::vector<std::uint32_t>& codepoints,
                      FontFile* out) {
    // With nothing to cover any face would pass the subset test, so an empty list is refused.
    if (codepoints.empty()) return false;
    FcPattern* p = Pattern(family, style);
    FcCharSet* wanted = FcCharSetCreate();
    for (std::uint32_t c : codepoints) FcCharSetAddChar(wanted, c);
    // The character set ranks above the family in fontconfig's match, so the
    // answer is the nearest face that can actually draw the text.
    FcPatternAddCharSet(p, FC_CHARSET, wanted);
    FontFile found;
    FcPattern* m = Match(p, &found);
    FcPatternDestroy(p);
    bool covers = false;
    if (m != nullptr) {
        FcCharSet* has = nullptr;
        // The match is only the closest face and may still lack some characters, so its set is
        // tested against the wanted one. The set belongs to m, which is why the test comes before
        // m is destroyed.
        covers = FcPatternGetCharSet(m, FC_CHARSET, 0, &has) == FcResultMatch && has != nullptr &&
                 FcCharSetIsSubset(wanted, has) == FcTrue;
        FcPatternDestroy(m);
    }
    FcCharSetDestroy(wanted);
    // *out is written only on success, so a caller's earlier value survives a failed search.
    if (covers) *out = found;
    return covers;
}

}  // namespace duelboard::sdl
