// The duel model on its own, without a screen: the ledger's rules, the log
// and undo, and the clocks fed simulated frames.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "model/duel.h"

namespace duelboard::testing {
namespace {

TEST(DuelModel, ChangesClampLogAndUndoToTheExactTotals) {
    Duel d;
    // Change takes the player, the new total asked for, the side and the amount. Here 8000 - 9000
    // asks for -1000, and the ledger keeps 0.
    d.Change(1, 8000 - 9000, kDamage, 9000);
    EXPECT_EQ(d.life[0], 0) << "no total below zero";
    d.Change(2, std::int64_t{2} * 999999, kDoubled, 999999);
    EXPECT_EQ(d.life[1], kMostLife);
    ASSERT_EQ(d.log.size(), 2u);
    EXPECT_EQ(d.log[1].number, 2);
    EXPECT_EQ(d.log[1].p1, 0);
    EXPECT_EQ(d.log[1].p2, kMostLife);

    const auto step = d.Undo();
    ASSERT_TRUE(step.has_value());
    EXPECT_EQ(d.life, (std::array<std::int32_t, 2>{0, 8000}));
    EXPECT_TRUE(d.log.back().undo) << "an undo adds a row of its own";
    EXPECT_EQ(d.log.back().number, 3);
    // Undo has to go back to the total held before the change, not reverse the sum: adding 9000 to
    // the clamped 0 would give 9000, not the 8000 expected here.
    ASSERT_TRUE(d.Undo().has_value());
    EXPECT_EQ(d.life, (std::array<std::int32_t, 2>{8000, 8000}));
    EXPECT_FALSE(d.Undo().has_value()) << "nothing before the first change";
    d.ClearLog();
    EXPECT_EQ(d.logNumber, 0);
    EXPECT_TRUE(d.undo.empty());
}

TEST(DuelModel, ChangeTextsReadBack) {
    for (std::int32_t side : {kDamage, kGain, kDoubled, kHalved}) {
        // The amount starts at 0, so a reader that returned true without setting it would fail the
        // check against 4321.
        std::int32_t s = -1, amount = 0;
        ASSERT_TRUE(ReadChangeText(ChangeText(side, 4321), &s, &amount)) << side;
        EXPECT_EQ(s, side);
        EXPECT_EQ(amount, 4321);
    }
    std::int32_t s = 0, amount = 0;
    EXPECT_FALSE(ReadChangeText("+", &s, &amount));
    EXPECT_FALSE(ReadChangeText("abc", &s, &amount));
    EXPECT_EQ(ChangeText(9, 5), "");
}

TEST(DuelModel, TheCountLandsExactlyOnTheTotal) {
    for (float rate : {30.0f, 60.0f, 120.0f, 144.0f}) {
        float shown = 0;
        int frames = 0;
        // The loop compares floats exactly, so a count that only crept towards 8000 or jumped
        // around it would run until the 10000 frame cap and then fail below.
        while (shown != 8000.0f && frames < 10000) {
            shown = StepCount(shown, 8000, 1.0f / rate);
            ++frames;
        }
        EXPECT_EQ(shown, 8000.0f) << rate << " Hz";
        EXPECT_LT(frames, static_cast<int>(2 * rate)) << "within two seconds at " << rate << " Hz";
    }
}

// The frames of `seconds` at `rate` Hz, or of irregular lengths from 1 ms to
// a tenth of a second, the last one cut to end on the duration.
std::vector<float> Frames(double seconds, double rate) {
    std::vector<float> out;
    // The fixed seed gives the same irregular frames on each run, so a failure can be repeated.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> length(0.001f, 0.1f);
    double sum = 0;
    while (sum < seconds) {
        float f = rate > 0 ? static_cast<float>(1.0 / rate) : length(random);
        if (sum + f > seconds) f = static_cast<float>(seconds - sum);
        if (f <= 0) break;
        out.push_back(f);
        // Adds up the float that was handed out, not 1.0 / rate, so the sum follows the time a
        // clock is really given, rounding included.
        sum += static_cast<double>(f);
    }
    return out;
}

enum Kind { kMatch, kAccum1, kAccum2, kTurn1, kTurn2 };

// Returns a reference into c, so c must outlive it. The default case serves kTurn2.
std::int64_t& ClockOf(DuelClocks& c, Kind kind) {
    switch (kind) {
        case kMatch: return c.match;
        case kAccum1: return c.accum[0];
        case kAccum2: return c.accum[1];
        case kTurn1: return c.turn[0];
        default: return c.turn[1];
    }
}

TEST(DuelModel, EveryClockKeepsTimeAtEveryFrameRate) {
    const double rates[] = {30, 60, 120, 144, 0};  // 0: irregular frames
    const double durations[] = {1, 61, 2400, 3600};
    const Kind kinds[] = {kMatch, kAccum1, kAccum2, kTurn1, kTurn2};
    for (double rate : rates) {
        for (double seconds : durations) {
            const std::vector<float> frames = Frames(seconds, rate);
            for (Kind kind : kinds) {
                DuelClocks c;
                // 4000 seconds is more than the longest run of 3600, so no countdown reaches zero
                // and stops short of the expected time.
                c.match = c.turn[0] = c.turn[1] = 4000 * DuelClocks::kSecond;
                c.matchRuns = kind == kMatch;
                c.accumRuns = {kind == kAccum1, kind == kAccum2};
                c.turnRuns = {kind == kTurn1, kind == kTurn2};
                c.anyRuns = true;
                const std::int64_t start = ClockOf(c, kind);
                for (float f : frames) c.Advance(f);
                // The match and turn clocks count down and the accumulating ones count up, so the
                // difference is taken the other way round to stay positive.
                const bool down = kind == kMatch || kind == kTurn1 || kind == kTurn2;
                const std::int64_t moved = down ? start - ClockOf(c, kind) : ClockOf(c, kind) - start;
                // One millisecond is allowed for the whole run, not per frame. At 144 Hz a frame
                // lasts about 6.94 ms; rounding each to 7 ms would put the clock 28.8 s ahead
                // after the 518400 frames of an hour.
                EXPECT_NEAR(static_cast<double>(moved), seconds * 1000, 1.0)
                    << "kind " << kind << " at " << rate << " Hz for " << seconds << " s";
            }
        }
    }
}

TEST(DuelModel, ClockFacesAndWarningsFollowTheMilliseconds) {
    struct Case {
        std::int64_t ms;
        const char* countdown;
        const char* countUp;
        std::int32_t warning;
    } cases[] = {
        {2401000, "40:01", "40:01", DuelClocks::kNoWarning},  {301000, "05:01", "05:01", DuelClocks::kNoWarning},
        {300999, "05:00", "05:00", DuelClocks::kFiveMinutes}, {60999, "01:00", "01:00", DuelClocks::kOneMinute},
        {1, "00:00", "00:00", DuelClocks::kOneMinute},        {0, "Time's Over", "00:00", DuelClocks::kOver},
        {3600000, "00:00", "00:00", DuelClocks::kNoWarning},
    };
    // Faces drop the part of a second, and a warning begins when its face first appears: 301000 ms
    // still reads 05:01 without one, 300999 reads 05:00 with one. At 1 ms the face is 00:00 but
    // the time is not yet over. A full hour also reads 00:00, so the warning has to come from the
    // milliseconds, not the text.
    for (const Case& c : cases) {
        EXPECT_EQ(CountdownText(c.ms), c.countdown) << c.ms;
        EXPECT_EQ(CountUpText(c.ms), c.countUp) << c.ms;
        EXPECT_EQ(MatchWarningAt(c.ms), c.warning) << c.ms;
    }
    EXPECT_EQ(CountdownSetText(DuelClocks::kMatchStart), "40:00") << "a clock set at rest shows its nominal time";
}

TEST(DuelModel, StrayFramesMoveNoClock) {
    DuelClocks c;
    c.matchRuns = c.anyRuns = true;
    // NaN compares false with everything, so a plain test for f <= 0 would let it through, and
    // infinity passes as a positive length though no whole number of milliseconds can hold it.
    for (float f : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        c.Advance(f);
    }
    EXPECT_EQ(c.match, DuelClocks::kMatchStart);
}

}  // namespace
}  // namespace duelboard::testing
