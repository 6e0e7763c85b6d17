// The manual's section buttons: each opens a fresh copy of the manual at the
// first page of its section.
#include "menu/manual.h"
#include "menu/menu.h"
#include "platform/scene.h"

namespace duelboard {

namespace {

void OpenManualAt(MenuCS& menu, void (Manual::*firstPage)()) {
    Scene& scene = menu.GetScene();
    // A reader who picks another section while a copy is open expects that
    // section, not a second manual stacked over the first: the open copy
    // goes, so the new one is the only one there is to find.
    menu.CloseManual();
    Object* copy = scene.Instantiate(*menu.ManualPan, menu.ParentCan);
    copy->SetPosition(menu.ParentCan->Position());
    copy->SetAngle(0);
    menu.Audioc();
    if (Manual* manual = scene.Find<Manual>()) (manual->*firstPage)();
}

}  // namespace

void MenuCS::CloseManual() {
    while (Manual* open = GetScene().Find<Manual>()) open->ManualOffB();
}

void MenuCS::MM1B() { OpenManualAt(*this, &Manual::ManualP0); }
void MenuCS::MM2B() { OpenManualAt(*this, &Manual::ManualP4B); }
void MenuCS::MM3B() { OpenManualAt(*this, &Manual::ManualP5B); }
void MenuCS::MM4B() { OpenManualAt(*this, &Manual::ManualP9B); }
void MenuCS::MM5B() { OpenManualAt(*this, &Manual::ManualP10B); }
void MenuCS::MM6B() { OpenManualAt(*this, &Manual::ManualP11B); }

}  // namespace duelboard
