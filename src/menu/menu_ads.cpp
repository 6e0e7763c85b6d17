// The menu's two ads panels: the explanation of the ad-free rounds in the
// stored language, and the earn panel it opens.
#include "menu/menu.h"

namespace duelboard {

void MenuCS::MDisableADB() {
    OffMenuGroup3();
    MADPan->SetActive(true);
    for (Object* page : {MADT, MADTEN, MADTCT, MADTCS, MADTJP}) page->SetActive(false);
    // The second English setting has a page of its own, in its own font.
    switch (Read(Store(), key::Language)) {
        case 1: MADTEN->SetActive(true); break;
        case 2: MADTCT->SetActive(true); break;
        case 3: MADTCS->SetActive(true); break;
        case 4: MADTJP->SetActive(true); break;
        default: MADT->SetActive(true); break;
    }
    Audioc();
}

void MenuCS::MADEarnPan() {
    MADPan2->SetActive(true);
    Audioc();
}

}  // namespace duelboard
