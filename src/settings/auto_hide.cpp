/*
 * Hides the duel board's controls each time a countdown in seconds runs out, and takes away a
 * start-up cover. Start turns the stored choice into a delay, Update subtracts each frame's time
 * from it, and a refill begins the next round. The countdown is static, so code elsewhere can
 * restart it without an instance.
 */
#include "settings/auto_hide.h"

#include "duel/manager.h"
#include "platform/scene.h"
#include "settings/pref_keys.h"

namespace duelboard {

float AutoHideCS::hideq = 0;
std::int32_t AutoHideCS::hidemax = 30;

const ClassInfo& AutoHideCS::Info() {
    static const ClassInfo info = ClassBuilder<AutoHideCS>("AutoHideCS")
                                      .Field("MainCS", &AutoHideCS::MainCS)
                                      .Static("hideq", &AutoHideCS::hideq)
                                      .Static("hidemax", &AutoHideCS::hidemax)
                                      .Handler("HideUI", &AutoHideCS::HideUI)
                                      .ResetProcessWide([] {
                                          // Same values as the initialisers above; Start replaces
                                          // 30 with DelayFor's answer.
                                          hideq = 0;
                                          hidemax = 30;
                                      })
                                      .Build();
    return info;
}

std::int32_t AutoHideCS::DelayFor(std::int32_t stored) {
    switch (stored) {
        case 1: return 10;
        case 2: return 15;
        case 3: return 30;
        case 4: return 45;
        case 5: return 60;
        default: return 20;
    }
}

void AutoHideCS::Start() {
    hidemax = DelayFor(Read(Store(), key::AutoHide));
    RestartCountdown();
}

void AutoHideCS::Update(float elapsed) {
    // Read every frame: a stored 0 freezes hideq where it stands, and a later 1 or more resumes
    // from there.
    if (Read(Store(), key::AutoHide) < 1) return;
    if (hideq >= 0) hideq -= elapsed;
    if (hideq <= 0) {
        // Refilled even without a MainCS, so a stored 1 fires about every 10 seconds, not every
        // frame.
        RestartCountdown();
        if (MainCS != nullptr) MainCS->HideB();
    }
}

void AutoHideCS::HideUI() {
    if (MainCS != nullptr) MainCS->HideB();
}

const ClassInfo& Cover::Info() {
    static const ClassInfo info =
        ClassBuilder<Cover>("Cover").Field("CoverC", &Cover::CoverC).Handler("FirstStart", &Cover::FirstStart).Build();
    return info;
}

void Cover::Start() { GetScene().DestroyAfter(CoverC, 1.0f); }

// Removes the cover at once instead of waiting for Start's timer.
void Cover::FirstStart() { GetScene().Destroy(CoverC); }

}  // namespace duelboard
