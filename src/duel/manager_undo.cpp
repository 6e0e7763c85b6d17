// Undo: takes back the latest life-point change of the pads, as far back as
// the duel log goes. The log stays an honest record: the change keeps its
// row and the undo adds one of its own.
#include "duel/log_pan.h"
#include "duel/manager.h"
#include "platform/saturating.h"
#include "platform/scene.h"
#include "settings/board_values.h"

namespace duelboard {

void Manager::UndoB() {
    if (undo_.empty()) {
        Audioc();
        return;
    }
    const UndoStep step = undo_.back();
    undo_.pop_back();
    // Both totals exactly as they stood; the displays count back from what
    // they show now.
    p1lp = step.p1before;
    p2lp = step.p2before;
    UpdateP1LP();
    UpdateP2LP();
    LogUndo(step);
    UndoCheck();
    // The change that ended the duel is taken back: it goes on.
    DuelOverCan->SetActive(false);
    BoardValues::RestartAutoHide();
    Audiod();
}

void Manager::LogUndo(const UndoStep& step) {
    logno = AddSaturating(logno, 1);
    rowTimes_.push_back(DuelMs());
    Object* row = GetScene().Instantiate(*LogCalPanPrefeb, LogParent);
    if (auto* pan = dynamic_cast<LogPan*>(row->FindBehaviour(LogPan::kClassName))) {
        pan->LogUndoUpdate(step.player, step.change);
    }
}

void Manager::UndoCheck() { UndoBTool->SetEnabled(!undo_.empty()); }

}  // namespace duelboard
