// Opening and closing the two counter panels; the counting itself is the
// Counter behaviour's.
#include "duel/manager.h"

namespace duelboard {

namespace {

// The other counter panel stays as it is: both players may count at once.
void TogglePanel(Manager& m, Object* panel) {
    if (panel->ActiveInHierarchy()) {
        panel->SetActive(false);
    } else {
        panel->SetActive(true);
        m.OffUpToolCan();
        m.OffDownToolCan();
    }
    m.Audioc();
}

}  // namespace

void Manager::Counter1B() { TogglePanel(*this, Counter1Can); }
void Manager::Counter2B() { TogglePanel(*this, Counter2Can); }

CounterKeeper* Manager::Counters() const {
    if (CounterScript == nullptr) return nullptr;
    return dynamic_cast<CounterKeeper*>(CounterScript->FindBehaviour("Counter"));
}

void Manager::CounterCanOff() {
    Counter1Can->SetActive(false);
    Counter2Can->SetActive(false);
}

}  // namespace duelboard
