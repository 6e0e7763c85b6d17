/*
 * Checks and converts single values of a layout: key lists, numbers, pairs, texts, colours and
 * names. Each reader takes the value, a place to write to and a text saying where the value
 * stands; a value that does not fit is reported through Problems with that text and the reader
 * returns p.Fail's result. Callers can therefore chain readers with && and stop at the first
 * complaint. The readers are templates over the JSON type, defined here and instantiated at the
 * end for the two types in use.
 */
#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/json_document.h"
#include "platform/json_number.h"
#include "platform/layout_read.h"

namespace duelboard::layout_read {

using nlohmann::json;

// The key lists are short: a scan beats building a set for every entry.
template <class J>
bool CheckKeys(const J& j, std::initializer_list<std::string_view> allowed, const std::string& where, Problems& p) {
    if (!j.is_object()) return p.Fail(where, "expected an object");
    for (const auto& [key, value] : j.items()) {
        (void)value;
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
            return p.Fail(where, "unknown key \"" + std::string(key) + "\"");
        }
    }
    return true;
}

// Writes *out only when the value passes, so a caller's default survives a failure.
template <class J> bool ReadNumber(const J& j, float* out, const std::string& where, Problems& p) {
    if (!j.is_number()) return p.Fail(where, "expected a number");
    const double v = j.template get<double>();
    // Written as a negated range so that NaN, for which both comparisons are false, is refused
    // too. Both limits are themselves out of range.
    if (!(v > -1e9 && v < 1e9)) return p.Fail(where, "number out of range");
    *out = static_cast<float>(v);
    return true;
}

// x is already written when y turns out wrong, so on failure *out may be half changed.
template <class J> bool ReadVec2(const J& j, Vec2* out, const std::string& where, Problems& p) {
    if (!j.is_array() || j.size() != 2) return p.Fail(where, "expected [x, y]");
    return ReadNumber(j[0], &out->x, where, p) && ReadNumber(j[1], &out->y, where, p);
}

template <class J> bool ReadString(const J& j, std::string* out, const std::string& where, Problems& p) {
    if (!j.is_string()) return p.Fail(where, "expected a text");
    *out = j.template get<std::string>();
    return true;
}

namespace {

// Returns -1 for anything but a hex digit, which ReadColor tests before it combines two digits.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// "#rrggbb", "#rrggbbaa" or [r, g, b, a] in 8-bit channels.
template <class J> bool ReadColor(const J& j, Rgba* out, const std::string& where, Problems& p) {
    // Alpha stays 255, fully opaque, when the colour gives only three channels.
    int ch[4] = {255, 255, 255, 255};
    if (j.is_string()) {
        const std::string s = j.template get<std::string>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') {
            return p.Fail(where, "colour must be #rrggbb or #rrggbbaa");
        }
        // i steps over pairs of digits after the '#'. For "#ff8000" it takes 0, 2 and 4 and fills
        // ch with 255, 128 and 0; nine characters add i = 6 for alpha.
        for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
            const int hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
            if (hi < 0 || lo < 0) return p.Fail(where, "colour must be #rrggbb or #rrggbbaa");
            ch[i / 2] = hi * 16 + lo;
        }
    } else if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (!WholeNumberIn(j[i], 0, 255, &ch[i])) {
                return p.Fail(where + "[" + std::to_string(i) + "]", "colour channels are integers 0 to 255");
            }
        }
    } else {
        return p.Fail(where, "colour must be #rrggbb, #rrggbbaa or [r, g, b, a]");
    }
    *out = Rgba8(ch[0], ch[1], ch[2], ch[3]);
    return true;
}

// The length is counted in bytes, so names with non-ASCII letters reach the limit sooner.
bool ValidName(const std::string& n) {
    if (n.empty() || n.size() > 200) return false;
    for (char c : n) {
        // Without the cast, the bytes of non-ASCII UTF-8 letters would be negative where char is
        // signed and be refused as control characters.
        if (c == '/' || c == ':' || c == '#' || c == '"' || static_cast<unsigned char>(c) < 0x20) {
            return false;
        }
    }
    return true;
}

// The readers serve the layout as read (JsonValue) and the entries an "each"
// expands into (nlohmann::json).
template bool CheckKeys(const json&, std::initializer_list<std::string_view>, const std::string&, Problems&);
// A reader used with another JSON type needs a line of its own here, or the program does not link.
template bool CheckKeys(const JsonValue&, std::initializer_list<std::string_view>, const std::string&, Problems&);
template bool ReadNumber(const json&, float*, const std::string&, Problems&);
template bool ReadNumber(const JsonValue&, float*, const std::string&, Problems&);
template bool ReadVec2(const json&, Vec2*, const std::string&, Problems&);
template bool ReadVec2(const JsonValue&, Vec2*, const std::string&, Problems&);
template bool ReadString(const json&, std::string*, const std::string&, Problems&);
template bool ReadString(const JsonValue&, std::string*, const std::string&, Problems&);
template bool ReadColor(const json&, Rgba*, const std::string&, Problems&);
template bool ReadColor(const JsonValue&, Rgba*, const std::string&, Problems&);

}  // namespace duelboard::layout_read
