/*
 * Pins down the edge cases of the number, colour, random and file helpers. Most tests walk a table
 * of inputs and expected results in one loop, and many print the input on failure because a single
 * assertion serves all the rows. The tests share only constants, so they can run in any order, and
 * only the last one touches the disk.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "platform/services.h"
#include "temp_dir.h"

namespace duelboard {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
const float kNaN = std::numeric_limits<float>::quiet_NaN();
// The largest float below one half: adding 0.5f to it rounds up to 1.
const float kBelowHalf = std::nextafter(0.5f, 0.0f);

TEST(FixedF0, RoundsHalvesAwayFromZeroAndNeverPrintsMinusZero) {
    // -0.4f rounds to zero but would come out as "-0" from a plain "%.0f", which would also turn
    // 2.5f into "2" instead of "3".
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.0f, "0"},
        {0.5f, "1"},
        {1.5f, "2"},
        {2.5f, "3"},
        {-0.5f, "-1"},
        {-1.5f, "-2"},
        {-2.5f, "-3"},
        {0.4f, "0"},
        {-0.4f, "0"},
        {-0.0f, "0"},
        {kBelowHalf, "0"},
        {-kBelowHalf, "0"},
        {123.456f, "123"},
        {-999999.5f, "-1000000"},
        {8388609.0f, "8388609"},  // odd and past 2^23: x + 0.5f would round to the next even
        {std::numeric_limits<float>::denorm_min(), "0"},
        {FLT_MAX, "340282346638528859811704183484516925440"},
        {-FLT_MAX, "-340282346638528859811704183484516925440"},
        {kInf, "Infinity"},
        {-kInf, "-Infinity"},
        {kNaN, "NaN"},
    };
    for (const auto& c : cases) EXPECT_EQ(FixedF0(c.value), c.text) << "value " << c.value;
}

TEST(RoundHalfEven, RoundsHalvesToEvenAndSaturates) {
    // The tie 2.5f goes down to 2 here, where FixedF0 gives "3". 4194304.5f lies just above 2^22,
    // where neighbouring floats are 0.5 apart, so it is a real tie. INT32_MAX has no exact float
    // and becomes 2^31 when converted, so a clamp has to count 2^31 itself as too large; casting
    // it to int32 would be undefined.
    const struct {
        float value;
        std::int32_t rounded;
    } cases[] = {
        {0.5f, 0},
        {1.5f, 2},
        {2.5f, 2},
        {3.5f, 4},
        {892.5f, 892},
        {-0.5f, 0},
        {-1.5f, -2},
        {-2.5f, -2},
        {kBelowHalf, 0},
        {0.51f, 1},
        {-3.7f, -4},
        {4194304.5f, 4194304},
        {2147483520.0f, 2147483520},  // the largest float below 2^31
        {2147483648.0f, INT32_MAX},
        {1e20f, INT32_MAX},
        {kInf, INT32_MAX},
        {-2147483648.0f, INT32_MIN},
        {-1e20f, INT32_MIN},
        {-kInf, INT32_MIN},
        {kNaN, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << "value " << c.value;
}

TEST(HsvToRgb, GivesTheColourWheelAndWrapsTheHue) {
    // Hue is a fraction of a full turn: each sixth is a pure or mixed corner colour, and 1/12,
    // halfway from red to yellow, has green at 0.5. 1.5 wraps to 0.5 and -1/3 to 2/3. Adding 1 to
    // -1e-9f rounds to exactly 1.0f, so a wrapped hue can land on the upper end and must still
    // give red.
    const struct {
        float h, s, v;
        Rgba rgb;
    } cases[] = {
        {0.0f, 1, 1, {1, 0, 0, 1}},
        {1.0f / 6, 1, 1, {1, 1, 0, 1}},
        {1.0f / 3, 1, 1, {0, 1, 0, 1}},
        {0.5f, 1, 1, {0, 1, 1, 1}},
        {2.0f / 3, 1, 1, {0, 0, 1, 1}},
        {5.0f / 6, 1, 1, {1, 0, 1, 1}},
        {1.0f / 12, 1, 1, {1, 0.5f, 0, 1}},
        {0.0f, 0.5f, 1, {1, 0.5f, 0.5f, 1}},
        {0.3f, 0, 0.25f, {0.25f, 0.25f, 0.25f, 1}},
        {0.7f, 1, 0, {0, 0, 0, 1}},
        {1.0f, 1, 1, {1, 0, 0, 1}},
        {1.5f, 1, 1, {0, 1, 1, 1}},
        {-1.0f / 3, 1, 1, {0, 0, 1, 1}},
        {-1e-9f, 1, 1, {1, 0, 0, 1}},
    };
    for (const auto& c : cases) {
        const Rgba got = HsvToRgb(c.h, c.s, c.v);
        SCOPED_TRACE(::testing::Message() << "hsv " << c.h << " " << c.s << " " << c.v);
        // Thirds and sixths are not exact in float, so the colour channels get a tolerance; alpha
        // is a constant and is compared exactly.
        EXPECT_NEAR(got.r, c.rgb.r, 1e-5f);
        EXPECT_NEAR(got.g, c.rgb.g, 1e-5f);
        EXPECT_NEAR(got.b, c.rgb.b, 1e-5f);
        EXPECT_EQ(got.a, 1.0f);
    }
}

TEST(HsvToRgb, StaysInRangeForInputsOffTheScale) {
    const float odd[] = {kNaN, kInf, -kInf, -3.0f, 7.5f, FLT_MAX};
    for (float h : odd) {
        for (float sv : odd) {
            const Rgba got = HsvToRgb(h, sv, sv);
            // Both comparisons are false for NaN, so a NaN channel fails the test as well as one
            // outside 0 to 1.
            for (float channel : {got.r, got.g, got.b}) {
                EXPECT_GE(channel, 0.0f) << h << " " << sv;
                EXPECT_LE(channel, 1.0f) << h << " " << sv;
            }
        }
    }
}

TEST(NumberText, PadsTwoDigitFieldsAndKeepsSigns) {
    // The sign does not count towards the two digits: -1 gives "-01", where "%02d" would give
    // "-1". INT_MIN cannot be negated in an int, so it tests how the digits are taken.
    const struct {
        int value;
        const char* text;
    } two_digits[] = {
        {0, "00"},
        {7, "07"},
        {99, "99"},
        {100, "100"},
        {-1, "-01"},
        {-123, "-123"},
        {INT_MIN, "-2147483648"},
        {INT_MAX, "2147483647"},
    };
    for (const auto& c : two_digits) EXPECT_EQ(TwoDigits(c.value), c.text);

    EXPECT_EQ(TwoDigitClock(0, 0), "00:00");
    EXPECT_EQ(TwoDigitClock(5, 7), "05:07");
    // Nothing is carried or cut between the fields: 123 stays whole, and a sign belongs to its own
    // field.
    EXPECT_EQ(TwoDigitClock(123, 59), "123:59");
    EXPECT_EQ(TwoDigitClock(-5, 3), "-05:03");
    EXPECT_EQ(TwoDigitClock(0, -5), "00:-05");

    EXPECT_EQ(IntText(0), "0");
    EXPECT_EQ(IntText(-500), "-500");
    EXPECT_EQ(IntText(INT64_MIN), "-9223372036854775808");
    EXPECT_EQ(IntText(INT64_MAX), "9223372036854775807");
}

TEST(ParseInt, TakesOnlyWholeSignedDecimalsThatFit) {
    const struct {
        const char* text;
        bool ok;
        std::int64_t value;
    } cases[] = {
        {"0", true, 0},
        {"42", true, 42},
        {"-42", true, -42},
        {"+42", true, 42},
        {"007", true, 7},
        {"-0", true, 0},
        {"9223372036854775807", true, INT64_MAX},
        {"-9223372036854775808", true, INT64_MIN},
        {"9223372036854775808", false, 0},
        {"-9223372036854775809", false, 0},
        {"99999999999999999999", false, 0},
        {"", false, 0},
        {"-", false, 0},
        {"+", false, 0},
        {"--1", false, 0},
        {"+-1", false, 0},
        {" 1", false, 0},
        {"1 ", false, 0},
        {"\t1", false, 0},
        {"1a", false, 0},
        {"1.0", false, 0},
        {"1e3", false, 0},
        {"0x10", false, 0},
        {"\xd9\xa1", false, 0},  // ARABIC-INDIC DIGIT ONE
    };
    for (const auto& c : cases) {
        // No row expects 12345, so finding it afterwards shows that a refused text wrote nothing.
        std::int64_t out = 12345;
        EXPECT_EQ(ParseInt(c.text, &out), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(out, c.ok ? c.value : 12345) << '"' << c.text << '"';  // untouched on failure
    }
    // The explicit length 3 keeps the NUL inside the string, so a parser that stops there would
    // wrongly accept "1". The literal is split because "\02" would be read as one octal escape.
    // The null output is fine here since failure writes nothing.
    EXPECT_FALSE(ParseInt(std::string("1\0"
                                      "2",
                                      3),
                          nullptr));
}

TEST(Random, AnEmptyRangeGivesItsLowEnd) {
    Random random(1);
    EXPECT_EQ(random.Range(3, 3), 3);
    EXPECT_EQ(random.Range(5, -2), 5);
    EXPECT_EQ(random.Range(INT_MAX, INT_MIN), INT_MAX);
    // The upper bound is exclusive, so -4 is the only value in this range.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(random.Range(-4, -3), -4);
}

TEST(Random, SpreadsOverTheWholeHalfOpenRange) {
    Random random(2024);
    std::map<int, int> faces;
    for (int i = 0; i < 6000; ++i) ++faces[random.Range(1, 7)];
    ASSERT_EQ(faces.size(), 6u);
    EXPECT_EQ(faces.begin()->first, 1);
    EXPECT_EQ(faces.rbegin()->first, 6);
    // 6000 rolls over six faces average 1000 each, with a standard deviation of about 29, so the
    // limits allow for chance but not for a lopsided face.
    for (const auto& [face, count] : faces) {
        EXPECT_GT(count, 800) << face;
        EXPECT_LT(count, 1200) << face;
    }

    // This span is 2^32 - 1 wide, more than an int holds, so computing it in int would overflow.
    // About 100 of the 200 rolls should be negative.
    int negative = 0;
    for (int i = 0; i < 200; ++i) {
        if (random.Range(INT_MIN, INT_MAX) < 0) ++negative;
    }
    EXPECT_GT(negative, 50);
    EXPECT_LT(negative, 150);
}

TEST(Random, TheSameSeedRepeatsTheSameRolls) {
    Random first(77), second(123);
    // Starting from another seed shows that Seed replaces the earlier state.
    second.Seed(77);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(first.Range(0, 1000), second.Range(0, 1000));
}

TEST(FileExists, IsTrueForFilesOnly) {
    const testing::TempDir tmp;
    ASSERT_FALSE(tmp.path().empty());
    const std::string& dir = tmp.path();
    const std::string file = tmp.File("picture.png");
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is looked up.
    std::ofstream(file) << "png";

    EXPECT_TRUE(FileExists(file));
    EXPECT_FALSE(FileExists(dir + "/gone.png"));
    EXPECT_FALSE(FileExists(dir));
    EXPECT_FALSE(FileExists(""));
}

}  // namespace
}  // namespace duelboard
