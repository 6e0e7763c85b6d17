// Styling the life-point displays from the menu: colour from two sliders,
// opacity, presets, the colour-cycling switch and the size panel.
#include <algorithm>

#include "menu/lp_change.h"
#include "menu/menu.h"
#include "platform/saturating.h"

namespace duelboard {

namespace {
// The hue label counts 0 ... 1785 and the saturation label 0 ... 255.
constexpr float kHueScale = 1785.0f;
constexpr float kSaturationScale = 255.0f;
constexpr Rgba kCaptionNormal = Rgba8(255, 255, 255, 230);
constexpr Rgba kCaptionCycling = Rgba8(255, 255, 0, 230);
constexpr Rgba kP1Default{0.275f, 0.55f, 1.0f, 0.8f};
constexpr Rgba kP2Default{1.0f, 0.275f, 0.275f, 0.8f};

Rgba WithAlpha(Rgba c, float a) {
    c.a = a;
    return c;
}

// A slider's value as the colour takes it: a value that is not a number
// counts as 0, so it never reaches the colours or the labels.
float SliderValue(const Slider* s) { return std::clamp(s->Value() >= 0 ? s->Value() : 0.0f, 0.0f, 1.0f); }

// The label text of a slider value: the nearest whole step, halves to even,
// kept inside the label's own range.
std::string StepText(float value, float scale) {
    // Half of each scale shows the rounding: 127.5 becomes 128 and 892.5 becomes 892.
    return IntText(std::clamp<std::int32_t>(RoundHalfEven(value * scale), 0, static_cast<std::int32_t>(scale)));
}
}  // namespace

// Bundles pointers to the live controls and counters, so writing through a const Styling still
// changes the player's own state. The values are matched by position and must keep the field order
// of the struct. Any player other than 1 gets player 2's set.
MenuCS::Styling MenuCS::StylingOf(int player) {
    if (player == 1) {
        return {LP1Slider,           LP1Slider2,      MLP1Text,   MLP1Text2, P1LPText, &P1A, {P1AB1, P1AB2, P1AB3},
                &LPChange::clicklp1, &LPChange::lp1a, kP1Default, "1075"};
    }
    return {LP2Slider,           LP2Slider2,      MLP2Text,   MLP2Text2, P2LPText, &P2A, {P2AB1, P2AB2, P2AB3},
            &LPChange::clicklp2, &LPChange::lp2a, kP2Default, "1785"};
}

void MenuCS::MColorB() {
    OffMenuGroup3();
    MLPPan->SetActive(true);
    // From 0 the presses count 1, 2, 3, 4; the next sets 5, the cycling state, with its own sound,
    // and the one after goes back to 1. Later rounds start from 1, so four more presses reach 5
    // again.
    if (LPChange::clicklp3 <= 3) {
        LPChange::clicklp3 = AddSaturating(LPChange::clicklp3, 1);
        LPBText->SetColor(kCaptionNormal);
        Audioc();
    } else if (LPChange::clicklp3 == 4) {
        LPChange::clicklp3 = 5;
        LPBText->SetColor(kCaptionCycling);
        AudioSP->Play();
    } else {
        LPChange::clicklp3 = 1;
        LPBText->SetColor(kCaptionNormal);
        Audioc();
    }
}

// Also restarts the preset round: with the presses at 0, the next StepPreset paints the default
// colour.
void MenuCS::SliderMoved(int player, bool hueSlider) {
    const Styling s = StylingOf(player);
    const Rgba c = HsvToRgb(SliderValue(s.hue), SliderValue(s.saturation), 1);
    // The alpha is the player's chosen opacity; the saturation label and the display copy the
    // colour read back from this label.
    s.hueText->SetColor(WithAlpha(c, *s.alpha));
    s.saturationText->SetColor(WithAlpha(s.hueText->Color(), *s.alpha));
    s.display->SetColor(WithAlpha(s.hueText->Color(), *s.alpha));
    *s.presses = 0;
    if (hueSlider) {
        s.hueText->SetText(StepText(SliderValue(s.hue), kHueScale));
    } else {
        s.saturationText->SetText(StepText(SliderValue(s.saturation), kSaturationScale));
    }
}

void MenuCS::MP1SliderValue() { SliderMoved(1, true); }
void MenuCS::MP1Slider2Value() { SliderMoved(1, false); }
void MenuCS::MP2SliderValue() { SliderMoved(2, true); }
void MenuCS::MP2Slider2Value() { SliderMoved(2, false); }

void MenuCS::SetOpacity(const Styling& s, std::int32_t percent) {
    *s.alpha = static_cast<float>(percent) / 100.0f;
    // The hue label is the reference: its colour, without its alpha, goes to all three, so 80
    // percent gives that colour at 0.8.
    const Rgba panel = s.hueText->Color();
    for (Label* l : {s.hueText, s.saturationText, s.display}) l->SetColor(WithAlpha(panel, *s.alpha));
    // Enables all three, which undoes an earlier MLPAOffb for this player.
    for (Button* b : s.opacityButtons) b->SetEnabled(true);
    *s.effectAlpha = *s.alpha;
}

void MenuCS::MP1AB(std::int32_t p1ta) { SetOpacity(StylingOf(1), p1ta); }
void MenuCS::MP2AB(std::int32_t p2ta) { SetOpacity(StylingOf(2), p2ta); }

void MenuCS::MLPAOffb(std::int32_t mlpoffq) {
    Button* const buttons[] = {P1AB1, P1AB2, P1AB3, P2AB1, P2AB2, P2AB3};
    // Buttons 1 to 3 are player 1's and 4 to 6 player 2's, so 4 disables P2AB1; other numbers do
    // nothing.
    if (mlpoffq >= 1 && mlpoffq <= 6) buttons[mlpoffq - 1]->SetEnabled(false);
}

// Walks a round of five looks: presses 0 becomes 1, the default, then come 2 to 5, and 6 falls
// back to 1. The alpha set by SetOpacity is left alone, so a later slider move brings it back.
void MenuCS::StepPreset(const Styling& s) {
    *s.presses = AddSaturating(*s.presses, 1);
    // Taken before painting, so the second preset thins the colour in use rather than a fixed one.
    const Rgba panel = s.hueText->Color();
    auto paint = [&s](Rgba c) {
        for (Label* l : {s.hueText, s.saturationText, s.display}) l->SetColor(c);
    };
    auto texts = [&s](const std::string& hue, const std::string& saturation) {
        s.hueText->SetText(hue);
        s.saturationText->SetText(saturation);
    };
    auto enable = [&s](bool third) {
        s.opacityButtons[0]->SetEnabled(true);
        s.opacityButtons[1]->SetEnabled(true);
        s.opacityButtons[2]->SetEnabled(third);
    };
    switch (*s.presses) {
        case 2:
            s.hueText->SetColor(WithAlpha(panel, 0.25f));
            s.saturationText->SetColor(WithAlpha(panel, 0.25f));
            s.display->SetColor(WithAlpha(panel, 0.1f));
            texts("2", "2");
            *s.effectAlpha = 0.1f;
            enable(true);
            break;
        case 3:
            paint({1, 1, 1, 1});
            texts("3", "3");
            enable(true);
            break;
        case 4:
            paint({0, 0, 0, 1});
            texts("4", "4");
            enable(true);
            break;
        case 5:
            // The default colour again, now with the display cycling.
            paint(s.defaultColour);
            texts("5", "5");
            *s.effectAlpha = 0.8f;
            // Disables the third opacity button. The default look that follows does not touch the
            // buttons; SetOpacity and presets 2 to 4 enable it again.
            enable(false);
            break;
        default:
            *s.presses = 1;
            paint(s.defaultColour);
            // 185 is the saturation of both default colours: (1 - 0.275) * 255 = 184.9.
            texts(s.defaultHueText, "185");
            *s.effectAlpha = 0.8f;
            break;
    }
}

void MenuCS::MP1NameB() { StepPreset(StylingOf(1)); }
void MenuCS::MP2NameB() { StepPreset(StylingOf(2)); }

void MenuCS::MLPSizeB() {
    OffMenuGroup3();
    MSizePan->SetActive(true);
}

}  // namespace duelboard
