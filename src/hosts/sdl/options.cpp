/*
 * Turns the command-line words into an Options value. ParseOptions walks them once, taking flags
 * alone and other options together with the next word, and hands --size and --after to the two
 * strict number parsers. Results gather in a local copy that reaches *out only on success. Options
 * not given stay empty or 0.
 */
#include "hosts/sdl/options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace duelboard::sdl {

namespace {

// Sizes beyond this are surely a typo, and an off-screen surface that large
// would not fit in memory anyway.
constexpr long kMaxSide = 16384;

// Takes digits, a small x and digits: "1920x1080" splits at 4 into 1920 and 1080, while "x600",
// "800x" and "1x2x3" are refused. *w and *h change only on success.
bool ParseSize(const std::string& text, int* w, int* h) {
    const auto x = text.find('x');
    if (x == std::string::npos || x == 0 || x + 1 == text.size()) return false;
    const std::string ws = text.substr(0, x), hs = text.substr(x + 1);
    for (const std::string* s : {&ws, &hs}) {
        // Six digits at most keep strtol from overflowing: 999999 fits in a long and is then
        // refused by the range test.
        if (s->size() > 6) return false;
        for (char c : *s) {
            if (c < '0' || c > '9') return false;
        }
    }
    const long wl = std::strtol(ws.c_str(), nullptr, 10), hl = std::strtol(hs.c_str(), nullptr, 10);
    if (wl < 1 || hl < 1 || wl > kMaxSide || hl > kMaxSide) return false;
    *w = static_cast<int>(wl);
    *h = static_cast<int>(hl);
    return true;
}

bool ParseSeconds(const std::string& text, float* out) {
    if (text.empty()) return false;
    char* end = nullptr;
    // strtod leaves errno alone on success, so an old error must be cleared first. The whole text
    // has to be used up: "1.5s" stops at the s and is refused, and "nan" parses but fails
    // isfinite.
    errno = 0;
    const double v = std::strtod(text.c_str(), &end);
    // An hour of frames is already far more than a screenshot needs.
    if (errno != 0 || end == nullptr || *end != '\0' || !std::isfinite(v) || v < 0 || v > 3600) return false;
    *out = static_cast<float>(v);
    return true;
}

}  // namespace

bool ParseOptions(const std::vector<std::string>& args, Options* out, std::string* error) {
    Options o;
    // Needed because "--after 0" leaves o.after at its default, so the value alone cannot show
    // that the option was given.
    bool haveAfter = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            o.help = true;
            continue;
        }
        if (a == "--version") {
            o.version = true;
            continue;
        }
        if (a == "--ads-fail") {
            o.adsFail = true;
            continue;
        }
        // Points at the field a text option fills; when it stays null, a value can only belong to
        // --after or --size.
        std::string* text = nullptr;
        if (a == "--store") text = &o.store;
        if (a == "--layout") text = &o.layout;
        if (a == "--script") text = &o.script;
        if (a == "--screenshot") text = &o.screenshot;
        if (a == "--gallery") text = &o.gallery;
        const bool takesValue = text != nullptr || a == "--after" || a == "--size";
        if (!takesValue) {
            *error = "unknown option \"" + a + "\" (see --help)";
            return false;
        }
        // An empty value is refused because an empty string in Options means the option was not
        // given.
        if (i + 1 == args.size() || args[i + 1].empty()) {
            *error = a + " needs a value";
            return false;
        }
        // Steps past the value, which is taken even if it starts with dashes: "--store --help"
        // names a store called --help. A repeated option keeps its last value.
        const std::string& value = args[++i];
        if (text != nullptr) {
            *text = value;
        } else if (a == "--after") {
            if (!ParseSeconds(value, &o.after)) {
                *error = "--after takes seconds from 0 to 3600, not \"" + value + "\"";
                return false;
            }
            haveAfter = true;
        } else if (!ParseSize(value, &o.width, &o.height)) {
            *error = "--size takes WIDTHxHEIGHT in pixels (1 to 16384), not \"" + value + "\"";
            return false;
        }
    }
    // Checked after the loop so the two options may come in either order.
    if (haveAfter && o.screenshot.empty()) {
        *error = "--after only goes with --screenshot";
        return false;
    }
    *out = o;
    return true;
}

// Returns a string literal, so the caller must not free it.
const char* Usage() {
    return "usage: duelboard [options]\n"
           "  --store FILE        the preference store (default: prefs.sqlite in the per-user folder)\n"
           "  --layout FILE       the screen layout (default: the app's own main screen)\n"
           "  --script FILE       run automation commands after start-up; queries print to stdout\n"
           "  --screenshot FILE   draw off-screen, write a PNG and exit (no window, no display)\n"
           "  --after SECONDS     frames to run before the screenshot, at 1/60 s each (default 0)\n"
           "  --gallery DIR       the folder the gallery offers pictures from\n"
           "                      (default: XDG_PICTURES_DIR, else ~/Pictures)\n"
           "  --size WxH          window size in screen points, or screenshot size in pixels\n"
           "                      (default: fit the desktop; 1920x1080 for a screenshot)\n"
           "  --ads-fail          the simulated ad network fails every request\n"
           "  --help              this text\n"
           "  --version           the program's version\n";
}

}  // namespace duelboard::sdl
