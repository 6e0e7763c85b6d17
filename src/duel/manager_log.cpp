// The duel log: one numbered row per change of life points.
#include "duel/log_pan.h"
#include "duel/manager.h"
#include "model/duel_history.h"
#include "platform/scene.h"
#include "settings/board_values.h"

namespace duelboard {

namespace {
constexpr const char* kRowTag = "LogPanTag";
constexpr float kRowHeight = 50;
constexpr float kRowsInView = 8;
}  // namespace

void Manager::LogAdd(std::int32_t logplayer, std::int32_t logside, std::int32_t logp1m) {
    D().AddLogRow(logplayer, logside, logp1m);
    ShowRow(D().log.back());
}

void Manager::ShowRow(const LogEntry& entry) {
    Object* row = GetScene().Instantiate(*LogCalPanPrefeb, LogParent);
    if (auto* pan = dynamic_cast<LogPan*>(row->FindBehaviour(LogPan::kClassName))) pan->Show(entry);
    // An undo is made with the log open: its row would land below the view,
    // out of sight until the log was opened again.
    if (LogCan->ActiveInHierarchy()) ScrollLogToNewest();
}

void Manager::ScrollLogToNewest() {
    // The list holds the rows and nothing else.
    const auto rows = static_cast<float>(LogParent->Children().size());
    LogParent->SetCornerOffset({0, kRowHeight * rows - kRowHeight * kRowsInView});
}

void Manager::LogB() {
    if (LogCan->ActiveInHierarchy()) {
        LogCan->SetActive(false);
    } else {
        LogCan->SetActive(true);
        ScrollLogToNewest();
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
    // Every row goes, hidden ones too: with the board hidden behind the menu
    // or a pad, a search of shown objects would keep the old rows while the
    // numbering starts again, and the log would hold two rows numbered 1.
    LogCan->SetActive(true);
    // Newest first: each row then leaves from the end of its list.
    const std::vector<Object*> rows = GetScene().FindTagged(kRowTag, true);
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) GetScene().Destroy(*row);
    LogCan->SetActive(false);
    ++logResets_;
    // A change whose row is gone cannot be taken back.
    D().ClearLog();
    D().BeginTimeline(NowUnixMs());
    UndoCheck();
}

}  // namespace duelboard
