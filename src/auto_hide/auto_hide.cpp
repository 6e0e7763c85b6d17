/*
 * Runs the process-wide auto-hide countdown and takes down the start cover. Start sets the delay
 * and has presses restart the count; Update spends it frame by frame and, once it runs out, leaves
 * the hiding to the duel board's own handler.
 */
#include "auto_hide/auto_hide.h"

#include "platform/scene.h"
#include "settings/pref_keys.h"

namespace duelboard {

const ClassInfo& AutoHideCS::Info() {
    static const ClassInfo info = ClassBuilder<AutoHideCS>("AutoHideCS")
                                      .Field("MainCS", &AutoHideCS::MainCS, "Manager")
                                      .Static("hideq", &AutoHideCS::hideq)
                                      .Static("hidemax", &AutoHideCS::hidemax)
                                      .Handler("HideUI", &AutoHideCS::HideUI)
                                      .ResetProcessWide([] {
                                          hideq = 0;
                                          hidemax = 30;
                                      })
                                      .Build();
    return info;
}

void AutoHideCS::Start() {
    hidemax = DelayFor(Read(Store(), key::AutoHide));
    BoardValues::RestartAutoHide();
    // Every press restarts the countdown, before its handlers run: a
    // handler may then hold it off for longer (the open log).
    GetScene().WatchActivity([] { BoardValues::RestartAutoHide(); });
}

void AutoHideCS::Update(float elapsed) {
    // Read on each frame, so a stored value below 1 stops the countdown at once, without a new
    // Start.
    if (Read(Store(), key::AutoHide) < 1) return;
    if (hideq >= 0) hideq -= elapsed;
    if (hideq <= 0) {
        // Restarted before the handler runs, so a longer hold set by the handler is kept.
        BoardValues::RestartAutoHide();
        HideUI();
    }
}

void AutoHideCS::HideUI() {
    // Called by its registered name, so this code needs no header of the duel board.
    if (MainCS != nullptr) CallHandler(*MainCS, "HideB");
}

const ClassInfo& Cover::Info() {
    static const ClassInfo info =
        ClassBuilder<Cover>("Cover").Field("CoverC", &Cover::CoverC).Handler("FirstStart", &Cover::FirstStart).Build();
    return info;
}

void Cover::Start() { GetScene().DestroyAfter(CoverC, 1.0f); }

void Cover::FirstStart() { GetScene().Destroy(CoverC); }

}  // namespace duelboard
