/*
 * Registers the menu's fields, its one static and its handlers under fixed names, and at start-up
 * brings the menu and the screen into line with the stored settings. Start works through the store
 * in a set order: sound groups, screen keep-awake, auto-hide, background number, then the across
 * and timer-warning settings. Where a stored value calls for a change it mostly runs the same
 * handler that is bound for the menu, so a restored setting and a chosen one share a path.
 * Refreshes of the background texts and arrows come last, once the stored values are in place.
 */
#include "settings/menu.h"

// The table that binds MenuCS's fields and handlers by name, and the menu's
// start-up call.
#include "settings/auto_hide.h"

namespace duelboard {

// Static, so all copies of the menu share one number and it outlives each of them. Start loads it
// from the store, which means the 0 here holds only until the first menu starts.
std::int32_t MenuCS::bgno = 0;

// Hands out the one description of this class. The local static is built on the first call and
// reused by later ones, so the long chain below runs once and its order of entries costs nothing
// afterwards.
const ClassInfo& MenuCS::Info() {
    // Each entry pairs a text name with a member. Renaming a member in the class stops this from
    // compiling, but a changed text compiles and then no longer answers to the old name, so keep
    // the texts as they are, down to the small b in MLPAOffb. A new field or handler can be found
    // by name only once it has an entry here. Handlers that take a number, such as MSSOffB, are
    // entered just like those without one. The reset at the end covers bgno alone, as the other
    // fields belong to an instance; another static would need its own line there.
    static const ClassInfo info = ClassBuilder<MenuCS>("MenuCS")
                                      .Field("MBGPan", &MenuCS::MBGPan)
                                      .Field("MSEPan", &MenuCS::MSEPan)
                                      .Field("MAHPan", &MenuCS::MAHPan)
                                      .Field("MMPan", &MenuCS::MMPan)
                                      .Field("MLPan", &MenuCS::MLPan)
                                      .Field("MOPan", &MenuCS::MOPan)
                                      .Field("MAUPan", &MenuCS::MAUPan)
                                      .Field("MAUHPan", &MenuCS::MAUHPan)
                                      .Field("MAUHCTPan", &MenuCS::MAUHCTPan)
                                      .Field("MAUHCSPan", &MenuCS::MAUHCSPan)
                                      .Field("MAUHJPPan", &MenuCS::MAUHJPPan)
                                      .Field("MRPan", &MenuCS::MRPan)
                                      .Field("ManualPan", &MenuCS::ManualPan)
                                      .Field("MADPan", &MenuCS::MADPan)
                                      .Field("MADT", &MenuCS::MADT)
                                      .Field("MADTEN", &MenuCS::MADTEN)
                                      .Field("MADTCT", &MenuCS::MADTCT)
                                      .Field("MADTCS", &MenuCS::MADTCS)
                                      .Field("MADTJP", &MenuCS::MADTJP)
                                      .Field("MADPan2", &MenuCS::MADPan2)
                                      .Field("MLPPan", &MenuCS::MLPPan)
                                      .Field("MSizePan", &MenuCS::MSizePan)
                                      .Field("BG0Can", &MenuCS::BG0Can)
                                      .Field("BG1Can", &MenuCS::BG1Can)
                                      .Field("BG2Can", &MenuCS::BG2Can)
                                      .Field("BG3Can", &MenuCS::BG3Can)
                                      .Field("BG3CanA", &MenuCS::BG3CanA)
                                      .Field("BG3CanB", &MenuCS::BG3CanB)
                                      .Field("BGD1Can", &MenuCS::BGD1Can)
                                      .Field("BGD1SPCan", &MenuCS::BGD1SPCan)
                                      .Field("BGD2Can", &MenuCS::BGD2Can)
                                      .Field("BGD3Can", &MenuCS::BGD3Can)
                                      .Field("BGSP1", &MenuCS::BGSP1)
                                      .Field("BGSP2", &MenuCS::BGSP2)
                                      .Field("BGBGroup", &MenuCS::BGBGroup)
                                      .Field("BGBArrowGroup", &MenuCS::BGBArrowGroup)
                                      .Field("BG3AB", &MenuCS::BG3AB)
                                      .Field("BG3BB", &MenuCS::BG3BB)
                                      .Field("BGDBGroup", &MenuCS::BGDBGroup)
                                      .Field("BG0CanSlider", &MenuCS::BG0CanSlider)
                                      .Field("MP1LPArea", &MenuCS::MP1LPArea)
                                      .Field("MP2LPArea", &MenuCS::MP2LPArea)
                                      .Field("MSESImage", &MenuCS::MSESImage)
                                      .Field("MSKSImage", &MenuCS::MSKSImage)
                                      .Field("MAHSImage", &MenuCS::MAHSImage)
                                      .Field("AutoHideCount", &MenuCS::AutoHideCount)
                                      .Field("AMClick", &MenuCS::AMClick)
                                      .Field("AMLP", &MenuCS::AMLP)
                                      .Field("AMCD", &MenuCS::AMCD)
                                      .Field("AMCC", &MenuCS::AMCC)
                                      .Field("AMM", &MenuCS::AMM)
                                      .Field("AMClickSImage", &MenuCS::AMClickSImage)
                                      .Field("AMLPSImage", &MenuCS::AMLPSImage)
                                      .Field("AMCDSImage", &MenuCS::AMCDSImage)
                                      .Field("AMCCSImage", &MenuCS::AMCCSImage)
                                      .Field("AMMSImage", &MenuCS::AMMSImage)
                                      .Field("MBGStatusText", &MenuCS::MBGStatusText)
                                      .Field("MAHStatusText", &MenuCS::MAHStatusText)
                                      .Field("MADQText", &MenuCS::MADQText)
                                      .Field("MLP1Text", &MenuCS::MLP1Text)
                                      .Field("MLP1Text2", &MenuCS::MLP1Text2)
                                      .Field("MLP2Text", &MenuCS::MLP2Text)
                                      .Field("MLP2Text2", &MenuCS::MLP2Text2)
                                      .Field("P1LPText", &MenuCS::P1LPText)
                                      .Field("P2LPText", &MenuCS::P2LPText)
                                      .Field("LPBText", &MenuCS::LPBText)
                                      .Field("BGD0BText", &MenuCS::BGD0BText)
                                      .Field("BGD1BText", &MenuCS::BGD1BText)
                                      .Field("BGD2BText", &MenuCS::BGD2BText)
                                      .Field("BGIconBText", &MenuCS::BGIconBText)
                                      .Field("ClickA", &MenuCS::ClickA)
                                      .Field("ClickB", &MenuCS::ClickB)
                                      .Field("ClickR", &MenuCS::ClickR)
                                      .Field("BG1Z", &MenuCS::BG1Z)
                                      .Field("BG2Z", &MenuCS::BG2Z)
                                      .Field("BG3Z", &MenuCS::BG3Z)
                                      .Field("BG3BZ", &MenuCS::BG3BZ)
                                      .Field("P1A", &MenuCS::P1A)
                                      .Field("P2A", &MenuCS::P2A)
                                      .Field("AudioClick", &MenuCS::AudioClick)
                                      .Field("AudioSP", &MenuCS::AudioSP)
                                      .Field("BG0Slider", &MenuCS::BG0Slider)
                                      .Field("BG0Slider2", &MenuCS::BG0Slider2)
                                      .Field("LP1Slider", &MenuCS::LP1Slider)
                                      .Field("LP1Slider2", &MenuCS::LP1Slider2)
                                      .Field("LP2Slider", &MenuCS::LP2Slider)
                                      .Field("LP2Slider2", &MenuCS::LP2Slider2)
                                      .Field("P1AB1", &MenuCS::P1AB1)
                                      .Field("P1AB2", &MenuCS::P1AB2)
                                      .Field("P1AB3", &MenuCS::P1AB3)
                                      .Field("P2AB1", &MenuCS::P2AB1)
                                      .Field("P2AB2", &MenuCS::P2AB2)
                                      .Field("P2AB3", &MenuCS::P2AB3)
                                      .Field("ParentCan", &MenuCS::ParentCan)
                                      .Field("MAcrossSImage", &MenuCS::MAcrossSImage)
                                      .Field("MWarnSImage", &MenuCS::MWarnSImage)
                                      .Field("P2HalfGroup", &MenuCS::P2HalfGroup)
                                      .Static("bgno", &MenuCS::bgno)
                                      .Handler("OffMenuGroup2", &MenuCS::OffMenuGroup2)
                                      .Handler("OffMenuGroup3", &MenuCS::OffMenuGroup3)
                                      .Handler("OffMenuGroup4", &MenuCS::OffMenuGroup4)
                                      .Handler("Audioc", &MenuCS::Audioc)
                                      .Handler("MSoundEffectB", &MenuCS::MSoundEffectB)
                                      .Handler("MAutoHideB", &MenuCS::MAutoHideB)
                                      .Handler("MLanguageB", &MenuCS::MLanguageB)
                                      .Handler("MOthersB", &MenuCS::MOthersB)
                                      .Handler("MManualB", &MenuCS::MManualB)
                                      .Handler("MAboutUsB", &MenuCS::MAboutUsB)
                                      .Handler("MAboutUsP", &MenuCS::MAboutUsP)
                                      .Handler("MRebootB", &MenuCS::MRebootB)
                                      .Handler("MSEB", &MenuCS::MSEB)
                                      .Handler("MSSOffB", &MenuCS::MSSOffB)
                                      .Handler("SEStatus", &MenuCS::SEStatus)
                                      .Handler("MScreenKeepOnB", &MenuCS::MScreenKeepOnB)
                                      .Handler("MScreenOff", &MenuCS::MScreenOff)
                                      .Handler("MAutoHideSecondB", &MenuCS::MAutoHideSecondB)
                                      .Handler("MAutoHideON", &MenuCS::MAutoHideON)
                                      .Handler("MAutoHideOff", &MenuCS::MAutoHideOff)
                                      .Handler("MColorB", &MenuCS::MColorB)
                                      .Handler("MP1SliderValue", &MenuCS::MP1SliderValue)
                                      .Handler("MP1Slider2Value", &MenuCS::MP1Slider2Value)
                                      .Handler("MP2SliderValue", &MenuCS::MP2SliderValue)
                                      .Handler("MP2Slider2Value", &MenuCS::MP2Slider2Value)
                                      .Handler("MP1AB", &MenuCS::MP1AB)
                                      .Handler("MP2AB", &MenuCS::MP2AB)
                                      .Handler("MLPAOffb", &MenuCS::MLPAOffb)
                                      .Handler("MP1NameB", &MenuCS::MP1NameB)
                                      .Handler("MP2NameB", &MenuCS::MP2NameB)
                                      .Handler("MLPSizeB", &MenuCS::MLPSizeB)
                                      .Handler("MAcrossB", &MenuCS::MAcrossB)
                                      .Handler("MWarnB", &MenuCS::MWarnB)
                                      .Handler("MDisableADB", &MenuCS::MDisableADB)
                                      .Handler("MADEarnPan", &MenuCS::MADEarnPan)
                                      .Handler("MM1B", &MenuCS::MM1B)
                                      .Handler("MM2B", &MenuCS::MM2B)
                                      .Handler("MM3B", &MenuCS::MM3B)
                                      .Handler("MM4B", &MenuCS::MM4B)
                                      .Handler("MM5B", &MenuCS::MM5B)
                                      .Handler("MM6B", &MenuCS::MM6B)
                                      .Handler("MBackgroundB", &MenuCS::MBackgroundB)
                                      .Handler("MBGDefaultPanB", &MenuCS::MBGDefaultPanB)
                                      .Handler("MBGDefaultB", &MenuCS::MBGDefaultB)
                                      .Handler("MBGDefault0B", &MenuCS::MBGDefault0B)
                                      .Handler("MBGDefault1B", &MenuCS::MBGDefault1B)
                                      .Handler("MBGDefault2B", &MenuCS::MBGDefault2B)
                                      .Handler("MBGDefault3B", &MenuCS::MBGDefault3B)
                                      .Handler("MBG0B", &MenuCS::MBG0B)
                                      .Handler("MBG0SliderValue", &MenuCS::MBG0SliderValue)
                                      .Handler("MBG0Slider2Value", &MenuCS::MBG0Slider2Value)
                                      .Handler("MBG1B", &MenuCS::MBG1B)
                                      .Handler("MBG2B", &MenuCS::MBG2B)
                                      .Handler("MBG3B", &MenuCS::MBG3B)
                                      .Handler("MBG3B2", &MenuCS::MBG3B2)
                                      .Handler("MBGtextUpdate", &MenuCS::MBGtextUpdate)
                                      .Handler("MBGAllOff", &MenuCS::MBGAllOff)
                                      .Handler("MBGDefaultTextReset", &MenuCS::MBGDefaultTextReset)
                                      .Handler("MBGDefault1TextReset", &MenuCS::MBGDefault1TextReset)
                                      .Handler("MBGDefault2TextReset", &MenuCS::MBGDefault2TextReset)
                                      .Handler("MBGIconTextReset", &MenuCS::MBGIconTextReset)
                                      .Handler("MBGALLTextReset", &MenuCS::MBGALLTextReset)
                                      .Handler("HideLPA", &MenuCS::HideLPA)
                                      .Handler("UnhideLPA", &MenuCS::UnhideLPA)
                                      .Handler("MBZoomInB", &MenuCS::MBZoomInB)
                                      .Handler("MBZoomOutB", &MenuCS::MBZoomOutB)
                                      .Handler("MBRotateB", &MenuCS::MBRotateB)
                                      .Handler("MBXPB", &MenuCS::MBXPB)
                                      .Handler("MBXMB", &MenuCS::MBXMB)
                                      .Handler("MBYPB", &MenuCS::MBYPB)
                                      .Handler("MBYMB", &MenuCS::MBYMB)
                                      .Handler("MBResetB", &MenuCS::MBResetB)
                                      .Handler("MBArrowRotate", &MenuCS::MBArrowRotate)
                                      .ResetProcessWide([] { bgno = 0; })
                                      .Build();
    // Returned by reference: the static lives on after the call, so callers can keep the reference
    // and all see the same table.
    return info;
}

// Needs the layout's fields bound beforehand: MAcrossSImage and MWarnSImage are used on every
// start, and MSESImage when all sound groups are off, each without a null test.
void MenuCS::Start() {
    // Groups are numbered from 1 to 5, and GroupOf and MSSOffB take that same number, so the loop
    // must not start at 0.
    for (std::int32_t n = 1; n <= 5; ++n) {
        // A stored 1 means the group is off. Any other value makes no call and leaves the group as
        // laid out: if only group 3 holds 1, the loop makes the single call MSSOffB(3).
        if (Read(Store(), GroupOf(n).key) == 1) MSSOffB(n);
    }
    // The off-marks lie in a closed panel at start, so the status image
    // follows the keys here rather than the marks.
    bool allOff = true;
    // A second pass over the keys, made after the MSSOffB calls so that it judges the keys as
    // those calls left them. One group that is not off settles the answer: with 1, 1, 0, 1, 1 the
    // flag turns false at group 3, and the && then skips the reads for groups 4 and 5. Only five
    // stored ones leave it true.
    for (std::int32_t n = 1; n <= 5; ++n) allOff = allOff && Read(Store(), GroupOf(n).key) == 1;
    // This step can only turn the image on. With at least one group still on, it leaves the image
    // in whatever state it already has.
    if (allOff) MSESImage->SetActive(true);
    // Here too 1 is the stored form of off, so every other value, 0 included, takes the branch
    // that keeps the screen awake.
    if (Read(Store(), key::ScreenKeep) == 1) {
        MScreenOff();
    } else {
        // Sets the platform's flag and nothing else; no menu image or key is touched on this
        // branch, whereas the off case runs its whole handler.
        ScreenInfo().SetKeepAwake(true);
    }
    // Read once into a local, so both ends of the range test and the call below work on the same
    // value.
    const std::int32_t autoHide = Read(Store(), key::AutoHide);
    // The range matches the values to which AutoHideCS::DelayFor gives a delay of their own, from
    // 10 seconds for 1 to 60 for 5. The stored number is passed on, not the seconds: a stored 3
    // calls MAutoHideSecondB(3), and DelayFor turns that 3 into 30. A stored 0 means auto-hide is
    // off and makes no call. A sixth delay would need this upper bound raised along with a new
    // case in DelayFor.
    if (autoHide >= 1 && autoHide <= 5) MAutoHideSecondB(autoHide);
    // P1A and P2A are bound fields, so this replaces any value the layout gave them. Neither is
    // read from the store: each start of the menu sets both back to 0.8.
    P1A = 0.8f;
    P2A = 0.8f;
    // Loaded ahead of the refresh calls that end Start, so they run with the stored number in
    // place and not with 0 or a number left by an earlier menu.
    bgno = Read(Store(), key::BGID);
    // Only a stored 1 turns the half. For other values nothing is called, and the half stays the
    // way the layout has it.
    if (Read(Store(), key::Across) == 1) TurnP2Half(true);
    // Follows the member across_, not the stored key, and does so inverted: the image is on while
    // across_ is false. It has to stay below the TurnP2Half call so that it shows the state after
    // the stored turn, not the one before it.
    MAcrossSImage->SetActive(!across_);
    // Not inverted, unlike the line above: a stored 1 shows this image. SetActive gets the result
    // of the comparison either way, so the image is also turned off when the layout had left it
    // on.
    MWarnSImage->SetActive(Read(Store(), key::TimerWarn) == 1);
    // This and the two calls after it depend on no condition, so they run on every start, even
    // when no stored setting called for a change above.
    MBGtextUpdate();
    // Bound as a handler as well, so the arrows can be refreshed by name later without running
    // Start again.
    MBArrowRotate();
    // Kept last: should it and MBGtextUpdate write to the same label, the text set here is the one
    // that stays.
    MBGALLTextReset();
}

}  // namespace duelboard
