// Moving between the board, its panels and the menu; hiding the tool
// buttons; the duel reset, the common reset and the reboot.
#include "duel/manager.h"
#include "platform/saturating.h"
#include "platform/scene.h"
#include "settings/board_values.h"
#include "settings/duel_setup.h"
#include "settings/pref_keys.h"

namespace duelboard {

namespace {
constexpr const char* kToolButtonTag = "ToolBTag";
// Shown and hidden differ only in alpha, 30 against 0.
constexpr Rgba kP1AreaShown = Rgba8(70, 70, 255, 30);
constexpr Rgba kP1AreaHidden = Rgba8(70, 70, 255, 0);
constexpr Rgba kP2AreaShown = Rgba8(255, 70, 70, 30);
constexpr Rgba kP2AreaHidden = Rgba8(255, 70, 70, 0);
}  // namespace

void Manager::OffUpToolCan() {
    CalOff();
    ResetCan->SetActive(false);
    DuelOverCan->SetActive(false);
}

void Manager::OffDownToolCan() {
    TurnCan->SetActive(false);
    MatchCan->SetActive(false);
    TimerCan->SetActive(false);
    LogCan->SetActive(false);
}

void Manager::MainToolOffB() {
    OffUpToolCan();
    OffDownToolCan();
    ToolTurnOffB->SetActive(false);
}

void Manager::ResetB() {
    if (ResetCan->ActiveInHierarchy()) {
        ResetCan->SetActive(false);
        ToolTurnOffB->SetActive(false);
    } else {
        ResetCan->SetActive(true);
        // The panel opens on this group whichever one was showing when it was closed.
        Reset1Group->SetActive(true);
        ResetRestartGroup->SetActive(false);
        OffDownToolCan();
        // OffUpToolCan would close the reset panel just opened, so only its calculator part is
        // called here.
        CalOff();
        CounterCanOff();
        ToolTurnOffB->SetActive(true);
    }
    Audioc();
}

void Manager::Reset1B() {
    ResetRestartGroup->SetActive(false);
    Reset1Group->SetActive(true);
    Audioc();
}

void Manager::ResetRestarB() {
    Reset1Group->SetActive(false);
    ResetRestartGroup->SetActive(true);
    Audioc();
}

// The life comes from the stored starting value, whatever the name says. Win marks stay, so the
// mark DuelOverNextB adds just before calling this carries into the next duel. The finished duel
// is kept before ResetBase empties the log, and the stored record is dropped once the board is
// fresh.
void Manager::Reset8000B() {
    KeepFinishedDuel();
    D().RestartLife(StartingLife(Store()));
    p1lpcurrent = 0;
    p2lpcurrent = 0;
    UpdateP1LP();
    UpdateP2LP();
    ResetBase();
    ForgetDuel();
}

// Both the duel reset and the full restart end here, after they have set the life totals.
void Manager::ResetBase() {
    TurnOff();
    D().turn.phase = 0;
    Phaseupdate();
    cal2int = 0;
    cal1int = 0;
    // Every new duel uses up one ad-free round; the count may go below zero.
    BoardValues::adq = AddSaturating(Read(Store(), key::AD), -1);
    Write(Store(), key::AD, BoardValues::adq);
    Cal1update();
    Cal2update();
    CalOffB();
    CounterCanOff();
    // Null when the counter script or its behaviour is absent; the reset then goes on without it.
    if (CounterKeeper* counters = Counters()) counters->ClearCounts();
    ResetCan->SetActive(false);
    ToolTurnOffB->SetActive(false);
    TimerTurnSwitch();
    LogReset();
    // A running match clock survives the reset; its controls are put back
    // as a running clock shows them.
    if (D().clocks.matchRuns) {
        D().clocks.started = true;
        TimerStartBText->SetText("Pause");
        TimerResetGroup->SetActive(false);
    }
    // This also takes down the duel-over card, which nothing above closes by name.
    OffUpToolCan();
    OffDownToolCan();
}

void Manager::RebootB() {
    // The start after the reload takes one round away in ResetBase, so one is added first and a
    // reboot costs nothing: 3 becomes 4, then 3 again.
    BoardValues::adq = AddSaturating(BoardValues::adq, 1);
    Write(Store(), key::AD, BoardValues::adq);
    KeepFinishedDuel();
    // Without this the next start would offer the duel just left as one to resume.
    ForgetDuel();
    GetScene().RequestReload("Main01");
}

void Manager::HideB() {
    OffUpToolCan();
    OffDownToolCan();
    for (Object* o : GetScene().FindTagged(kToolButtonTag, false)) o->SetActive(false);
    // Shown after the loop, so that it stays up even if it carries the tag itself.
    UnhideToolB->SetActive(true);
    HideLPArea();
}

void Manager::HideLPArea() {
    P1LPArea->SetColor(kP1AreaHidden);
    P2LPArea->SetColor(kP2AreaHidden);
}

void Manager::UnhideLPArea() {
    P1LPArea->SetColor(kP1AreaShown);
    P2LPArea->SetColor(kP2AreaShown);
}

void Manager::UnhideB() {
    OffUpToolCan();
    OffDownToolCan();
    // Hidden ones too: a tool button hidden for another reason comes back.
    for (Object* o : GetScene().FindTagged(kToolButtonTag, true)) o->SetActive(true);
    UnhideToolB->SetActive(false);
    // With any other background number the life areas stay transparent after the buttons return.
    if (BoardValues::bgno == 0) UnhideLPArea();
}

void Manager::MenuB() {
    // Panels are closed before the board is hidden, so none of them is still open when
    // SwitchMenutomain brings it back.
    OffUpToolCan();
    OffDownToolCan();
    MainCan->SetActive(false);
    MenuCan->SetActive(true);
    Audioc();
}

void Manager::SwitchMenutomain() {
    MenuCan->SetActive(false);
    MainCan->SetActive(true);
    Audioc();
}

}  // namespace duelboard
