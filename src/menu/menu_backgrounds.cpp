// The background panel of the menu: the ten choices with their extras from
// the fifth press on, the status text and the caption resets, the icon
// colour sliders and the player-area tint.
#include <string>

#include "menu/menu.h"
#include "platform/saturating.h"
#include "platform/services.h"
#include "settings/background_tint.h"
#include "settings/board_values.h"
#include "settings/text_language.h"

namespace duelboard {

namespace {

// A choice hides the backgrounds with MBGAllOff, records its id through SelectBackground, shows
// its own object and calls HideLPA; the empty choice, id 0, calls UnhideLPA instead. Presses are
// counted in ClickB, ClickR, clickc and clickbg1s, and the fifth press of a counted choice brings
// its extra. Some choices clear the counts of others, so an extra depends on what was pressed in
// between. The id has to be set before MBArrowRotate runs, because placement works out its target
// from bgno.
constexpr Rgba kCaption = Rgba8(255, 255, 255, 230);
constexpr Rgba kCaptionExtra = Rgba8(255, 255, 0, 230);
constexpr Rgba kIconPlain = Rgba8(255, 255, 255, 230);

// Status texts of ids 1 to 9, by language column.
constexpr const char* kStatus[9][kTextColumns] = {
    {"Black", "黑色", "黑色", "ブラック"},
    {"Retro", "復古", "复古", "レトロ"},
    {"Space", "宇宙", "宇宙", "宇宙"},
    {"Steel", "鋼面", "钢面", "鋼面"},
    {"Icon", "標誌", "图标", "アイコン"},
    {"1", "1", "1", "1"},
    {"2", "2", "2", "2"},
    {"3 P1", "3 P1", "3 P1", "3 P1"},
    {"3 P2", "3 P2", "3 P2", "3 P2"},
};

}  // namespace

void MenuCS::MBackgroundB() {
    // OffMenuGroup2 hides MBGPan too, so the panel has to be shown after it.
    OffMenuGroup2();
    MBGPan->SetActive(true);
    Audioc();
}

void MenuCS::MBGDefaultPanB() {
    for (Object* o : {BG3AB, BG3BB, BGBGroup}) o->SetActive(false);
    BGDBGroup->SetActive(true);
    BG0CanSlider->SetActive(false);
    Audioc();
}

void MenuCS::MBGAllOff() {
    // BGD1SPCan and BGSP2 are outside this list: the first is hidden by MBGDefault1TextReset, the
    // second by MBGDefaultB.
    for (Object* o : {BG0CanSlider, BG0Can, BG1Can, BG2Can, BG3Can, BGD1Can, BGD2Can, BGD3Can, BGSP1}) {
        o->SetActive(false);
    }
}

void MenuCS::MBGtextUpdate() {
    MBGShown->SetText(IntText(bgno));
    // Id 0 has no row, so the old status text stays and MBGDefaultB clears it itself. Id 5 reads
    // row 4, the icon texts.
    if (bgno < 1 || bgno > 9) return;
    MBGStatusText->SetText(kStatus[bgno - 1][ColumnFor(Read(Store(), key::Language))]);
}

void MenuCS::MBGDefaultTextReset() { BGD0BText->SetColor(kCaption); }

// More than a caption reset: it also hides the extra and restarts the count, so five new presses
// are needed.
void MenuCS::MBGDefault1TextReset() {
    BGD1BText->SetColor(kCaption);
    BGD1SPCan->SetActive(false);
    ClickR = 0;
}

void MenuCS::MBGDefault2TextReset() {
    BGD2BText->SetColor(kCaption);
    BGD2BText->SetText(ColumnFor(Read(Store(), key::Language)) == kEnglishText ? "Space" : "宇宙");
}

void MenuCS::MBGIconTextReset() { BGIconBText->SetColor(kCaption); }

void MenuCS::MBGALLTextReset() {
    MBGDefaultTextReset();
    MBGDefault2TextReset();
    MBGDefault1TextReset();
    MBGIconTextReset();
}

void MenuCS::HideLPA() { SetPlayerAreaTint(MP1LPArea, MP2LPArea, false); }
void MenuCS::UnhideLPA() { SetPlayerAreaTint(MP1LPArea, MP2LPArea, true); }

void MenuCS::MBGDefaultB() {
    MBGAllOff();
    for (Object* o : {BGSP2, BG3AB, BG3BB, BGBGroup, BGDBGroup}) o->SetActive(false);
    MBGStatusText->SetText("");
    bgno = 0;
    MBGShown->SetText(IntText(bgno));
    Write(Store(), key::BGID, 0);
    ClickR = 0;
    // ClickA counts presses of the Manual entry, so going back to id 0 also restarts the count
    // that leads to BGSP2.
    ClickA = 0;
    ClickB = 0;
    BoardValues::clickbg1s = 0;
    BoardValues::clickc = 0;
    MBGALLTextReset();
    UnhideLPA();
    Audioc();
}

void MenuCS::SelectBackground(std::int32_t id) {
    bgno = id;
    MBGtextUpdate();
    Write(Store(), key::BGID, id);
}

void MenuCS::MBGDefault0B() {
    MBGAllOff();
    SelectBackground(1);
    BoardValues::clickbg1s = 0;
    MBGIconTextReset();
    HideLPA();
    ClickB = AddSaturating(ClickB, 1);
    Audioc();
    // Presses one to four show no object, which is the black background; from the fifth on BGSP1
    // and BGD2Can appear while the id stays 1.
    if (ClickB < 5) {
        MBGDefaultTextReset();
        return;
    }
    MBGAllOff();
    BGSP1->SetActive(true);
    BGD2Can->SetActive(true);
    BGD0BText->SetColor(kCaptionExtra);
}

void MenuCS::MBGDefault1B() {
    MBGAllOff();
    SelectBackground(2);
    BoardValues::clickbg1s = 0;
    MBGIconTextReset();
    ClickR = AddSaturating(ClickR, 1);
    // The two objects exclude each other: at ClickR 4 BGD1Can is shown, at 5 BGD1SPCan takes its
    // place.
    const bool extra = ClickR >= 5;
    BGD1Can->SetActive(!extra);
    BGD1SPCan->SetActive(extra);
    BGD1BText->SetColor(extra ? kCaptionExtra : kCaption);
    HideLPA();
    Audioc();
}

void MenuCS::MBGDefault2B() {
    MBGAllOff();
    SelectBackground(3);
    BoardValues::clickc = AddSaturating(BoardValues::clickc, 1);
    // Puts the language's caption back first, since the extra below overwrites it: at clickc 5 the
    // key reads 5 mph, at 6 it reads 6 mph.
    MBGDefault2TextReset();
    if (BoardValues::clickc < 5) {
        BGD2BText->SetColor(kCaption);
    } else {
        BGD2BText->SetColor(kCaptionExtra);
        BGD2BText->SetText(IntText(BoardValues::clickc) + " mph");
    }
    BoardValues::clickbg1s = 0;
    MBGIconTextReset();
    BGD2Can->SetActive(true);
    HideLPA();
    Audioc();
}

void MenuCS::MBGDefault3B() {
    MBGAllOff();
    SelectBackground(4);
    ClickB = 0;
    BoardValues::clickc = 0;
    BoardValues::clickbg1s = 0;
    MBGALLTextReset();
    BGD3Can->SetActive(true);
    HideLPA();
    Audioc();
}

void MenuCS::MBG0B() {
    MBGAllOff();
    BG0Can->SetActive(true);
    BG0CanSlider->SetActive(true);
    SelectBackground(5);
    BGBGroup->SetActive(true);
    BG3AB->SetActive(false);
    BG3BB->SetActive(false);
    MBArrowRotate();
    BGDBGroup->SetActive(false);
    HideLPA();
    ClickB = 0;
    MBGDefaultTextReset();
    BoardValues::clickc = 0;
    MBGDefault2TextReset();
    MBGDefault1TextReset();
    BoardValues::clickbg1s = AddSaturating(BoardValues::clickbg1s, 1);
    if (BoardValues::clickbg1s > 4) {
        BGIconBText->SetColor(kCaptionExtra);  // the colour cycling takes over
    } else {
        // Presses one to four also undo a colour set with the sliders.
        if (Image* im = BG0Can->GetImage()) im->SetColor(kIconPlain);
        MBGIconTextReset();
    }
    Audioc();
}

void MenuCS::MBG0SliderValue() {
    // Unlike MBG0Slider2Value, this one restarts the count, so the next MBG0B press counts as the
    // first. The colour then comes from both sliders.
    BoardValues::clickbg1s = 0;
    MBG0Slider2Value();
}

void MenuCS::MBG0Slider2Value() {
    if (Image* im = BG0Can->GetImage()) im->SetColor(HsvToRgb(BG0Slider->Value(), BG0Slider2->Value(), 1));
}

void MenuCS::ChooseGallerySlot(Object* shown, std::int32_t id, bool dualHalves) {
    MBGAllOff();
    ClickB = 0;
    BoardValues::clickc = 0;
    BoardValues::clickbg1s = 0;
    MBGALLTextReset();
    shown->SetActive(true);
    SelectBackground(id);
    BGBGroup->SetActive(true);
    BG3AB->SetActive(dualHalves);
    BG3BB->SetActive(dualHalves);
    MBArrowRotate();
    BGDBGroup->SetActive(false);
    HideLPA();
}

void MenuCS::MBG1B() { ChooseGallerySlot(BG1Can, 6, false); }
void MenuCS::MBG2B() { ChooseGallerySlot(BG2Can, 7, false); }
// Ids 8 and 9 both show BG3Can; the id decides which half, BG3CanA or BG3CanB, the placement
// controls act on.
void MenuCS::MBG3B() { ChooseGallerySlot(BG3Can, 8, true); }
void MenuCS::MBG3B2() { ChooseGallerySlot(BG3Can, 9, true); }

}  // namespace duelboard
