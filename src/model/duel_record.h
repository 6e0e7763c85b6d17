#pragma once
// The duel in progress as a text the store keeps, so that a duel cut short
// by a closed app can be put back at the next start. Lines of tab-separated
// fields under a versioned first line; texts escape tab, newline and
// backslash. A text that is damaged, cut short or of another version reads
// as no duel at all: it never half-restores a board.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace duelboard {

// The store's record of the duel in progress, and where one that cannot be
// read is kept aside.
inline constexpr std::string_view kDuelRecordName = "Duel";
inline constexpr std::string_view kDuelSetAsideName = "DuelSetAside";

struct DuelRecord {
    static constexpr int kCounts = 84;

    struct Row {
        std::string logno, p1lp, p1in, p2lp, p2in;  // the row's five labels
    };
    struct Undo {
        std::int32_t player = 1;
        std::int32_t p1before = 0, p2before = 0;
        std::string change;
    };

    // Totals, calculators and the log.
    std::int32_t p1lp = 8000, p2lp = 8000;
    std::int32_t cal1 = 0, cal2 = 0;
    std::int32_t logno = 0;
    std::vector<Row> rows;
    std::vector<Undo> undo;

    // Turn and phase: the counter's number and icon, whose marks are shown,
    // the phase and whose controls show it.
    std::int32_t turn = 0, phase = 0;
    std::string turnText = "+";
    bool turnIcon = false, mark1 = false, mark2 = false, phase1 = false, phase2 = false;

    // Timers: the seven values, the kinds switched on (match, accumulated,
    // turn), the panel's groups (kinds, match, turn, start, reset), whether
    // any ran, the start control's caption, the displays as they read
    // (match, accumulated 1 and 2, turn 1 and 2) and the warning reached.
    std::array<float, 7> timers{};
    std::array<bool, 3> kinds{};
    std::array<bool, 5> groups{};
    bool running = false;
    std::string startText = "Play";
    std::array<std::string, 5> timerTexts;
    std::int32_t warned = 0;

    // Win marks, counters and their banks.
    std::int32_t marks1 = 0, marks2 = 0;
    std::array<std::int32_t, kCounts> counts{};
    std::int32_t bank1 = 0, bank2 = 3;
};

std::string WriteDuelRecord(const DuelRecord& duel);
// The same from the log's lines written beforehand (the log changes far less
// often than the rest); the duel's own rows and undo history are not used.
std::string WriteLogLines(const std::vector<DuelRecord::Row>& rows, const std::vector<DuelRecord::Undo>& undo);
std::string WriteDuelRecord(const DuelRecord& duel, const std::string& logLines);
// Whether two records differ in nothing but the clocks' line (the timers'
// values, their displays and the warning reached): a running clock alone.
bool SameApartFromClocks(const std::string& a, const std::string& b);
// False, with `out` untouched, for a text that is not a whole duel of this
// version with every value in its range.
bool ReadDuelRecord(const std::string& text, DuelRecord* out);

}  // namespace duelboard
