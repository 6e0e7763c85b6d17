#pragma once
// The line format of the records the app keeps in the store: lines of
// tab-separated fields, the first naming the line; texts escape tab, newline
// and backslash, so any text (names in any script, quotes, commas) comes back
// exactly.
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace duelboard {

std::string EscapeField(std::string_view text);
// False for a text with a stray or unknown escape.
bool UnescapeField(const std::string& text, std::string* out);
std::vector<std::string> SplitFields(const std::string& line);
// The lines of a text whose every line ends in a newline; false when the
// last one is cut short.
bool SplitLines(std::string_view text, std::vector<std::string>* lines);

// Builds one line: its name, then each field.
class RecordLine {
public:
    explicit RecordLine(std::string name) : text_(std::move(name)) {}
    RecordLine& Int(std::int64_t v);
    RecordLine& Flag(bool v) { return Add(v ? "1" : "0"); }
    RecordLine& Float(float v);
    RecordLine& Text(std::string_view v) { return Add(EscapeField(v)); }
    std::string Done() const { return text_ + "\n"; }

private:
    RecordLine& Add(const std::string& field);
    std::string text_;
};

// Reads one line's fields in order; any misfit (a field missing, too many,
// a number out of its range, a bad escape) makes the whole reader fail.
class RecordFields {
public:
    explicit RecordFields(const std::vector<std::string>& f) : f_(f) {}
    bool ok() const { return ok_ && next_ == f_.size(); }
    std::int32_t Int(std::int64_t low, std::int64_t high) { return static_cast<std::int32_t>(Int64(low, high)); }
    std::int64_t Int64(std::int64_t low, std::int64_t high);
    bool Flag() { return Int(0, 1) == 1; }
    // A finite number within `largest` of zero.
    float Float(float largest = std::numeric_limits<float>::max());
    // A text of at most `longest` bytes once unescaped.
    std::string Text(std::size_t longest = std::string::npos);

private:
    bool Take();
    const std::vector<std::string>& f_;
    std::size_t next_ = 1;  // field 0 is the line's name
    bool ok_ = true;
};

}  // namespace duelboard
