#pragma once
// The settings menu. One class whose handlers are split by concern over
// several source files (menu_*.cpp); the fields below are declared in the
// order the layout binds them, including those that the background, manual,
// styling and ads handlers use.
#include <cstdint>
#include <vector>

#include "platform/behaviour.h"
#include "settings/board_values.h"
#include "settings/pref_keys.h"

namespace duelboard {

class MenuCS : public Behaviour {
public:
    static constexpr std::string_view kClassName = "MenuCS";
    static const ClassInfo& Info();
    const ClassInfo& Class() const override { return Info(); }

    void Start() override;

    // Panels.
    void OffMenuGroup2();
    void OffMenuGroup3();
    void OffMenuGroup4();
    void Audioc();
    void MSoundEffectB();
    void MAutoHideB();
    void MLanguageB();
    void MOthersB();
    void MManualB();
    void MAboutUsB();
    void MAboutUsP();
    void MRebootB();
    // The start panel and the history screen (menu_panels.cpp).
    void MStartLPB();
    void MHistoryB();

    // Sounds.
    void MSEB(std::int32_t msbq);
    void MSSOffB(std::int32_t msoffq);
    void SEStatus();

    // Keeping the screen on and auto-hide.
    void MScreenKeepOnB();
    void MScreenOff();
    void MAutoHideSecondB(std::int32_t ahsq);
    void MAutoHideON();
    void MAutoHideOff();

    // Switches of the duel board (menu_board.cpp).
    void MAcrossB();
    void MWarnB();

    // Styling the life-point displays (menu_styling.cpp).
    void MColorB();
    void MP1SliderValue();
    void MP1Slider2Value();
    void MP2SliderValue();
    void MP2Slider2Value();
    void MP1AB(std::int32_t p1ta);
    void MP2AB(std::int32_t p2ta);
    void MLPAOffb(std::int32_t mlpoffq);
    void MP1NameB();
    void MP2NameB();
    void MLPSizeB();
    // Ads panels.
    void MDisableADB();
    void MADEarnPan();
    // Manual sections (menu_manual.cpp).
    void MM1B();
    void MM2B();
    void MM3B();
    void MM4B();
    void MM5B();
    void MM6B();
    // Removes every open copy of the manual.
    void CloseManual();
    // Background choice (menu_backgrounds.cpp).
    void MBackgroundB();
    void MBGDefaultPanB();
    void MBGDefaultB();
    void MBGDefault0B();
    void MBGDefault1B();
    void MBGDefault2B();
    void MBGDefault3B();
    void MBG0B();
    void MBG0SliderValue();
    void MBG0Slider2Value();
    void MBG1B();
    void MBG2B();
    void MBG3B();
    void MBG3B2();
    void MBGtextUpdate();
    void MBGAllOff();
    void MBGDefaultTextReset();
    void MBGDefault1TextReset();
    void MBGDefault2TextReset();
    void MBGIconTextReset();
    void MBGALLTextReset();
    void HideLPA();
    void UnhideLPA();

    // Background placement (menu_placement.cpp).
    void MBZoomInB();
    void MBZoomOutB();
    void MBRotateB();
    void MBXPB();
    void MBXMB();
    void MBYPB();
    void MBYMB();
    void MBResetB();
    void MBArrowRotate();

