// The menu's switches for the duel board itself: player 2's half turned to
// face across the table, and the match clock's warnings. Both sit in the
// Others panel, which stays open while they are switched.
#include "menu/menu.h"

namespace duelboard {

void MenuCS::TurnP2Half(bool across) {
    if (across == across_) return;
    // A half turn about each object's own centre keeps every control where
    // it was, readable from the far side; hit testing follows the turn.
    for (Object* o : P2HalfGroup) o->Rotate(180);
    across_ = across;
}

void MenuCS::MAcrossB() {
    TurnP2Half(!across_);
    Write(Store(), key::Across, across_ ? 1 : 0);
    MAcrossSImage->SetActive(!across_);
    Audioc();
}

void MenuCS::MWarnB() {
    const bool off = Read(Store(), key::TimerWarn) != 0;
    Write(Store(), key::TimerWarn, off ? 0 : 1);
    MWarnSImage->SetActive(!off);
    Audioc();
}

}  // namespace duelboard
