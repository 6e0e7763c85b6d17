/*
 * Turns protocol text into words and numbers, and values back into text. SplitWords cuts a command
 * line, ParseInt32 and ParseFloat read single words, and FloatText and EscapeLineBreaks produce
 * the text of an answer. The functions share no state. The three readers return false on bad
 * input, and the two number readers then leave *out as it was.
 */
#include "automation/words.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <locale>
#include <sstream>

#include "platform/services.h"

namespace duelboard {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// [+-] (digits [. [digits]] | . digits) [(e|E) [+-] digits]
bool IsDecimal(const std::string& s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    // Counts the digits on both sides of the point together, so "5." and ".5" pass while "." and
    // "+" do not.
    std::size_t digits = 0;
    while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < s.size() && IsDigit(s[i])) ++i, ++expDigits;
        if (expDigits == 0) return false;
    }
    return i == s.size();
}

}  // namespace

bool SplitWords(const std::string& line, std::vector<std::string>* words, std::string* error) {
    // On failure the words read before the fault stay in the list, so callers must go by the
    // return value.
    words->clear();
    std::size_t i = 0;
    const std::size_t n = line.size();
    while (true) {
        while (i < n && IsBlank(line[i])) ++i;
        if (i == n) return true;
        std::string word;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < n) {
                const char c = line[i];
                if (c == '"') {
                    closed = true;
                    ++i;
                    break;
                }
                // A backslash right before the last quote escapes it, so "C:\dir\" is unterminated
                // and has to be typed "C:\dir\\".
                if (c == '\\' && i + 1 < n && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                    word += line[i + 1];
                    i += 2;
                    continue;
                }
                word += c;
                ++i;
            }
            if (!closed) {
                *error = "a quoted word has no closing quote";
                return false;
            }
            if (i < n && !IsBlank(line[i])) {
                *error = "a quoted word must be followed by a space";
                return false;
            }
        } else {
            while (i < n && !IsBlank(line[i])) {
                if (line[i] == '"') {
                    *error = "a quote inside a word; quote the whole word";
                    return false;
                }
                word += line[i++];
            }
        }
        // A pair of quotes with nothing between them arrives here as an empty word and is kept; a
        // bare word has at least one character.
        words->push_back(std::move(word));
    }
}

bool ParseInt32(const std::string& text, std::int32_t* out) {
    std::int64_t v = 0;
    // Reading 64 bits first lets 2147483648 be seen as too large instead of wrapping; v is
    // compared only once ParseInt has succeeded.
    if (!ParseInt(text, &v) || v < std::numeric_limits<std::int32_t>::min() ||
        v > std::numeric_limits<std::int32_t>::max()) {
        return false;
    }
    *out = static_cast<std::int32_t>(v);
    return true;
}

bool ParseFloat(const std::string& text, float* out) {
    // The stream alone would stop at the space in "1.5 7" and still report success, so the form of
    // the whole text is checked first.
    if (!IsDecimal(text)) return false;
    // The classic locale reads "." whatever the process's C locale says, and
    // reading straight into a float rounds the decimal once, not twice.
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    float v = 0;
    in >> v;
    if (in.fail() || !std::isfinite(v)) return false;
    *out = v;
    return true;
}

std::string FloatText(float value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    if (value == 0) return "0";

    // Fewest significant digits that read back to the very same float; nine
    // always do. snprintf and strtof agree on the decimal point of whatever
    // locale is set, and only the digits and the exponent are kept below.
    char buf[64];
    for (int precision = 1; precision <= 9; ++precision) {
        // The format puts precision - 1 digits after the point, so precision counts significant
        // digits. 0.1f stops at the first try with "1e-01".
        std::snprintf(buf, sizeof buf, "%.*e", precision - 1, static_cast<double>(value));
        if (std::strtof(buf, nullptr) == value) break;
    }
    std::string digits;
    const char* p = buf;
    const bool negative = *p == '-';
    for (; *p != '\0' && *p != 'e'; ++p) {
        if (IsDigit(*p)) digits += *p;
    }
    const int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    // The first digit stands for 10^exponent.
    std::string text = negative ? "-" : "";
    const int count = static_cast<int>(digits.size());
    if (exponent >= -7 && exponent < 21) {
        // 1500 is held as the digits 15 and exponent 3, so 3 - 1 = 2 zeros follow.
        if (exponent >= count - 1) {
            text += digits + std::string(static_cast<std::size_t>(exponent - (count - 1)), '0');
        } else if (exponent >= 0) {
            const auto point = static_cast<std::size_t>(exponent) + 1;
            text += digits.substr(0, point) + "." + digits.substr(point);
        } else {
            // 0.00015 has the digits 15 and exponent -4, so three zeros stand between the point
            // and the digits.
            text += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
        }
        return text;
    }
    text += digits.front();
    if (count > 1) {
        text += '.';
        text.append(digits, 1, std::string::npos);
    }
    char tail[16];
    // The sign is written separately and the number printed without padding, which gives e-8 and
    // not the e-08 of snprintf's own exponent.
    std::snprintf(tail, sizeof tail, "e%c%d", exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
    return text + tail;
}

// Works character by character, so a \r\n pair becomes four characters; backslashes already in the
// text are not doubled.
std::string EscapeLineBreaks(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace duelboard
