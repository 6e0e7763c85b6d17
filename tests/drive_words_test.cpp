// The words and numbers of the automation protocol.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "automation/words.h"

namespace duelboard {
namespace {

// Checks the text layer of the automation protocol in three independent tests: splitting a command
// line into words, writing floats as text, and reading numbers back. Fixed tables pair inputs with
// expected results and keep accepted and refused inputs apart. The float test also joins writer
// and reader by sending random bit patterns through both.
TEST(DriveWords, SplitsAtBlanksAndKeepsQuotedWordsWhole) {
    const struct {
        const char* line;
        std::vector<std::string> words;
    } cases[] = {
        {"text  #Title\t", {"text", "#Title"}},
        {R"(call Board.Say "two words")", {"call", "Board.Say", "two words"}},
        {R"(call Board.Say "a \"q\" \\ b")", {"call", "Board.Say", R"(a "q" \ b)"}},
        {R"(x "" y)", {"x", "", "y"}},
        {R"(x "C:\path\n")", {"x", R"(C:\path\n)"}},  // other backslashes stay as they are
    };
    for (const auto& c : cases) {
        std::vector<std::string> words;
        std::string error;
        ASSERT_TRUE(SplitWords(c.line, &words, &error)) << c.line << ": " << error;
        EXPECT_EQ(words, c.words) << c.line;
    }
    // Four broken quotes: one never closed, one with text right after its end, one opened inside a
    // word, and one whose last quote is escaped and so closes nothing.
    for (const char* bad : {R"(x "open)", R"(x "a"b)", R"(x a"b")", R"(x "ends in \")"}) {
        std::vector<std::string> words;
        std::string error;
        EXPECT_FALSE(SplitWords(bad, &words, &error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

TEST(DriveWords, FloatTextIsTheShortestFormThatReadsBack) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.1f, "0.1"},
        {8000.0f, "8000"},
        {-2.5f, "-2.5"},
        {1.0f / 3.0f, "0.33333334"},
        {128.0f / 255.0f, "0.5019608"},
        {-0.0f, "0"},
        {16777216.0f, "16777216"},
        {1e20f, "100000000000000000000"},
        {1e21f, "1e+21"},
        {1e-7f, "0.0000001"},
        {1.5e-8f, "1.5e-8"},
        {FLT_MAX, "3.4028235e+38"},
        {FLT_TRUE_MIN, "1e-45"},
        {HUGE_VALF, "inf"},
        {-HUGE_VALF, "-inf"},
    };
    for (const auto& c : cases) EXPECT_EQ(FloatText(c.value), c.text) << c.text;
    EXPECT_EQ(FloatText(std::nanf("")), "nan");

    // Every finite float reads back exactly, and no shorter digit string would.
    std::mt19937 bits(7);
    for (int i = 0; i < 20000; ++i) {
        const auto pattern = static_cast<std::uint32_t>(bits());
        float v;
        // Copying the bits gives subnormals and extreme exponents a fair share of the samples,
        // which random decimal values would hardly do.
        std::memcpy(&v, &pattern, sizeof v);
        if (!std::isfinite(v)) continue;
        const std::string text = FloatText(v);
        float back = 0;
        ASSERT_TRUE(ParseFloat(text, &back)) << text;
        ASSERT_EQ(back, v) << text;
        std::string digits;
        // Reduces the text to its significant digits, without exponent, sign, point or outer
        // zeros: 0.5019608 becomes 5019608.
        for (char ch : text.substr(0, text.find('e'))) {
            if (ch >= '0' && ch <= '9') digits += ch;
        }
        digits.erase(0, digits.find_first_not_of('0'));
        digits.erase(digits.find_last_not_of('0') + 1);
        char shorter[64];
        // The e format prints one digit before the point, so size - 2 gives one digit fewer than
        // the text: 7 digits ask for precision 5, which prints 6. A negative precision counts as
        // omitted, and that result goes unused.
        std::snprintf(shorter, sizeof shorter, "%.*e", static_cast<int>(digits.size()) - 2, static_cast<double>(v));
        if (digits.size() > 1) {
            ASSERT_NE(std::strtof(shorter, nullptr), v) << text << " could be " << shorter;
        }
    }
}

TEST(DriveWords, ParsesNumbersWithAPointOnly) {
    float f = 0;
    for (const char* good : {"0.25", "-1", ".5", "5.", "1e-3", "+2E2"}) EXPECT_TRUE(ParseFloat(good, &f)) << good;
    for (const char* bad : {"", "0,5", "1e", "inf", "nan", "0x10", "1e39", "1.2.3", " 1", "-"}) {
        EXPECT_FALSE(ParseFloat(bad, &f)) << bad;
    }
    std::int32_t n = 0;
    EXPECT_TRUE(ParseInt32("-2147483648", &n));
    EXPECT_EQ(n, INT32_MIN);
    // The first value is INT32_MAX + 1, so overflow is refused, not wrapped.
    for (const char* bad : {"2147483648", "1.0", "", "+", "1e3"}) EXPECT_FALSE(ParseInt32(bad, &n)) << bad;
}

}  // namespace
}  // namespace duelboard