    // Fields, in declaration order.
    Object* MBGPan = nullptr;
    Object* MSEPan = nullptr;
    Object* MAHPan = nullptr;
    Object* MMPan = nullptr;
    Object* MLPan = nullptr;
    Object* MOPan = nullptr;
    Object* MAUPan = nullptr;
    Object* MAUHPan = nullptr;
    Object* MAUHCTPan = nullptr;
    Object* MAUHCSPan = nullptr;
    Object* MAUHJPPan = nullptr;
    Object* MRPan = nullptr;
    Object* ManualPan = nullptr;
    Object* MADPan = nullptr;
    Object* MADT = nullptr;
    Object* MADTEN = nullptr;
    Object* MADTCT = nullptr;
    Object* MADTCS = nullptr;
    Object* MADTJP = nullptr;
    Object* MADPan2 = nullptr;
    Object* MLPPan = nullptr;
    Object* MSizePan = nullptr;
    Object* BG0Can = nullptr;
    Object* BG1Can = nullptr;
    Object* BG2Can = nullptr;
    Object* BG3Can = nullptr;
    Object* BG3CanA = nullptr;
    Object* BG3CanB = nullptr;
    Object* BGD1Can = nullptr;
    Object* BGD1SPCan = nullptr;
    Object* BGD2Can = nullptr;
    Object* BGD3Can = nullptr;
    Object* BGSP1 = nullptr;
    Object* BGSP2 = nullptr;
    Object* BGBGroup = nullptr;
    Object* BGBArrowGroup = nullptr;
    Object* BG3AB = nullptr;
    Object* BG3BB = nullptr;
    Object* BGDBGroup = nullptr;
    Object* BG0CanSlider = nullptr;
    // The duel board's own life-point areas, whose tint the backgrounds set.
    Image* MP1LPArea = nullptr;
    Image* MP2LPArea = nullptr;
    Object* MSESImage = nullptr;
    Object* MSKSImage = nullptr;
    Object* MAHSImage = nullptr;
    Object* AutoHideCount = nullptr;
    // The holders of the five sound groups: shown while that sound is on.
    Object* AMClick = nullptr;
    Object* AMLP = nullptr;
    Object* AMCD = nullptr;
    Object* AMCC = nullptr;
    Object* AMM = nullptr;
    Object* AMClickSImage = nullptr;
    Object* AMLPSImage = nullptr;
    Object* AMCDSImage = nullptr;
    Object* AMCCSImage = nullptr;
    Object* AMMSImage = nullptr;
    Label* MBGStatusText = nullptr;
    // The id of the background in use, for the panel to mark its key.
    Label* MBGShown = nullptr;
    Label* MAHStatusText = nullptr;
    Label* MADQText = nullptr;
    Label* MLP1Text = nullptr;
    Label* MLP1Text2 = nullptr;
    Label* MLP2Text = nullptr;
    Label* MLP2Text2 = nullptr;
    Label* P1LPText = nullptr;
    Label* P2LPText = nullptr;
    Label* LPBText = nullptr;
    Label* BGD0BText = nullptr;
    Label* BGD1BText = nullptr;
    Label* BGD2BText = nullptr;
    Label* BGIconBText = nullptr;
    std::int32_t ClickA = 0;
    std::int32_t ClickB = 0;
    std::int32_t ClickR = 0;
    float BG1Z = 0;
    float BG2Z = 0;
    float BG3Z = 0;
    float BG3BZ = 0;
    float P1A = 0;
    float P2A = 0;
    Sound* AudioClick = nullptr;
    Sound* AudioSP = nullptr;
    Slider* BG0Slider = nullptr;
    Slider* BG0Slider2 = nullptr;
    Slider* LP1Slider = nullptr;
    Slider* LP1Slider2 = nullptr;
    Slider* LP2Slider = nullptr;
    Slider* LP2Slider2 = nullptr;
    Button* P1AB1 = nullptr;
    Button* P1AB2 = nullptr;
    Button* P1AB3 = nullptr;
    Button* P2AB1 = nullptr;
    Button* P2AB2 = nullptr;
    Button* P2AB3 = nullptr;
    Object* ParentCan = nullptr;
    // Off-marks of the across-the-table and timer-warning switches: shown
    // while that switch is off.
    Object* MAcrossSImage = nullptr;
    Object* MWarnSImage = nullptr;
    // Player 2's half of the board: the objects turned to face across the
    // table, each about its own centre.
    std::vector<Object*> P2HalfGroup;
    // The panel of the duel's starting life points, and the history screen.
    Object* MStartPan = nullptr;
    Object* HistoryCan = nullptr;

    // The chosen background id, the mirror of "BGID".
    static constexpr std::int32_t& bgno = BoardValues::bgno;

private:
    // Closes the panels of the group the panel belongs to, then shows it:
    // outer panels close every other panel, inner ones only the inner group.
    void OpenOuterPanel(Object* panel);
    void OpenInnerPanel(Object* panel);
    // One sound switch: its key, its holder and its off-mark.
    struct SoundGroup {
        IntKey key;
        Object* holder;
        Object* offMark;
    };
    // Groups 1 to 5; callers check the range.
    SoundGroup GroupOf(std::int32_t n) const;
    // Shows one gallery picture slot (ids 6 to 9) with the placement controls.
    void ChooseGallerySlot(Object* shown, std::int32_t id, bool dualHalves);
    // The id's mirror, its status text and its key, in that order.
    void SelectBackground(std::int32_t id);
    // The object the placement controls act on for the current id, null for
    // the built-in looks; the slot index (0 to 3) for the picture slots.
    Object* PlacementTarget() const;
    int PictureSlotIndex() const;
    float* ZoomField();
    void Zoom(float step);
    void Move(float dx, float dy);
    void MarkSoundOff(std::int32_t n);
    void SwitchSoundOn(std::int32_t n);
    bool AllSoundsMarkedOff() const;

    // What one player's colour controls work on.
    struct Styling {
        Slider* hue;
        Slider* saturation;
        Label* hueText;
        Label* saturationText;
        Label* display;
        float* alpha;
        Button* opacityButtons[3];
        std::int32_t* presses;
        float* effectAlpha;
        Rgba defaultColour;
        const char* defaultHueText;
    };
    Styling StylingOf(int player);
    // Colours the labels and the display from both sliders and writes the
    // moved slider's label.
    void SliderMoved(int player, bool hueSlider);
    void SetOpacity(const Styling& s, std::int32_t percent);
    void StepPreset(const Styling& s);
    void TurnP2Half(bool across);
    bool across_ = false;
};

}  // namespace duelboard
