#include "languages/language_change.h"

#include "languages/added_texts.h"
#include "languages/main_texts.h"
#include "model/duel.h"
#include "platform/scene.h"
#include "platform/services.h"
#include "settings/pref_keys.h"
#include "settings/tool_texts.h"

namespace duelboard {

namespace {

constexpr std::int32_t kUITextCount = 23;
// The font-only label whose text a switch empties.
constexpr std::size_t kEmptiedUIText = 4;
// The font-only labels that carry the two calculators' totals.
constexpr std::size_t kCal1Total = 2;
constexpr std::size_t kCal2Total = 3;

void Hide(Object* o) {
    if (o != nullptr) o->SetActive(false);
}

}  // namespace

const ClassInfo& LanguageChange::Info() {
    static const ClassInfo info = ClassBuilder<LanguageChange>("LanguageChange")
                                      .Field("MainText", &LanguageChange::MainText)
                                      .Field("UIText", &LanguageChange::UIText)
                                      .Field("P1Phase", &LanguageChange::P1Phase)
                                      .Field("P2Phase", &LanguageChange::P2Phase)
                                      .Field("P1PhaseM", &LanguageChange::P1PhaseM)
                                      .Field("P2PhaseM", &LanguageChange::P2PhaseM)
                                      .Field("enfont", &LanguageChange::enfont)
                                      .Field("en2font", &LanguageChange::en2font)
                                      .Field("jpfont", &LanguageChange::jpfont)
                                      .Field("ctfont", &LanguageChange::ctfont)
                                      .Field("csfont", &LanguageChange::csfont)
                                      .Field("mtextq", &LanguageChange::mtextq)
                                      .Field("uiq", &LanguageChange::uiq)
                                      .Field("LanguageShown", &LanguageChange::LanguageShown)
                                      .Handler("LanguageENUpdate", &LanguageChange::LanguageENUpdate)
                                      .Handler("LanguageEN2Update", &LanguageChange::LanguageEN2Update)
                                      .Handler("LanguageCTUpdate", &LanguageChange::LanguageCTUpdate)
                                      .Handler("LanguageCSUpdate", &LanguageChange::LanguageCSUpdate)
                                      .Handler("LanguageJPUpdate", &LanguageChange::LanguageJPUpdate)
                                      .Handler("OffPhase", &LanguageChange::OffPhase)
                                      .Build();
    return info;
}

// The layout is laid out in English with the English font, so a stored 0
// (or a code no switch writes) leaves it exactly as it is.
void LanguageChange::Start() {
    switch (Read(Store(), key::Language)) {
        case 1: LanguageEN2Update(); break;
        case 2: LanguageCTUpdate(); break;
        case 3: LanguageCSUpdate(); break;
        case 4: LanguageJPUpdate(); break;
        default: break;
    }
}

void LanguageChange::LanguageENUpdate() { Switch(0, enfont); }
void LanguageChange::LanguageEN2Update() { Switch(1, en2font); }
void LanguageChange::LanguageCTUpdate() { Switch(2, ctfont); }
void LanguageChange::LanguageCSUpdate() { Switch(3, csfont); }
void LanguageChange::LanguageJPUpdate() { Switch(4, jpfont); }

void LanguageChange::Switch(std::int32_t code, const std::string& font) {
    // A layout with shorter lists fills what it has rather than reading
    // past their ends.
    for (mtextq = 0; mtextq < static_cast<std::int32_t>(kMainTextSlots); ++mtextq) {
        const auto slot = static_cast<std::size_t>(mtextq);
        if (slot >= MainText.size() || MainText[slot] == nullptr) continue;
        MainText[slot]->SetText(MainTextRow(slot).In(code));
        MainText[slot]->SetFont(font);
    }
    for (uiq = 0; uiq < kUITextCount; ++uiq) {
        const auto position = static_cast<std::size_t>(uiq);
        if (position < UIText.size() && UIText[position] != nullptr) UIText[position]->SetFont(font);
    }
    if (kEmptiedUIText < UIText.size() && UIText[kEmptiedUIText] != nullptr) UIText[kEmptiedUIText]->SetText("");
    ApplyAddedTexts(code, font);
    FollowPlaceholders(code);
    if (LanguageShown != nullptr) LanguageShown->SetText(IntText(code));
    Write(Store(), key::Language, code);
    OffPhase();
}

// Labels of the screen the table has no slot for; a layout without one of
// them (a smaller test screen) simply has nothing to write there.
void LanguageChange::ApplyAddedTexts(std::int32_t code, const std::string& font) {
    std::size_t count = 0;
    const AddedText* rows = AddedTexts(&count);
    for (std::size_t i = 0; i < count; ++i) {
        Object* o = GetScene().FindPath(rows[i].path);
        Label* label = o != nullptr ? o->GetLabel() : nullptr;
        if (label == nullptr) continue;
        label->SetText(rows[i].text.In(code));
        label->SetFont(font);
    }
}

// A calculator at 0 shows its placeholder, which the calculator itself only
// writes again at its next change; left alone, the old language's word would
// stand beside the new language's keys. Only a label that shows a
// placeholder is touched: a total stays as it is.
void LanguageChange::FollowPlaceholders(std::int32_t code) {
    for (std::size_t position : {kCal1Total, kCal2Total}) {
        if (position >= UIText.size() || UIText[position] == nullptr) continue;
        Label& total = *UIText[position];
        for (std::int32_t column : {0, 2, 3, 4}) {
            if (total.Text() == CalcPlaceholder(column)) {
                total.SetText(CalcPlaceholder(code));
                break;
            }
        }
    }
}

// The phase goes on, with its controls hidden on both sides until tracking
// shows them again.
void LanguageChange::OffPhase() {
    CurrentDuel().turn.phasePlayer = 0;
    Hide(P1Phase);
    Hide(P2Phase);
    Hide(P1PhaseM);
    Hide(P2PhaseM);
}

}  // namespace duelboard
