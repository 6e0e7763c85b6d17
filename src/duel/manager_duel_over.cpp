// The end of a duel: the card shown when a total reaches 0, the next duel it
// offers, and the history every finished duel joins.
#include <cmath>

#include "duel/manager.h"
#include "model/duel_history.h"
#include "platform/pref_store.h"
#include "platform/services.h"
#include "settings/board_values.h"
#include "settings/duel_setup.h"
#include "settings/history_texts.h"
#include "settings/pref_keys.h"

namespace duelboard {

void Manager::StartDuelClock() {
    duelSeconds_ = 0;
    duelStartUnixMs_ = NowUnixMs();
    rowTimes_.clear();
}

std::int64_t Manager::DuelMs() const {
    // A run of a thousand days is past any duel; the cap keeps the cast defined.
    const double ms = std::floor(duelSeconds_ * 1000.0);
    return ms < 8.64e10 ? static_cast<std::int64_t>(ms) : static_cast<std::int64_t>(8.64e10);
}

void Manager::KeepFinishedDuel() {
    const std::vector<DuelRecord::Row> rows = CaptureDuel(true).rows;
    // A duel without a single change is no duel to remember.
    if (rows.empty()) return;
    DuelSummary d;
    d.startUnixMs = duelStartUnixMs_;
    d.lengthMs = DuelMs();
    d.name1 = PlayerName(Store(), 1);
    d.name2 = PlayerName(Store(), 2);
    d.winner = WinnerOf(p1lp, p2lp);
    d.startLP = StartingLife(Store());
    d.final1 = p1lp;
    d.final2 = p2lp;
    d.turns = TurnQty;
    d.marks1 = MatchP1Qty;
    d.marks2 = MatchP2Qty;
    // The times belong to the latest rows; rows a resume put back have none.
    const std::size_t untimed = rows.size() > rowTimes_.size() ? rows.size() - rowTimes_.size() : 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const DuelRecord::Row& r = rows[i];
        const std::int64_t at = i < untimed ? 0 : rowTimes_[i - untimed];
        d.log.push_back({at, r.logno, r.p1lp, r.p1in, r.p2lp, r.p2in});
    }
    DuelHistory history(Store());
    history.Add(d);
    BoardValues::historyq = static_cast<std::int32_t>(history.Count());
    // Kept once: the duel's rows leave with the reset that follows.
    rowTimes_.clear();
}

void Manager::ShowDuelOverIfEnded() {
    if (p1lp > 0 && p2lp > 0) return;
    const std::int32_t language = Read(Store(), key::Language);
    const auto text = [language](HistoryText t) { return HistoryTextIn(t, language); };
    const std::int32_t winner = WinnerOf(p1lp, p2lp);
    DuelOverText->SetText(winner == 0 ? std::string(text(HistoryText::NoWinner))
                                      : Filled(text(HistoryText::Wins), PlayerName(Store(), winner)));
    DuelOverDetailText->SetText(IntText(p1lp) + " \xE2\x80\x93 " + IntText(p2lp) + "   " +
                                Filled(text(HistoryText::After), LengthText(DuelMs()), IntText(TurnQty)));
    DuelOverTitleText->SetText(text(HistoryText::DuelOver));
    DuelOverNextText->SetText(text(HistoryText::NextDuel));
    DuelOverUndoText->SetText(text(HistoryText::Undo));
    DuelOverCloseText->SetText(text(HistoryText::PlayOn));
    for (Label* l :
         {DuelOverTitleText, DuelOverText, DuelOverDetailText, DuelOverNextText, DuelOverUndoText, DuelOverCloseText}) {
        l->SetFont(FontForText(l->Text(), language));
    }
    OffUpToolCan();
    OffDownToolCan();
    DuelOverCan->SetActive(true);
}

void Manager::DuelOverNextB() {
    switch (WinnerOf(p1lp, p2lp)) {
        case 1: MatchP1Add(); break;
        case 2: MatchP2Add(); break;
        default: break;
    }
    Reset8000B();
}

void Manager::DuelOverCloseB() {
    DuelOverCan->SetActive(false);
    BoardValues::RestartAutoHide();
    Audioc();
}

}  // namespace duelboard
