// The duel log: one numbered row per change of life points. The rows are the
// model's entries; the list on the screen holds objects only for the rows in
// sight (platform/recycled_list.h).
#include "duel/log_pan.h"
#include "duel/manager.h"
#include "model/duel_history.h"
#include "platform/scene.h"
#include "settings/board_values.h"

namespace duelboard {

void Manager::LogAdd(std::int32_t logplayer, std::int32_t logside, std::int32_t logp1m) {
    D().AddLogRow(logplayer, logside, logp1m);
    ShowRow(D().log.back());
}

RecycledList& Manager::LogRows() {
    return GetScene().Recycle(LogParent, *LogCalPanPrefeb,
                              [this](Object& row, std::size_t item) { PaintRow(row, item); });
}

void Manager::ShowRow(const LogEntry& /*entry*/) { LogRows().SetCount(D().log.size()); }

void Manager::PaintRow(Object& row, std::size_t item) {
    if (item >= D().log.size()) return;
    if (auto* pan = dynamic_cast<LogPan*>(row.FindBehaviour(LogPan::kClassName))) pan->Show(D().log[item]);
}

void Manager::LogB() {
    if (LogCan->ActiveInHierarchy()) {
        LogCan->SetActive(false);
    } else {
        LogCan->SetActive(true);
        // The list is as long as the log, whichever shape the panel has now.
        LogRows().SetCount(D().log.size());
        OffUpToolCan();
        CounterCanOff();
        TurnCan->SetActive(false);
        TimerCan->SetActive(false);
        MatchCan->SetActive(false);
        // Reading the log holds the auto-hide off for a quarter of an hour.
        BoardValues::hideq = 900;
    }
    Audioc();
}

void Manager::LogReset() {
    // The rows go with the model's entries, shown or not: with the board
    // hidden behind the menu or a pad, old rows would stay beside the
    // numbering that starts again.
    ++logResets_;
    // A change whose row is gone cannot be taken back.
    D().ClearLog();
    D().BeginTimeline(NowUnixMs());
    LogRows().SetCount(0);
    LogCan->SetActive(false);
    UndoCheck();
}

}  // namespace duelboard
