// Keeping the screen on and the auto-hide delay.
#include "menu/menu.h"
#include "settings/board_values.h"

namespace duelboard {

void MenuCS::MScreenKeepOnB() {
    OffMenuGroup2();
    if (Read(Store(), key::ScreenKeep) != 0) {
        MSKSImage->SetActive(false);
        ScreenInfo().SetKeepAwake(true);
        Write(Store(), key::ScreenKeep, 0);
    } else {
        MSKSImage->SetActive(true);
        ScreenInfo().SetKeepAwake(false);
        Write(Store(), key::ScreenKeep, 1);
    }
    Audioc();
}

void MenuCS::MScreenOff() {
    MSKSImage->SetActive(true);
    ScreenInfo().SetKeepAwake(false);
}

void MenuCS::MAutoHideSecondB(std::int32_t ahsq) {
    // The running countdown is left alone: the new delay counts from its
    // next restart.
    if (ahsq >= 1 && ahsq <= 5) {
        BoardValues::hidemax = AutoHideSeconds(ahsq);
        Write(Store(), key::AutoHide, ahsq);
        MAHStatusText->SetText(IntText(BoardValues::hidemax) + "''");
    }
    MAutoHideON();
}

void MenuCS::MAutoHideON() {
    MAHSImage->SetActive(false);
    AutoHideCount->SetActive(true);
}

void MenuCS::MAutoHideOff() {
    MAHSImage->SetActive(true);
    AutoHideCount->SetActive(false);
    MAHStatusText->SetText("");
    Write(Store(), key::AutoHide, 0);
}

}  // namespace duelboard
