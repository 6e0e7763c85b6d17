// The coin and dice screens replace the main screen while they are open.
#include "duel/manager.h"

namespace duelboard {

void Manager::CoinB() {
    OffUpToolCan();
    OffDownToolCan();
    MainCan->SetActive(false);
    CoinCan->SetActive(true);
    Audioc();
}

void Manager::SwitchCointomain() {
    CoinCan->SetActive(false);
    MainCan->SetActive(true);
    Audioc();
}

void Manager::DiceB() {
    OffUpToolCan();
    OffDownToolCan();
    MainCan->SetActive(false);
    DiceCan->SetActive(true);
    Audioc();
}

void Manager::SwitchDicetomain() {
    DiceCan->SetActive(false);
    MainCan->SetActive(true);
    Audioc();
}

}  // namespace duelboard
