#pragma once
// The text side of the automation protocol: splitting a command line into
// words, reading the numbers it carries and writing the numbers and texts of
// an answer. Independent of the C locale, so that a host that sets one still
// speaks the protocol with "." as its decimal point.
#include <cstdint>
#include <string>
#include <vector>

namespace duelboard {

// Splits a line at spaces and tabs. A word in double quotes may hold spaces;
// inside it \" is a quote and \\ a backslash, and any other backslash stays as
// it is. False with *error set for an unterminated quote, a quoted word that
// runs into the next one, or a quote inside a bare word.
bool SplitWords(const std::string& line, std::vector<std::string>* words, std::string* error);

// A whole decimal number that fits 32 bits, with an optional sign.
bool ParseInt32(const std::string& text, std::int32_t* out);

// A decimal number with "." as decimal point and an optional exponent, as a
// 32-bit float; no hexadecimal, no "inf" or "nan", nothing out of range.
bool ParseFloat(const std::string& text, float* out);

// The shortest decimal that reads back to the same 32-bit float. Plain
// notation from 1e-7 up to 1e21 and exponent notation ("1e-8", "1.5e+21")
// outside; zero of either sign is "0"; "inf", "-inf", "nan".
std::string FloatText(float value);

// A text as one answer line: newline and carriage return become \n and \r.
std::string EscapeLineBreaks(const std::string& text);

}  // namespace duelboard
