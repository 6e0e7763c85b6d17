// The end of a duel: the card shown when a total reaches 0, the next duel it
// offers, and the history every finished duel joins.
#include "duel/manager.h"
#include "model/duel_history.h"
#include "platform/pref_store.h"
#include "platform/services.h"
#include "settings/board_values.h"
#include "settings/duel_setup.h"
#include "settings/history_texts.h"
#include "settings/pref_keys.h"
#include "settings/spoken_texts.h"

namespace duelboard {

void Manager::KeepFinishedDuel() {
    // A duel without a single change is no duel to remember; once kept, the
    // reset that follows empties its log, so it is kept once.
    if (D().log.empty()) return;
    DuelHistory history(Store());
    history.Add(SummaryOf(D(), PlayerName(Store(), 1), PlayerName(Store(), 2), StartingLife(Store())));
    BoardValues::historyq = static_cast<std::int32_t>(history.Count());
}

void Manager::ShowDuelOverIfEnded() {
    if (!D().AtZero()) return;
    const std::int32_t language = Read(Store(), key::Language);
    const auto text = [language](HistoryText t) { return HistoryTextIn(t, language); };
    const std::int32_t winner = D().Winner();
    DuelOverText->SetText(winner == 0 ? std::string(text(HistoryText::NoWinner))
                                      : Filled(text(HistoryText::Wins), PlayerName(Store(), winner)));
    DuelOverDetailText->SetText(IntText(p1lp) + " \xE2\x80\x93 " + IntText(p2lp) + "   " +
                                Filled(text(HistoryText::After), LengthText(D().elapsedMs), IntText(D().turn.number)));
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
    const std::string pause = SentenceBreak(language);
    Announce(DuelOverTitleText->Text() + pause + DuelOverText->Text() + pause + DuelOverDetailText->Text());
}

void Manager::DuelOverNextB() {
    switch (D().Winner()) {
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
