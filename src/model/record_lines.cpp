/*
 * Writes values as tab-separated fields and reads them back in the same order. Raw tabs and
 * newlines only ever separate, so a line is split first and its fields unescaped afterwards. A
 * failed read is remembered and makes the later ones fail too, so a caller can read a whole line
 * and ask once whether it was good.
 */
#include "model/record_lines.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/services.h"

namespace duelboard {

std::string EscapeField(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\n') {
            out += "\\n";
        } else {
            out += c;
        }
    }
    return out;
}

// False for a lone backslash at the end or an unknown escape; *out then holds what was decoded
// before it.
bool UnescapeField(const std::string& text, std::string* out) {
    out->clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            *out += text[i];
            continue;
        }
        if (++i == text.size()) return false;
        switch (text[i]) {
            case '\\': *out += '\\'; break;
            case 't': *out += '\t'; break;
            case 'n': *out += '\n'; break;
            default: return false;
        }
    }
    return true;
}

// Empty fields are kept, so "a\t\tb" gives three, and an empty line gives one empty field.
std::vector<std::string> SplitFields(const std::string& line) {
    std::vector<std::string> out(1);
    for (char c : line) {
        if (c == '\t') {
            out.emplace_back();
        } else {
            out.back() += c;
        }
    }
    return out;
}

// An empty text is true with no lines. On false, the whole lines before the cut stay in the list.
bool SplitLines(std::string_view text, std::vector<std::string>* lines) {
    lines->clear();
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t nl = text.find('\n', start);
        if (nl == std::string_view::npos) return false;  // cut short mid-line
        lines->emplace_back(text.substr(start, nl - start));
        start = nl + 1;
    }
    return true;
}

RecordLine& RecordLine::Int(std::int64_t v) { return Add(IntText(v)); }

// Nine significant digits read back as the very same float.
RecordLine& RecordLine::Float(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    return Add(buf);
}

RecordLine& RecordLine::Add(const std::string& field) {
    text_ += '\t';
    text_ += field;
    return *this;
}

std::int64_t RecordFields::Int64(std::int64_t low, std::int64_t high) {
    std::int64_t v = 0;
    // Take has to come first: it moves next_ on, so the field just taken is at next_ - 1.
    if (!Take() || !ParseInt(f_[next_ - 1], &v) || v < low || v > high) ok_ = false;
    return ok_ ? v : 0;
}

float RecordFields::Float(float largest) {
    if (!Take()) return 0;
    const std::string& s = f_[next_ - 1];
    char* end = nullptr;
    const float v = std::strtof(s.c_str(), &end);
    // A time is a finite number in its range; anything else is a damaged record.
    if (s.empty() || end != s.c_str() + s.size() || !(std::fabs(v) <= largest)) ok_ = false;
    return ok_ ? v : 0;
}

std::string RecordFields::Text(std::size_t longest) {
    std::string out;
    // The limit applies to the unescaped text, so 64 backslashes, stored as 128 bytes, still fit a
    // limit of 64.
    if (!Take() || !UnescapeField(f_[next_ - 1], &out) || out.size() > longest) ok_ = false;
    return out;
}

bool RecordFields::Take() {
    if (next_ >= f_.size()) ok_ = false;
    if (!ok_) return false;
    ++next_;
    return true;
}

}  // namespace duelboard
