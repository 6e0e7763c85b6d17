// The coin and dice screens replace the main screen while they are open.
#include "duel/manager.h"
#include "settings/auto_hide.h"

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
    AutoHideCS::RestartCountdown();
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
    AutoHideCS::RestartCountdown();
    Audioc();
}

}  // namespace duelboard
