#pragma once
// The kept duel in the store: its own record (model/duel_record.h) and the
// lists of its log rows and undo steps, each row written once. A change of
// the duel writes the record and the rows it made, in one write of the
// store, so that it costs the same at the 10,000th row as at the 10th.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/duel_record.h"
#include "platform/pref_store.h"

namespace duelboard {

inline constexpr std::string_view kDuelLogList = "Duel.log";
inline constexpr std::string_view kDuelUndoList = "Duel.undo";

enum class KeptDuel { None, Duel, Damaged };

// The duel in `record` (the store's kDuelRecordName) with its rows read from
// the lists: None for an empty record, Damaged for one that cannot be read
// or is past a bound, rows included. `inLists` tells whether the rows came
// from the lists (this version) or from the record itself (the previous).
KeptDuel ReadKeptDuel(PrefStore& store, const std::string& record, DuelRecord* out, bool* inLists);

// What of the duel in progress the store holds, so that a write brings only
// what changed since the last one.
class DuelKeeper {
public:
    // How the duel's log stands: its rows and undo steps, and how often it
    // was emptied and a step taken back, since either can change rows the
    // store holds without changing how many there are.
    struct Log {
        std::size_t rows = 0, undo = 0;
        std::uint64_t resets = 0, pops = 0;
    };
    using RowText = std::function<std::string(std::size_t)>;

    // The store holds `head` and, of the log as it stands, its first
    // `rowsHeld` rows and `undoHeld` steps.
    void Baseline(std::string head, const Log& log, std::size_t rowsHeld = 0, std::size_t undoHeld = 0);
    const std::string& Head() const { return head_; }
    bool LogMoved(const Log& log) const;
    // Writes `head` with the rows and steps the log gained since what the
    // store holds (`row` and `step` give one by position); the baseline
    // moves only when the write landed, so a failed one is tried again
    // whole at the next change.
    bool Write(PrefStore& store, std::string head, const Log& log, const RowText& row, const RowText& step);
    // Empties the record and drops its rows; `head` and `log` are then the
    // baseline, held by nothing.
    void Forget(PrefStore& store, std::string head, const Log& log);

    // The duel a start offered to put back, until it is put back or
    // overwritten by the new one.
    std::optional<DuelRecord> offered;
    bool offeredInLists = false;

private:
    std::string head_;
    Log log_;
    std::size_t rowsHeld_ = 0, undoHeld_ = 0;
};

}  // namespace duelboard
