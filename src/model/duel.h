#pragma once
// The duel in progress as plain data: both totals under the ledger's rules,
// the log and the undo history, turn and phase, win marks, the two side
// calculators, the timers and the counter tallies. No screen object: the
// behaviours present it (Manager, Counter) and paint it into the layout.
//
// One duel runs at a time, and the values the layout and the driver name as
// process-wide (Manager.p1lp and the like) are members of it: `CurrentDuel()`
// is that one duel, kept over a reload of the screen and put back at a
// restart through Manager's class table.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/counter_board.h"
#include "model/duel_clocks.h"
#include "model/life_points.h"

namespace duelboard {

// How a change came about, as the acting player's cell of its log row shows
// it: -500, +500, (×2)8000, (÷2)4000, or the quick keys' signed amount.
enum ChangeSide : std::int32_t { kDamage = 0, kGain = 1, kDoubled = 2, kHalved = 3, kQuick = 4 };

// The text of a change; empty for a side no pad sends.
std::string ChangeText(std::int32_t side, std::int32_t amount);
// The other way round, for a change read back from a kept duel.
bool ReadChangeText(const std::string& text, std::int32_t* side, std::int32_t* amount);

struct LogEntry {
    std::int32_t number = 0;
    std::int32_t player = 1;  // who made the change, 1 or 2
    std::int32_t side = kDamage;
    std::int32_t amount = 0;
    std::int32_t p1 = 0, p2 = 0;  // both totals after it
    bool undo = false;            // a row that takes back the change (side, amount)
    std::int64_t atMs = 0;        // when it was made, in the duel's own time
};

// What the acting player's cell of the row shows: the change, or the mark ↶
// and the change taken back.
std::string ChangeCellText(const LogEntry& entry);

// One change that undo can take back: both totals before it, and the change.
struct UndoStep {
    std::int32_t player = 1;
    std::int32_t p1before = 0, p2before = 0;
    std::int32_t side = kDamage;
    std::int32_t amount = 0;
};

struct TurnState {
    bool counterOn = false;        // the turn counter shows (numbered or not)
    std::int32_t number = 0;       // 0 while unnumbered
    std::int32_t player = 0;       // whose turn is marked: 0 nobody, 1, 2
    std::int32_t phase = 0;        // 0 off, 1 Draw ... 6 End
    std::int32_t phasePlayer = 0;  // whose side shows the phase controls
};

struct Calculator {
    // A calculator counts in the range of a total, with either sign.
    static constexpr std::int32_t kLargest = kMostLife;
    static constexpr std::int32_t kPlus = 0, kMinus = 1;
    std::int32_t total = 0;
    std::int32_t sign = kPlus;  // applied to the next entry
};

struct Duel {
    static constexpr std::int32_t kMostMarks = 5;

    std::array<std::int32_t, 2> life{kStartingLife, kStartingLife};
    std::int32_t logNumber = 0;  // the number of the newest row
    std::vector<LogEntry> log;
    std::vector<UndoStep> undo;
    TurnState turn;
    std::array<std::int32_t, 2> marks{};
    std::array<Calculator, 2> calc{};
    DuelClocks clocks;
    CounterBoard counters;

    std::int32_t& Life(int player) { return life[player == 2 ? 1 : 0]; }
    // Brings a total set from outside back into its range.
    void ClampLife(int player);
    // A change of a player's total to `total` (clamped), logged and open to
    // undo; `before` is what it stood at.
    void Change(int player, std::int64_t total, std::int32_t side, std::int32_t amount);
    // Takes back the latest change; nothing when there is none.
    std::optional<UndoStep> Undo();
    // A row for a change without an undo step (the log's own rows).
    void AddLogRow(int player, std::int32_t side, std::int32_t amount);
    // Empties the log and the undo history, whose rows are gone.
    void ClearLog();
    // The duel's own time line, which every row takes its time from: when
    // it began by the wall clock, and the milliseconds of frames since.
    std::int64_t startUnixMs = 0;
    std::int64_t elapsedMs = 0;
    void BeginTimeline(std::int64_t unixMs);
    void AdvanceTimeline(float elapsed);
    // The player above 0 while the other is at 0; 0 for none.
    std::int32_t Winner() const;
    // A total at 0: the duel has come to its end.
    bool AtZero() const { return life[0] <= 0 || life[1] <= 0; }
    // A new duel: both totals at the start; nothing else moves.
    void RestartLife(std::int32_t start = kStartingLife);
    double timelineCarry = 0;  // milliseconds short of a whole one
};

// The one duel of the process.
Duel& CurrentDuel();

}  // namespace duelboard
