// Resume: the duel in progress is kept in the store as it changes, so that
// a duel cut short by a closed app can be put back at the next start. The
// board still starts as a fresh duel; "Resume duel" puts the kept one back
// in one tap, its timers paused so that nobody loses time to the restart.
//
// A change writes the duel's own record and the log rows and undo steps it
// made (model/kept_duel.h): never the whole log again.
#include "duel/log_pan.h"
#include "duel/manager.h"
#include "platform/pref_store.h"
#include "platform/scene.h"

namespace duelboard {

namespace {
constexpr const char* kPlay = "Play";
// A running clock alone is written this often: every write waits for the
// disk. A clean close writes it at once (Flush), so only a crash can give a
// few seconds back.
constexpr float kClockWriteGap = 5;
}  // namespace

void Manager::OfferKeptDuel(const std::string& kept) {
    keeper_.offered.reset();
    DuelRecord duel;
    bool inLists = false;
    switch (ReadKeptDuel(Store(), kept, &duel, &inLists)) {
        case KeptDuel::Damaged:
            Store().SetRecord(kDuelSetAsideName, kept);
            keeper_.Forget(Store(), std::string(), KeptLog());
            break;
        case KeptDuel::Duel:
            keeper_.offered = std::move(duel);
            keeper_.offeredInLists = inLists;
            break;
        case KeptDuel::None: break;
    }
    ResumeBTool->SetActive(keeper_.offered.has_value());
    // The fresh duel is the baseline: nothing is written, and the kept duel
    // stays in the store, until the first change.
    const DuelKeeper::Log log = KeptLog();
    keeper_.Baseline(DuelHead(log), log);
    seenChanges_ = GetScene().ChangeCount();
}

void Manager::ForgetDuel() {
    keeper_.offered.reset();
    ResumeBTool->SetActive(false);
    const DuelKeeper::Log log = KeptLog();
    keeper_.Forget(Store(), DuelHead(log), log);
}

void Manager::KeepDuel(float elapsed) {
    sinceWrite_ += elapsed;
    // Every change of the duel shows on the screen, so an unchanged screen
    // needs no look at the duel.
    const std::uint64_t changes = GetScene().ChangeCount();
    const bool clockDue = clockPending_ && sinceWrite_ >= kClockWriteGap;
    if (changes == seenChanges_ && !clockDue) return;
    seenChanges_ = changes;
    WriteDuel(false);
}

void Manager::Flush() { WriteDuel(true); }

void Manager::WriteDuel(bool now) {
    const DuelKeeper::Log log = KeptLog();
    std::string head = DuelHead(log);
    const bool logMoved = keeper_.LogMoved(log);
    if (!logMoved && head == keeper_.Head()) {
        clockPending_ = false;
        return;
    }
    if (!now && !logMoved && sinceWrite_ < kClockWriteGap && SameApartFromClocks(head, keeper_.Head())) {
        clockPending_ = true;
        return;
    }
    clockPending_ = false;
    sinceWrite_ = 0;
    const std::vector<Object*>& rows = LogParent->Children();
    const auto row = [&rows](std::size_t i) {
        auto* pan = dynamic_cast<LogPan*>(rows[i]->FindBehaviour(LogPan::kClassName));
        if (pan == nullptr) return WriteLogRow({});
        return WriteLogRow({pan->logno->Text(), pan->logp1lp->Text(), pan->logp1in->Text(), pan->logp2lp->Text(),
                            pan->logp2in->Text()});
    };
    const auto step = [this](std::size_t i) {
        const UndoStep& u = undo_[i];
        return WriteUndoStep({u.player, u.p1before, u.p2before, u.change});
    };
    keeper_.Write(Store(), std::move(head), log, row, step);
    if (keeper_.offered) {
        keeper_.offered.reset();
        ResumeBTool->SetActive(false);
    }
}

void Manager::ResumeB() {
    if (keeper_.offered) {
        const DuelRecord duel = std::move(*keeper_.offered);
        const bool inLists = keeper_.offeredInLists;
        keeper_.offered.reset();
        ApplyDuel(duel);
        ResumeBTool->SetActive(false);
        // The lists hold the duel's rows already, unless they came in a
        // record of the previous version; the record itself is written again
        // (its clocks are paused now).
        keeper_.Baseline(std::string(), KeptLog(), inLists ? duel.rows.size() : 0, inLists ? duel.undo.size() : 0);
        WriteDuel(true);
    }
    Audioc();
}

DuelKeeper::Log Manager::KeptLog() const { return {LogParent->Children().size(), undo_.size(), logResets_, undoPops_}; }

std::string Manager::DuelHead(const DuelKeeper::Log& log) {
    return WriteDuelHead(CaptureDuel(false), log.rows, log.undo);
}

DuelRecord Manager::CaptureDuel(bool withLog) {
    DuelRecord d;
    d.p1lp = p1lp;
    d.p2lp = p2lp;
    d.cal1 = cal1int;
    d.cal2 = cal2int;
    d.logno = logno;
    if (withLog) {
        for (Object* row : LogParent->Children()) {
            if (auto* pan = dynamic_cast<LogPan*>(row->FindBehaviour(LogPan::kClassName))) {
                d.rows.push_back({pan->logno->Text(), pan->logp1lp->Text(), pan->logp1in->Text(), pan->logp2lp->Text(),
                                  pan->logp2in->Text()});
            }
        }
        for (const UndoStep& u : undo_) d.undo.push_back({u.player, u.p1before, u.p2before, u.change});
    }

    d.turn = TurnQty;
    d.phase = PhaseQty;
    d.turnText = TurnIconBText->Text();
    d.turnIcon = TurnIconB->ActiveSelf();
    d.mark1 = TurnIconP1BG->ActiveSelf();
    d.mark2 = TurnIconP2BG->ActiveSelf();
    d.phase1 = PhaseP1PB->ActiveSelf();
    d.phase2 = PhaseP2PB->ActiveSelf();

    d.timers = {timermatchtimer, timer1accumtimer,   timer2accumtimer,  timer1turntimer,
                timer2turntimer, timer1turnMaxtimer, timer2turnMaxtimer};
    // A kind is on while its display is shown in itself; the board may be
    // hidden behind a pad at the moment.
    d.kinds = {TimerMatch1Pan->ActiveSelf(), TimerAccum1Pan->ActiveSelf(), TimerTurn1PanTurn->ActiveSelf()};
    d.groups = {TimerTypeGroup->ActiveSelf(), TimerMatchGroup->ActiveSelf(), TimerTurnGroup->ActiveSelf(),
                TimerStartGroup->ActiveSelf(), TimerResetGroup->ActiveSelf()};
    d.running = TimerMatchbool || Timer1Accumbool || Timer2Accumbool || Timer1Turnbool || Timer2Turnbool;
    d.startText = TimerStartBText->Text();
    d.timerTexts = {TimerMatch1BText->Text(), TimerAccum1BText->Text(), TimerAccum2BText->Text(),
                    TimerTurn1BText->Text(), TimerTurn2BText->Text()};
    d.warned = TimerWarnQty;

    d.marks1 = MatchP1Qty;
    d.marks2 = MatchP2Qty;
    if (CounterKeeper* counters = Counters()) {
        const CounterBoard board = counters->Counts();
        d.counts = board.counts;
        d.bank1 = board.bank1;
        d.bank2 = board.bank2;
    }
    return d;
}

void Manager::ApplyDuel(const DuelRecord& d) {
    p1lp = d.p1lp;
    p2lp = d.p2lp;
    UpdateP1LP();
    UpdateP2LP();
    cal1int = d.cal1;
    cal2int = d.cal2;
    Cal1update();
    Cal2update();

    LogReset();
    for (const DuelRecord::Row& r : d.rows) {
        Object* row = GetScene().Instantiate(*LogCalPanPrefeb, LogParent);
        if (auto* pan = dynamic_cast<LogPan*>(row->FindBehaviour(LogPan::kClassName))) {
            pan->logno->SetText(r.logno);
            pan->logp1lp->SetText(r.p1lp);
            pan->logp1in->SetText(r.p1in);
            pan->logp2lp->SetText(r.p2lp);
            pan->logp2in->SetText(r.p2in);
        }
    }
    logno = d.logno;
    for (const DuelRecord::Undo& u : d.undo) undo_.push_back({u.player, u.p1before, u.p2before, u.change});
    UndoCheck();

    TurnQty = d.turn;
    TurnIconBText->SetText(d.turnText);
    TurnIconB->SetActive(d.turnIcon);
    TurnIconP1BG->SetActive(d.mark1);
    TurnIconP2BG->SetActive(d.mark2);
    PhaseQty = d.phase;
    if (PhaseQty > 0) Phaseupdate();
    PhaseP1PB->SetActive(d.phase1);
    PhaseP1MB->SetActive(d.phase1);
    PhaseP2PB->SetActive(d.phase2);
    PhaseP2MB->SetActive(d.phase2);

    timermatchtimer = d.timers[0];
    timer1accumtimer = d.timers[1];
    timer2accumtimer = d.timers[2];
    timer1turntimer = d.timers[3];
    timer2turntimer = d.timers[4];
    timer1turnMaxtimer = d.timers[5];
    timer2turnMaxtimer = d.timers[6];
    const auto [match, accum, turn] = d.kinds;
    for (Object* o : {TimerMatch1Pan, TimerMatch2Pan}) o->SetActive(match);
    for (Object* o : {TimerAccum1Pan, TimerAccum2Pan}) o->SetActive(accum);
    for (Object* o : {TimerTurn1PanTurn, TimerTurn2PanTurn}) o->SetActive(turn);
    for (Object* o : {TimerTurn1Pan, TimerTurn2Pan}) o->SetActive(accum || turn);
    for (Object* o : {Timer1Pan, Timer2Pan}) o->SetActive(match || accum || turn);
    Object* groups[] = {TimerTypeGroup, TimerMatchGroup, TimerTurnGroup, TimerStartGroup, TimerResetGroup};
    for (std::size_t i = 0; i < std::size(groups); ++i) groups[i]->SetActive(d.groups[i]);
    TimerMatchbool = Timer1Accumbool = Timer2Accumbool = Timer1Turnbool = Timer2Turnbool = Timerbool = false;
    TimerStartBText->SetText(d.startText);
    if (d.running) {
        // Back as the pause leaves them: every value kept, ready to go on.
        TimerStartBText->SetText(kPlay);
        TimerResetGroup->SetActive(true);
    }
    TimerMatch1BText->SetText(d.timerTexts[0]);
    TimerMatch2BText->SetText(d.timerTexts[0]);
    TimerAccum1BText->SetText(d.timerTexts[1]);
    TimerAccum2BText->SetText(d.timerTexts[2]);
    TimerTurn1BText->SetText(d.timerTexts[3]);
    TimerTurn2BText->SetText(d.timerTexts[4]);
    TimerWarnQty = d.warned;
    MatchWarning(false);

    MatchP1Qty = d.marks1;
    MatchP2Qty = d.marks2;
    Object* marks1[] = {MatchP1S1, MatchP1S2, MatchP1S3, MatchP1S4, MatchP1S5};
    Object* marks2[] = {MatchP2S1, MatchP2S2, MatchP2S3, MatchP2S4, MatchP2S5};
    for (int i = 0; i < 5; ++i) {
        marks1[i]->SetActive(i < MatchP1Qty);
        marks2[i]->SetActive(i < MatchP2Qty);
    }
    if (CounterKeeper* counters = Counters()) counters->RestoreCounts({d.counts, d.bank1, d.bank2});
}

}  // namespace duelboard
