// Resume: the duel in progress is kept in the store as it changes, so that
// a duel cut short by a closed app can be put back at the next start. The
// board still starts as a fresh duel; "Resume duel" puts the kept one back
// in one tap, its timers paused so that nobody loses time to the restart.
//
// A change writes the duel's own record and the log rows and undo steps it
// made (model/kept_duel.h): never the whole log again.
#include <cmath>
#include <tuple>

#include "duel/manager.h"
#include "platform/pref_store.h"
#include "platform/saturating.h"
#include "platform/scene.h"
#include "platform/services.h"

namespace duelboard {

namespace {
constexpr const char* kPlay = "Play";
constexpr const char* kPause = "Pause";
// A running clock alone is written this often: every write waits for the
// disk. A clean close writes it at once (Flush), so only a crash can give a
// few seconds back.
constexpr float kClockWriteGap = 5;

// The record keeps the clocks as float seconds.
float RecordSeconds(std::int64_t ms) { return ClockSeconds(ms); }
std::int64_t RecordMillis(float seconds) {
    constexpr double kMost = 1e15;  // far beyond any duel, well inside the range
    if (!std::isfinite(seconds)) return 0;
    const double ms = std::round(static_cast<double>(seconds) * 1000.0);
    return static_cast<std::int64_t>(ms > kMost ? kMost : ms < -kMost ? -kMost : ms);
}

std::int32_t Number(const std::string& text) {
    std::int64_t v = 0;
    return ParseInt(text, &v) ? SaturateToInt32(v) : 0;
}

// A change as a row's cell or an undo step keeps it; one that does not read
// shows nothing.
void ReadChange(const std::string& text, std::int32_t* side, std::int32_t* amount) {
    if (!ReadChangeText(text, side, amount)) {
        *side = -1;
        *amount = 0;
    }
}

DuelRecord::Row RowOf(const LogEntry& e) {
    std::string change = ChangeText(e.side, e.amount);
    if (e.undo) change = "Undo " + change;
    return {IntText(e.number), IntText(e.p1), e.player == 1 ? change : std::string(), IntText(e.p2),
            e.player == 2 ? change : std::string()};
}

LogEntry EntryOf(const DuelRecord::Row& r) {
    LogEntry e;
    e.number = Number(r.logno);
    e.p1 = Number(r.p1lp);
    e.p2 = Number(r.p2lp);
    e.player = r.p2in.empty() ? 1 : 2;
    std::string change = e.player == 1 ? r.p1in : r.p2in;
    constexpr std::string_view kUndo = "Undo ";
    if (change.compare(0, kUndo.size(), kUndo) == 0) {
        e.undo = true;
        change.erase(0, kUndo.size());
    }
    ReadChange(change, &e.side, &e.amount);
    return e;
}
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
    const Duel& duel = D();
    const auto row = [&duel](std::size_t i) { return WriteLogRow(RowOf(duel.log[i])); };
    const auto step = [&duel](std::size_t i) {
        const UndoStep& u = duel.undo[i];
        return WriteUndoStep({u.player, u.p1before, u.p2before, ChangeText(u.side, u.amount)});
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

DuelKeeper::Log Manager::KeptLog() const { return {D().log.size(), D().undo.size(), logResets_, undoPops_}; }

std::string Manager::DuelHead(const DuelKeeper::Log& log) {
    return WriteDuelHead(CaptureDuel(false), log.rows, log.undo);
}

DuelRecord Manager::CaptureDuel(bool withLog) {
    const Duel& duel = D();
    DuelRecord d;
    d.p1lp = duel.life[0];
    d.p2lp = duel.life[1];
    d.cal1 = duel.calc[0].total;
    d.cal2 = duel.calc[1].total;
    d.logno = duel.logNumber;
    if (withLog) {
        for (const LogEntry& e : duel.log) d.rows.push_back(RowOf(e));
        for (const UndoStep& u : duel.undo) {
            d.undo.push_back({u.player, u.p1before, u.p2before, ChangeText(u.side, u.amount)});
        }
    }

    const TurnState& t = duel.turn;
    d.turn = t.number;
    d.phase = t.phase;
    d.turnText = TurnIconBText->Text();
    d.turnIcon = t.counterOn;
    d.mark1 = t.player == 1;
    d.mark2 = t.player == 2;
    d.phase1 = t.phasePlayer == 1;
    d.phase2 = t.phasePlayer == 2;

    const DuelClocks& c = duel.clocks;
    d.timers = {RecordSeconds(c.match),     RecordSeconds(c.accum[0]), RecordSeconds(c.accum[1]),
                RecordSeconds(c.turn[0]),   RecordSeconds(c.turn[1]),  RecordSeconds(c.turnMax[0]),
                RecordSeconds(c.turnMax[1])};
    d.kinds = {c.matchOn, c.accumOn, c.turnOn};
    // Which of the timer panel's controls show is the panel's own state.
    d.groups = {TimerTypeGroup->ActiveSelf(), TimerMatchGroup->ActiveSelf(), TimerTurnGroup->ActiveSelf(),
                TimerStartGroup->ActiveSelf(), TimerResetGroup->ActiveSelf()};
    d.running = c.matchRuns || c.accumRuns[0] || c.accumRuns[1] || c.turnRuns[0] || c.turnRuns[1];
    d.startText = c.started ? kPause : kPlay;
    d.timerTexts = {TimerMatch1BText->Text(), TimerAccum1BText->Text(), TimerAccum2BText->Text(),
                    TimerTurn1BText->Text(), TimerTurn2BText->Text()};
    d.warned = c.warned;

    d.marks1 = duel.marks[0];
    d.marks2 = duel.marks[1];
    if (CounterKeeper* counters = Counters()) {
        const CounterBoard board = counters->Counts();
        d.counts = board.counts;
        d.bank1 = board.bank1;
        d.bank2 = board.bank2;
    }
    return d;
}

void Manager::ApplyDuel(const DuelRecord& d) {
    Duel& duel = D();
    duel.life = {d.p1lp, d.p2lp};
    UpdateP1LP();
    UpdateP2LP();
    duel.calc[0].total = d.cal1;
    duel.calc[1].total = d.cal2;
    Cal1update();
    Cal2update();

    LogReset();
    for (const DuelRecord::Row& r : d.rows) duel.log.push_back(EntryOf(r));
    if (!duel.log.empty()) ShowRow(duel.log.back());
    duel.logNumber = d.logno;
    for (const DuelRecord::Undo& u : d.undo) {
        UndoStep step{u.player, u.p1before, u.p2before, kDamage, 0};
        ReadChange(u.change, &step.side, &step.amount);
        duel.undo.push_back(step);
    }
    UndoCheck();

    TurnState& t = duel.turn;
    t.number = d.turn;
    t.counterOn = d.turnIcon;
    t.player = d.mark1 ? 1 : d.mark2 ? 2 : 0;
    t.phase = d.phase;
    t.phasePlayer = d.phase1 ? 1 : d.phase2 ? 2 : 0;
    if (t.phase > 0) Phaseupdate();
    PaintTurn();

    DuelClocks& c = duel.clocks;
    c.match = RecordMillis(d.timers[0]);
    c.accum = {RecordMillis(d.timers[1]), RecordMillis(d.timers[2])};
    c.turn = {RecordMillis(d.timers[3]), RecordMillis(d.timers[4])};
    c.turnMax = {RecordMillis(d.timers[5]), RecordMillis(d.timers[6])};
    std::tie(c.matchOn, c.accumOn, c.turnOn) = std::tuple(d.kinds[0], d.kinds[1], d.kinds[2]);
    PaintKinds();
    Object* groups[] = {TimerTypeGroup, TimerMatchGroup, TimerTurnGroup, TimerStartGroup, TimerResetGroup};
    for (std::size_t i = 0; i < std::size(groups); ++i) groups[i]->SetActive(d.groups[i]);
    c.StopAll();
    // A duel that was cut short with its clocks running comes back as the
    // pause leaves them: every value kept, ready to go on.
    c.started = d.startText == kPause && !d.running;
    TimerStartBText->SetText(c.started ? kPause : kPlay);
    if (d.running) TimerResetGroup->SetActive(true);
    // The displays as they read.
    TimerMatch1BText->SetText(d.timerTexts[0]);
    TimerMatch2BText->SetText(d.timerTexts[0]);
    TimerAccum1BText->SetText(d.timerTexts[1]);
    TimerAccum2BText->SetText(d.timerTexts[2]);
    TimerTurn1BText->SetText(d.timerTexts[3]);
    TimerTurn2BText->SetText(d.timerTexts[4]);
    c.warned = d.warned;
    MatchWarning(false);

    duel.marks = {d.marks1, d.marks2};
    Object* marks1[] = {MatchP1S1, MatchP1S2, MatchP1S3, MatchP1S4, MatchP1S5};
    Object* marks2[] = {MatchP2S1, MatchP2S2, MatchP2S3, MatchP2S4, MatchP2S5};
    for (int i = 0; i < Duel::kMostMarks; ++i) {
        marks1[i]->SetActive(i < d.marks1);
        marks2[i]->SetActive(i < d.marks2);
    }
    Mirror();
    if (CounterKeeper* counters = Counters()) counters->RestoreCounts({d.counts, d.bank1, d.bank2});
}

}  // namespace duelboard
