// The clock face of the duel timers.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "model/clock_text.h"

namespace duelboard {
namespace {

TEST(ClockText, TruncatesWrapsMinutesAndStaysExactPastTheIntRange) {
    struct Case {
        float seconds;
        const char* text;
    } cases[] = {
        {2400.99f, "40:00"},
        {2400.0f, "40:00"},
        {1.0f, "00:01"},
        {0.5f, "00:00"},
        {0.0f, "00:00"},
        {181.0f, "03:01"},
        {180.5f, "03:00"},
        {3599.9f, "59:59"},
        {3600.0f, "00:00"},  // sixty minutes wrap
        {3661.0f, "01:01"},
        // Past the int range the face still follows the same rule.
        {2147483648.0f, "14:08"},
        {2147501824.0f, "17:04"},
        {1e10f, "46:40"},
        {std::numeric_limits<float>::max(), "24:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(ClockText(c.seconds), c.text) << c.seconds;
}

TEST(ClockText, NonFiniteValuesReadZero) {
    EXPECT_EQ(ClockText(std::numeric_limits<float>::quiet_NaN()), "00:00");
    EXPECT_EQ(ClockText(std::numeric_limits<float>::infinity()), "00:00");
    EXPECT_EQ(ClockText(-std::numeric_limits<float>::infinity()), "00:00");
}

}  // namespace
}  // namespace duelboard
