// Opening and closing the menu's panels: the entries, Manual, About,
// Others and the reboot confirmation.
#include "menu/menu.h"
#include "platform/saturating.h"
#include "settings/board_values.h"

namespace duelboard {

void MenuCS::OffMenuGroup4() { MADPan2->SetActive(false); }

void MenuCS::OffMenuGroup3() {
    OffMenuGroup4();
    // A manual page lies over the menu's panels: an entry chosen while it
    // is open would otherwise open beneath it, out of sight.
    CloseManual();
    for (Object* o : {MAUPan, MRPan, MMPan, MADPan, MLPPan, MSizePan, BGDBGroup}) o->SetActive(false);
}

void MenuCS::OffMenuGroup2() {
    OffMenuGroup3();
    for (Object* o : {MBGPan, MSEPan, MAHPan, MOPan, MLPan, MStartPan}) o->SetActive(false);
}

void MenuCS::Audioc() {
    if (!AudioClick->IsPlaying()) AudioClick->Play();
}

void MenuCS::OpenOuterPanel(Object* panel) {
    OffMenuGroup2();
    panel->SetActive(true);
}

void MenuCS::OpenInnerPanel(Object* panel) {
    OffMenuGroup3();
    panel->SetActive(true);
}

void MenuCS::MSoundEffectB() {
    OpenOuterPanel(MSEPan);
    Audioc();
}

void MenuCS::MAutoHideB() {
    OpenOuterPanel(MAHPan);
    Audioc();
}

void MenuCS::MLanguageB() {
    OpenOuterPanel(MLPan);
    Audioc();
}

void MenuCS::MOthersB() {
    OpenOuterPanel(MOPan);
    MADQText->SetText(BoardValues::adq <= 0 ? std::string() : IntText(BoardValues::adq));
    Audioc();
}

void MenuCS::MManualB() {
    OpenInnerPanel(MMPan);
    Audioc();
    ClickA = AddSaturating(ClickA, 1);
    // From the fifth press on, every press flips the hidden extra.
    if (ClickA > 4) BGSP2->SetActive(!BGSP2->ActiveSelf());
}

void MenuCS::MAboutUsB() {
    OpenInnerPanel(MAUPan);
    for (Object* page : {MAUHPan, MAUHCTPan, MAUHCSPan, MAUHJPPan}) page->SetActive(false);
    Audioc();
}

void MenuCS::MAboutUsP() {
    switch (Read(Store(), key::Language)) {
        case 2: MAUHCTPan->SetActive(true); break;
        case 3: MAUHCSPan->SetActive(true); break;
        case 4: MAUHJPPan->SetActive(true); break;
        default: MAUHPan->SetActive(true); break;
    }
    Audioc();
}

void MenuCS::MRebootB() {
    OpenInnerPanel(MRPan);
    Audioc();
}

void MenuCS::MStartLPB() {
    OpenOuterPanel(MStartPan);
    Audioc();
}

// The history is a screen of its own over the menu, which it goes back to;
// HistoryCS fills it.
void MenuCS::MHistoryB() {
    OffMenuGroup2();
    HistoryCan->SetActive(true);
    Audioc();
}

}  // namespace duelboard
