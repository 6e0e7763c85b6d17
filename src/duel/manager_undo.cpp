// Undo: takes back the latest life-point change of the pads, as far back as
// the duel log goes. The log stays an honest record: the change keeps its
// row and the undo adds one of its own.
#include "duel/manager.h"

namespace duelboard {

void Manager::UndoB() {
    const bool wereAlive[] = {D().Life(1) > 0, D().Life(2) > 0};
    if (!D().Undo()) {
        Audioc();
        return;
    }
    ++undoPops_;
    // The displays count back from what they show now.
    UpdateP1LP();
    UpdateP2LP();
    ShowRow(D().log.back());
    UndoCheck();
    // The change that ended the duel is taken back: it goes on.
    DuelOverCan->SetActive(false);
    Audiod();
    FeelChange((wereAlive[0] && D().Life(1) == 0) || (wereAlive[1] && D().Life(2) == 0));
}

void Manager::UndoCheck() { UndoBTool->SetEnabled(!D().undo.empty()); }

}  // namespace duelboard
