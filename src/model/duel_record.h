#pragma once
// The duel in progress as texts the store keeps, so that a duel cut short
// by a closed app can be put back at the next start: the duel's own record,
// lines of tab-separated fields under a versioned first line, and a row of
// its own for each log row and undo step. Texts escape tab, newline and
// backslash. A text that is damaged, cut short, of another version or past
// a bound reads as no duel at all: it never half-restores a board.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace duelboard {

// The store's record of the duel in progress, and where one that cannot be
// read is kept aside.
inline constexpr std::string_view kDuelRecordName = "Duel";
inline constexpr std::string_view kDuelSetAsideName = "DuelSetAside";

// Bounds of a kept duel, checked before anything is built from one; a record
// outside them is set aside as a damaged one is. docs/store.md gives the
// reasoning for each.
inline constexpr std::size_t kMaxKeptRows = 86400;  // log rows, and undo steps
inline constexpr std::size_t kMaxKeptText = 64;     // bytes of any one text
inline constexpr float kMaxKeptClock = 172800;      // seconds either side of zero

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

// The duel's own record: every field but the log's rows and undo steps,
// which are rows of lists of their own beside it (see model/kept_duel.h);
// it says how many of each are its own. A few hundred bytes at any length
// of the log.
std::string WriteDuelHead(const DuelRecord& duel, std::size_t rows, std::size_t undo);
// A log row and an undo step as the rows of those lists.
std::string WriteLogRow(const DuelRecord::Row& row);
std::string WriteUndoStep(const DuelRecord::Undo& step);
bool ReadLogRow(const std::string& text, DuelRecord::Row* out);
bool ReadUndoStep(const std::string& text, DuelRecord::Undo* out);

// The whole duel in one text, as the previous version kept it (rows and
// undo steps on lines of their own): what stores from before hold.
std::string WriteDuelRecord(const DuelRecord& duel);

// Whether two records differ in nothing but the clocks' line (the timers'
// values, their displays and the warning reached): a running clock alone.
bool SameApartFromClocks(const std::string& a, const std::string& b);

// Reads a record of either version. False, with `out` untouched, for a text
// that is not a whole duel with every value inside its bounds. A record of
// the previous version brings its rows and undo steps along and gives 0
// for `rows` and `undo`; a record of this version gives the counts of its
// lists' rows there, which the caller reads (ReadKeptDuel does all of it).
bool ReadDuelRecord(const std::string& text, DuelRecord* out, std::size_t* rows = nullptr, std::size_t* undo = nullptr);

}  // namespace duelboard
