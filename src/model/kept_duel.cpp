/*
 * Reads the kept duel back from its record and lists, and works out the smallest edit that brings
 * the store up to date. DuelKeeper remembers the head and log of its baseline and how many rows
 * and steps the store holds of them. Write compares the present log with that memory, sends the
 * head and both list edits in one call, and then moves the baseline.
 */
#include "model/kept_duel.h"

#include <algorithm>
#include <utility>

namespace duelboard {

KeptDuel ReadKeptDuel(PrefStore& store, const std::string& record, DuelRecord* out, bool* inLists) {
    *inLists = false;
    if (record.empty()) return KeptDuel::None;
    DuelRecord d;
    std::size_t rows = 0, undo = 0;
    // The counts are bounded by the record's reader before a row is read.
    if (!ReadDuelRecord(record, &d, &rows, &undo)) return KeptDuel::Damaged;
    if (rows > 0 || undo > 0) {
        const std::vector<std::string> rowTexts = store.ReadRows(kDuelLogList, rows);
        const std::vector<std::string> stepTexts = store.ReadRows(kDuelUndoList, undo);
        // Fewer rows than the record counts means part of the log is gone, so the whole duel is
        // refused. *out is written only once each row has been read.
        if (rowTexts.size() != rows || stepTexts.size() != undo) return KeptDuel::Damaged;
        d.rows.resize(rows);
        d.undo.resize(undo);
        for (std::size_t i = 0; i < rows; ++i) {
            if (!ReadLogRow(rowTexts[i], &d.rows[i])) return KeptDuel::Damaged;
        }
        for (std::size_t i = 0; i < undo; ++i) {
            if (!ReadUndoStep(stepTexts[i], &d.undo[i])) return KeptDuel::Damaged;
        }
        *inLists = true;
    }
    *out = std::move(d);
    return KeptDuel::Duel;
}

void DuelKeeper::Baseline(std::string head, const Log& log, std::size_t rowsHeld, std::size_t undoHeld) {
    head_ = std::move(head);
    log_ = log;
    rowsHeld_ = rowsHeld;
    undoHeld_ = undoHeld;
}

// Compares with the log at the baseline, not with what the store holds, so right after Forget it
// is false for the same log.
bool DuelKeeper::LogMoved(const Log& log) const {
    return log.rows != log_.rows || log.undo != log_.undo || log.resets != log_.resets || log.pops != log_.pops;
}

bool DuelKeeper::Write(PrefStore& store, std::string head, const Log& log, const RowText& row, const RowText& step) {
    // Rows are only ever added at the end or all dropped together; undo
    // steps are a stack, so each step taken back since the last write can
    // have changed one more of those on top.
    const bool emptied = log.resets != log_.resets;
    const std::size_t rowsKept = emptied ? 0 : std::min(rowsHeld_, log.rows);
    const std::uint64_t popped = log.pops - log_.pops;
    // Compared before subtracting, since the unsigned difference would wrap. With 5 steps held, 2
    // taken back and 4 in the log now, 3 are kept and the step at position 3 is appended. Taking
    // back a step the store never held also lowers the count, which only rewrites a step more than
    // needed.
    const std::size_t undoLeft = popped >= undoHeld_ ? 0 : undoHeld_ - static_cast<std::size_t>(popped);
    const std::size_t undoKept = emptied ? 0 : std::min(undoLeft, log.undo);

    std::vector<PrefStore::RowEdit> edits(2);
    edits[0].list = kDuelLogList;
    edits[0].keep = rowsKept;
    for (std::size_t i = rowsKept; i < log.rows; ++i) edits[0].append.push_back(row(i));
    edits[1].list = kDuelUndoList;
    edits[1].keep = undoKept;
    for (std::size_t i = undoKept; i < log.undo; ++i) edits[1].append.push_back(step(i));
    if (!store.WriteRecord(kDuelRecordName, head, edits)) return false;
    Baseline(std::move(head), log, log.rows, log.undo);
    return true;
}

void DuelKeeper::Forget(PrefStore& store, std::string head, const Log& log) {
    std::vector<PrefStore::RowEdit> edits(2);
    edits[0].list = kDuelLogList;
    edits[1].list = kDuelUndoList;
    store.WriteRecord(kDuelRecordName, "", edits);
    // With nothing held, the next Write appends the log from its first row.
    Baseline(std::move(head), log);
}

}  // namespace duelboard
