/*
 * Runs two small entry flows over the settings store: a name entry for either player and a panel
 * for the starting life points. The text being typed lives in the labels NameEditText and
 * StartTypedText, and nothing is stored until OK or a set handler finds it valid. After a write,
 * Refresh reads the settings again and repaints the labels, so the store stays the one source of
 * what the board shows. nameq ties the name handlers together: OpenName sets it, CloseName clears
 * it, and at 0 typed text is ignored.
 */
#include "duel_setup/duel_setup.h"

#include "platform/services.h"
#include "settings/board_values.h"
#include "settings/duel_setup.h"
#include "settings/history_texts.h"
#include "settings/pref_keys.h"

namespace duelboard {

namespace {

// The caller picks the font, since a name may need another one than the language's captions do.
// Null entries are skipped.
void SetAll(const std::vector<Label*>& labels, const std::string& text, const char* font) {
    for (Label* l : labels) {
        if (l == nullptr) continue;
        l->SetText(text);
        l->SetFont(font);
    }
}

// An index past the end or a null entry is passed over, so a scene may wire fewer captions than
// Refresh fills.
void Caption(const std::vector<Label*>& labels, std::size_t i, HistoryText text, std::int32_t language) {
    if (i < labels.size() && labels[i] != nullptr) {
        labels[i]->SetText(HistoryTextIn(text, language));
        labels[i]->SetFont(FontFor(language));
    }
}

}  // namespace

const ClassInfo& DuelSetupCS::Info() {
    static const ClassInfo info = ClassBuilder<DuelSetupCS>("DuelSetupCS")
                                      .Field("P1NameTexts", &DuelSetupCS::P1NameTexts)
                                      .Field("P2NameTexts", &DuelSetupCS::P2NameTexts)
                                      .Field("NameCan", &DuelSetupCS::NameCan)
                                      .Field("NameEditText", &DuelSetupCS::NameEditText)
                                      .Field("NameHintText", &DuelSetupCS::NameHintText)
                                      .Field("NameCaptions", &DuelSetupCS::NameCaptions)
                                      .Field("StartLPText", &DuelSetupCS::StartLPText)
                                      .Field("ResetQuestionText", &DuelSetupCS::ResetQuestionText)
                                      .Field("StartTypedText", &DuelSetupCS::StartTypedText)
                                      .Field("StartCaptions", &DuelSetupCS::StartCaptions)
                                      .Field("AudioClick", &DuelSetupCS::AudioClick)
                                      .Field("nameq", &DuelSetupCS::nameq)
                                      .Handler("P1NameB", &DuelSetupCS::P1NameB)
                                      .Handler("P2NameB", &DuelSetupCS::P2NameB)
                                      .Handler("NameTypeB", &DuelSetupCS::NameTypeB)
                                      .Handler("NameBackB", &DuelSetupCS::NameBackB)
                                      .Handler("NameOkB", &DuelSetupCS::NameOkB)
                                      .Handler("NameCancelB", &DuelSetupCS::NameCancelB)
                                      .Handler("NameDefaultB", &DuelSetupCS::NameDefaultB)
                                      .Handler("StartLPSetB", &DuelSetupCS::StartLPSetB)
                                      .Handler("StartDigitB", &DuelSetupCS::StartDigitB)
                                      .Handler("StartClearB", &DuelSetupCS::StartClearB)
                                      .Handler("StartTypedB", &DuelSetupCS::StartTypedB)
                                      .Build();
    return info;
}

void DuelSetupCS::Start() { Refresh(); }

// Refresh keeps the language it read in language_, so one switch leads to one repaint and the
// other frames cost a single read.
void DuelSetupCS::Update(float /*elapsed*/) {
    // A language switch rewrites some of the name labels with its own texts.
    if (Read(Store(), key::Language) != language_) Refresh();
}

// Reads language_ first because every font and caption below depends on it. Safe to repeat: it
// changes labels only, never a setting.
void DuelSetupCS::Refresh() {
    language_ = Read(Store(), key::Language);
    const char* font = FontFor(language_);
    names_[0] = PlayerName(Store(), 1);
    names_[1] = PlayerName(Store(), 2);
    SetAll(P1NameTexts, names_[0], FontForText(names_[0], language_));
    SetAll(P2NameTexts, names_[1], FontForText(names_[1], language_));
    Caption(NameCaptions, 0, HistoryText::NameTitle, language_);
    Caption(NameCaptions, 1, HistoryText::Ok, language_);
    Caption(NameCaptions, 2, HistoryText::Default, language_);
    Caption(NameCaptions, 3, HistoryText::Cancel, language_);
    Caption(StartCaptions, 0, HistoryText::StartTitle, language_);
    Caption(StartCaptions, 1, HistoryText::StartTyped, language_);
    Caption(StartCaptions, 2, HistoryText::Set, language_);
    Caption(StartCaptions, 3, HistoryText::StartLP, language_);
    Caption(StartCaptions, 4, HistoryText::History, language_);
    // A repaint also puts the ordinary hint back over a refusal that NameTypeB left there.
    if (NameHintText != nullptr) {
        NameHintText->SetText(HistoryTextIn(HistoryText::NameHint, language_));
        NameHintText->SetFont(font);
    }
    StartLPText->SetText(IntText(StartingLife(Store())));
    ResetQuestionText->SetText(Filled(HistoryTextIn(HistoryText::BackTo, language_), IntText(StartingLife(Store()))));
    ResetQuestionText->SetFont(font);
}

// A click still sounding is not restarted, so quick taps share one sound.
void DuelSetupCS::Click() {
    if (AudioClick != nullptr && !AudioClick->IsPlaying()) AudioClick->Play();
}

// Tapping the other name while the entry is open just switches the player and replaces the draft.
// Any player but 2 takes player 1's key.
void DuelSetupCS::OpenName(int player) {
    nameq = player;
    // The stored name, so an empty entry means the default one.
    NameEditText->SetText(Read(Store(), player == 2 ? key::P2Name : key::P1Name));
    NameEditText->SetFont(FontFor(language_));
    NameHintText->SetText(HistoryTextIn(HistoryText::NameHint, language_));
    NameCan->SetActive(true);
    BoardValues::RestartAutoHide();
    Click();
}

// The draft stays in its label, but with nameq at 0 no handler changes or stores it, and the next
// OpenName overwrites it.
void DuelSetupCS::CloseName() {
    nameq = 0;
    NameCan->SetActive(false);
    BoardValues::RestartAutoHide();
}

void DuelSetupCS::P1NameB() { OpenName(1); }
void DuelSetupCS::P2NameB() { OpenName(2); }

// The text replaces the whole draft. A refused one changes only the hint, and the next accepted
// one brings the usual hint back.
void DuelSetupCS::NameTypeB(Label* text) {
    if (nameq == 0 || text == nullptr) return;
    if (!ValidName(text->Text())) {
        NameHintText->SetText(HistoryTextIn(HistoryText::NameRefused, language_));
        return;
    }
    NameEditText->SetText(text->Text());
    NameEditText->SetFont(FontForText(text->Text(), language_));
    NameHintText->SetText(HistoryTextIn(HistoryText::NameHint, language_));
}

void DuelSetupCS::NameBackB() {
    if (nameq != 0) NameEditText->SetText(WithoutLastCharacter(NameEditText->Text()));
    Click();
}

// CloseName has to come after the write because it zeroes nameq, which picks the key. A draft that
// is not valid closes the entry too, and the stored name stays.
void DuelSetupCS::NameOkB() {
    if (nameq != 0 && ValidName(NameEditText->Text())) {
        Write(Store(), nameq == 2 ? key::P2Name : key::P1Name, NameEditText->Text());
        Refresh();
    }
    CloseName();
    Click();
}

void DuelSetupCS::NameCancelB() {
    CloseName();
    Click();
}

// Only empties the draft; the stored name changes with OK, and Cancel still keeps it.
void DuelSetupCS::NameDefaultB() {
    if (nameq != 0) NameEditText->SetText("");
    Click();
}

// Takes a preset amount or the one StartTypedB has parsed. The typed draft is cleared in either
// case, so choosing a preset drops a half-typed number.
void DuelSetupCS::StartLPSetB(std::int32_t amount) {
    if (ValidStartLP(amount)) {
        Write(Store(), key::StartLP, amount);
        Refresh();
    }
    StartTypedText->SetText("");
    Click();
}

// Builds the longer text first and keeps it only if it passes: "800" and "0" give "8000", while
// "0" on an empty draft gives 0 and is refused, as is a seventh digit. The last test keeps out
// signs and blanks whatever ParseInt makes of them. ValidStartLP is left to StartTypedB, since a
// number half typed may not pass it yet.
void DuelSetupCS::StartDigitB(Label* digit) {
    const std::string text = StartTypedText->Text() + (digit != nullptr ? digit->Text() : std::string());
    std::int64_t v = 0;
    // Six digits at most, no leading zero, digits only.
    if (text.size() <= 6 && ParseInt(text, &v) && v > 0 && text.find_first_not_of("0123456789") == std::string::npos) {
        StartTypedText->SetText(text);
    }
    Click();
}

void DuelSetupCS::StartClearB() {
    StartTypedText->SetText("");
    Click();
}

void DuelSetupCS::StartTypedB() {
    std::int64_t v = 0;
    // The digit keys hold the draft to six digits, at most 999999, so the cast to 32 bits loses
    // nothing. StartLPSetB clears the draft and clicks itself, hence the early return; a refused
    // amount stays to be corrected.
    if (ParseInt(StartTypedText->Text(), &v) && ValidStartLP(v)) {
        StartLPSetB(static_cast<std::int32_t>(v));
        return;
    }
    Click();
}

}  // namespace duelboard
