#pragma once
// The duel timers as whole milliseconds: a match countdown shared by both
// players, an accumulated count-up per player that runs in that player's
// turns, and a turn countdown per player that starts again at every turn.
// Frames arrive as float seconds; each is turned into whole milliseconds
// with the remainder carried to the next frame, so that no rate of frames,
// however long the duel, makes a clock drift.
//
// Countdowns hold their nominal time plus one second, so that the truncated
// display shows the nominal time for the first second and "00:00" for the
// last; a countdown set at rest shows its nominal time.
#include <array>
#include <cstdint>
#include <string>

namespace duelboard {

struct DuelClocks {
    static constexpr std::int64_t kSecond = 1000;
    static constexpr std::int64_t kMatchStart = 2401 * kSecond;  // 40:00
    static constexpr std::int64_t kTurnStart = 181 * kSecond;    // 03:00
    // The match clock's warnings, by the last one reached.
    static constexpr std::int32_t kNoWarning = 0, kFiveMinutes = 1, kOneMinute = 2, kOver = 3;

    std::int64_t match = kMatchStart;
    std::array<std::int64_t, 2> accum{};
    std::array<std::int64_t, 2> turn{kTurnStart, kTurnStart};
    std::array<std::int64_t, 2> turnMax{kTurnStart, kTurnStart};

    // Which clocks run, and the master flag the frame looks at first.
    bool matchRuns = false;
    std::array<bool, 2> accumRuns{};
    std::array<bool, 2> turnRuns{};
    bool anyRuns = false;

    // The kinds switched on (each shows its displays) and whether the start
    // key pauses (true) or starts them.
    bool matchOn = false, accumOn = false, turnOn = false;
    bool started = false;

    // The last warning of the match clock reached.
    std::int32_t warned = kNoWarning;

    // Turns a frame's seconds into whole milliseconds, carrying the rest.
    std::int64_t Step(float elapsed);
    // Advances every running clock by one frame; false when none ran (the
    // master flag is then cleared).
    bool Advance(float elapsed);
    void StopAll();
    // Back to the set-up state: nothing runs, every value at its start.
    void Reset();

private:
    double carry_ = 0;  // milliseconds short of a whole one
};

// The warning the match clock has reached at `ms` left.
std::int32_t MatchWarningAt(std::int64_t ms);
// A running or paused clock's face, "mm:ss" truncated toward zero; a
// countdown at or below zero reads "Time's Over".
std::string CountUpText(std::int64_t ms);
std::string CountdownText(std::int64_t ms);
// A countdown set at rest shows its nominal time, a second less.
std::string CountdownSetText(std::int64_t ms);
// Seconds as the driver reads a timer's value.
float ClockSeconds(std::int64_t ms);

}  // namespace duelboard
