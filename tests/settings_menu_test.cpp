// The settings menu on the real screen: its panels, the sound switches,
// keeping the screen on, the auto-hide delay, the manual entry, About and
// Others.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/ad_cs.h"
#include "app_fixture.h"
#include "auto_hide/auto_hide.h"
#include "menu/menu.h"
#include "settings/pref_keys.h"

namespace duelboard::testing {
namespace {

// Index i belongs to switch i + 1 of MSEB and to mark i + 1 of OffMark, so the vectors built from
// each can be compared place by place. A stored 1 means the sound is off and 0 means it is on.
const IntKey kSoundKeys[] = {key::Sound, key::Sound2, key::Sound3, key::Sound4, key::Sound5};

class Menu : public AppTest {
protected:
    void SetUp() override { Launch(); }
    MenuCS& menu() { return *scene().Find<MenuCS>(); }
    void OpenSoundPanel() {
        manager().MenuB();
        menu().MSoundEffectB();
    }
    // n runs from 1 to 5, as the switches count; any other value would read outside the array.
    Object* OffMark(int n) {
        const char* marks[] = {"AMClickSImage", "AMLPSImage", "AMCDSImage", "AMCCSImage", "AMMSImage"};
        return Named(marks[n - 1]);
    }
    // True means the mark for "off" shows. The marks are read through ActiveInHierarchy, so the
    // tests open the sound panel before asking.
    std::vector<bool> MarksShown() {
        std::vector<bool> shown;
        for (int n = 1; n <= 5; ++n) shown.push_back(OffMark(n)->ActiveInHierarchy());
        return shown;
    }
    std::vector<int> StoredSounds() {
        std::vector<int> stored;
        for (IntKey k : kSoundKeys) stored.push_back(Read(*store, k));
        return stored;
    }
    // A running count, which the tests compare before and after a step rather than with a fixed
    // number.
    int Plays(const std::string& cue) { return Named(cue)->GetSound()->Plays(); }
    // Lets every cue finish, so the next play is not held back by one still sounding.
    void Quiet() { Tick(2.0f); }
};

TEST_F(Menu, AllSoundsSwitchTurnsEverySoundOnOnlyWhenEveryOneIsOff) {
    OpenSoundPanel();
    // From all on, switch 0 stores 1 for all five.
    menu().MSEB(0);
    EXPECT_EQ(StoredSounds(), std::vector<int>(5, 1));
    EXPECT_EQ(MarksShown(), std::vector<bool>(5, true));
    EXPECT_TRUE(Shown("MSESImage"));

    // One sound back on: the status goes, and the all switch turns it off again.
    menu().MSEB(3);
    EXPECT_FALSE(Shown("MSESImage"));
    EXPECT_EQ(Read(*store, key::Sound3), 0);
    // 7 acts as the all switch just like 0. The stored sounds are 1, 1, 0, 1, 1 here, and a mixed
    // state goes to all off, not all on.
    menu().MSEB(7);
    EXPECT_EQ(StoredSounds(), std::vector<int>(5, 1));
    EXPECT_TRUE(Shown("MSESImage"));

    // Only now, with all five off, does the same switch store five zeros.
    menu().MSEB(0);
    EXPECT_EQ(StoredSounds(), std::vector<int>(5, 0));
    EXPECT_EQ(MarksShown(), std::vector<bool>(5, false));
    EXPECT_FALSE(Shown("MSESImage"));
}

TEST_F(Menu, SwitchingTheLastSoundOffShowsTheStatus) {
    OpenSoundPanel();
    // Four of five off must not bring up the status; the fifth press below does, and pressing 5
    // again takes it away.
    for (int n = 1; n <= 4; ++n) menu().MSEB(n);
    EXPECT_FALSE(Shown("MSESImage"));
    menu().MSEB(5);
    EXPECT_TRUE(Shown("MSESImage"));
    EXPECT_EQ(StoredSounds(), std::vector<int>(5, 1));
    menu().MSEB(5);
    EXPECT_FALSE(Shown("MSESImage"));
    EXPECT_EQ(Read(*store, key::Sound5), 0);
}

TEST_F(Menu, SwitchedOffSoundSilencesItsWholeGroupAtOnce) {
    struct Case {
        int group;
        std::vector<std::string> cues;
    } cases[] = {
        {1, {"AudioClick", "AudioSP"}},      {2, {"AudioD5"}}, {3, {"AudioCoin", "AudioDice"}}, {4, {"AudioCounter"}},
        {5, {"AudioMatch1", "AudioMatch2"}},
    };
    OpenSoundPanel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        menu().MSEB(c.group);
        Quiet();
        for (const std::string& cue : c.cues) {
            // The count is read afresh for each cue, so nothing but the Play on the next line can
            // change it: it must stand still while the group is off and rise by exactly one once
            // it is on.
            const int before = Plays(cue);
            Named(cue)->GetSound()->Play();
            EXPECT_EQ(Plays(cue), before) << cue << " sounds although its group is off";
        }
        menu().MSEB(c.group);
        Quiet();
        for (const std::string& cue : c.cues) {
            const int before = Plays(cue);
            Named(cue)->GetSound()->Play();
            EXPECT_EQ(Plays(cue), before + 1) << cue << " stays silent after switching back on";
        }
    }
}

TEST_F(Menu, TouchSoundOffSilencesBothClicks) {
    OpenSoundPanel();
    menu().MSEB(1);
    Quiet();
    // One count taken before three calls covers both Audioc handlers and the click of a panel
    // button; a click from any of them would raise it.
    const int before = Plays("AudioClick");
    menu().Audioc();
    manager().Audioc();
    menu().MSoundEffectB();
    EXPECT_EQ(Plays("AudioClick"), before);
}

TEST_F(Menu, StoredSoundsComeUpOffAtStart) {
    // The switches are read from the store at start, so the values go in before Restart. Sounds 2
    // and 4 off must give the marks false, true, false, true, false.
    Write(*store, key::Sound2, 1);
    Write(*store, key::Sound4, 1);
    app->Restart();
    OpenSoundPanel();
    EXPECT_EQ(MarksShown(), (std::vector<bool>{false, true, false, true, false}));
    EXPECT_FALSE(Named("Audio2")->ActiveSelf());
    EXPECT_FALSE(Shown("MSESImage"));
    for (IntKey k : kSoundKeys) Write(*store, k, 1);
    app->Restart();
    // The status is checked with only the menu open, so it has to come from the start itself and
    // not from opening the sound panel.
    manager().MenuB();
    EXPECT_TRUE(Shown("MSESImage"));
    menu().MSoundEffectB();
    menu().MSEB(0);
    EXPECT_EQ(StoredSounds(), std::vector<int>(5, 0)) << "all five off at start: the all switch turns them on";
}

TEST_F(Menu, KeepAwakeFollowsTheStoredSettingAtStart) {
    // Only a stored 1 lets the screen sleep; 0 and values no switch stores, such as 2 and -1, keep
    // it awake.
    struct Case {
        std::int32_t stored;
        bool awake;
    } cases[] = {{0, true}, {1, false}, {2, true}, {-1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Write(*store, key::ScreenKeep, c.stored);
        app->Restart();
        EXPECT_EQ(screen.KeepAwake(), c.awake);
        // The mark stands for "switched off", so it is the opposite of awake.
        EXPECT_EQ(Named("MSKSImage")->ActiveSelf(), !c.awake);
    }
}

TEST_F(Menu, KeepAwakeSwitchHoldsThroughResetsAndTheReboot) {
    manager().MenuB();
    menu().MScreenKeepOnB();
    EXPECT_FALSE(screen.KeepAwake());
    EXPECT_EQ(Read(*store, key::ScreenKeep), 1);
    EXPECT_TRUE(Shown("MSKSImage"));
    manager().Reset8000B();
    manager().ResetRestartAllB();
    EXPECT_FALSE(screen.KeepAwake());
    manager().RebootB();
    app->Settle();
    EXPECT_FALSE(screen.KeepAwake());
    app->Restart();
    EXPECT_FALSE(screen.KeepAwake());

    // The second half repeats every step with the setting back at 0, so that a reset or reboot
    // that forced either state would fail in one of the halves.
    manager().MenuB();
    menu().MScreenKeepOnB();
    EXPECT_TRUE(screen.KeepAwake());
    EXPECT_EQ(Read(*store, key::ScreenKeep), 0);
    EXPECT_FALSE(Shown("MSKSImage"));
    manager().Reset8000B();
    manager().ResetRestartAllB();
    manager().RebootB();
    app->Settle();
    EXPECT_TRUE(screen.KeepAwake());
    app->Restart();
    EXPECT_TRUE(screen.KeepAwake());
}

TEST_F(Menu, NewAutoHideDelayLeavesTheRunningCountdownAlone) {
    menu().MAutoHideSecondB(5);
    AutoHideCS::RestartCountdown();
    // Ten ticks of half a second take 5 seconds off the 60 that delay 5 sets, which leaves 55.
    Tick(0.5f, 10);
    const float running = AutoHideCS::hideq;
    EXPECT_FLOAT_EQ(running, 55.0f);
    // The new maximum of 10 is stored and shown at once, but hideq stays at 55: neither a shorter
    // delay nor switching off touches the countdown under way.
    menu().MAutoHideSecondB(1);
    EXPECT_EQ(AutoHideCS::hidemax, 10);
    EXPECT_EQ(AutoHideCS::hideq, running);
    EXPECT_EQ(Read(*store, key::AutoHide), 1);
    EXPECT_EQ(Text("MAHStatusText"), "10''");
    menu().MAutoHideOff();
    EXPECT_EQ(AutoHideCS::hideq, running);
    EXPECT_EQ(Read(*store, key::AutoHide), 0);
    EXPECT_EQ(Text("MAHStatusText"), "");
    EXPECT_TRUE(Named("MAHSImage")->ActiveSelf());
    EXPECT_FALSE(menu().AutoHideCount->ActiveSelf());
}

TEST_F(Menu, AutoHideDelaysAndTheirMarks) {
    struct Case {
        std::int32_t ahsq, hidemax;
        const char* status;
    } cases[] = {{1, 10, "10''"}, {2, 15, "15''"}, {3, 30, "30''"}, {4, 45, "45''"}, {5, 60, "60''"}};
    for (const Case& c : cases) {
        // Switching off first means each case has to clear the mark and show the counter itself,
        // not inherit them from the case before.
        menu().MAutoHideOff();
        menu().MAutoHideSecondB(c.ahsq);
        EXPECT_EQ(AutoHideCS::hidemax, c.hidemax);
        EXPECT_EQ(Read(*store, key::AutoHide), c.ahsq);
        EXPECT_EQ(Text("MAHStatusText"), c.status);
        EXPECT_FALSE(Named("MAHSImage")->ActiveSelf());
        EXPECT_TRUE(menu().AutoHideCount->ActiveSelf());
    }
    // A value no button sends only marks auto-hide as on.
    menu().MAutoHideOff();
    menu().MAutoHideSecondB(9);
    EXPECT_EQ(Read(*store, key::AutoHide), 0);
    EXPECT_EQ(Text("MAHStatusText"), "");
    EXPECT_TRUE(menu().AutoHideCount->ActiveSelf());
}

TEST_F(Menu, StoredAutoHideComesBackAtStart) {
    EXPECT_TRUE(Named("MAHSImage")->ActiveSelf()) << "off on a first run";
    Write(*store, key::AutoHide, 4);
    app->Restart();
    EXPECT_EQ(Text("MAHStatusText"), "45''");
    EXPECT_FALSE(Named("MAHSImage")->ActiveSelf());
    EXPECT_EQ(AutoHideCS::hidemax, 45);
    // A stored value outside 1 to 5 comes up as off, with no status text and the off mark showing.
    Write(*store, key::AutoHide, 8);
    app->Restart();
    EXPECT_EQ(Text("MAHStatusText"), "");
    EXPECT_TRUE(Named("MAHSImage")->ActiveSelf());
}

TEST_F(Menu, FifthManualPressAndEveryLaterOneSwitchesTheExtra) {
    manager().MenuB();
    std::vector<bool> extra;
    for (int press = 1; press <= 7; ++press) {
        menu().MManualB();
        extra.push_back(Named("BGSP2")->ActiveSelf());
    }
    // Presses 1 to 4 only count. Press 5 shows the extra, and from there each press flips it: 6
    // hides it, 7 shows it again.
    EXPECT_EQ(extra, (std::vector<bool>{false, false, false, false, true, false, true}));
    EXPECT_TRUE(Shown("MMPan"));
    EXPECT_EQ(menu().ClickA, 7);
}

TEST_F(Menu, GroupThreePanelsOpenOverAnOpenGroupTwoPanel) {
    manager().MenuB();
    menu().MOthersB();
    menu().MAboutUsB();
    EXPECT_TRUE(Shown("MOPan"));
    EXPECT_TRUE(Shown("MAUPan"));
    // Reboot takes the place of About, while the Others panel beneath stays open.
    menu().MRebootB();
    EXPECT_FALSE(Shown("MAUPan"));
    EXPECT_TRUE(Shown("MRPan"));
    EXPECT_TRUE(Shown("MOPan"));
    // A group two panel closes both the group three panel over it and the other group two panel.
    menu().MSoundEffectB();
    EXPECT_FALSE(Shown("MRPan"));
    EXPECT_FALSE(Shown("MOPan"));
    EXPECT_TRUE(Shown("MSEPan"));
    // The screen switch has no panel of its own here, yet pressing it still closes the open one.
    menu().MScreenKeepOnB();
    EXPECT_FALSE(Shown("MSEPan"));
}

TEST_F(Menu, AboutShowsThePageOfEachLanguage) {
    // Languages 2, 3 and 4 have pages of their own; 0, 1 and an unknown 9 fall back to MAUHPan.
    struct Case {
        std::int32_t language;
        const char* page;
    } cases[] = {{0, "MAUHPan"}, {1, "MAUHPan"}, {2, "MAUHCTPan"}, {3, "MAUHCSPan"}, {4, "MAUHJPPan"}, {9, "MAUHPan"}};
    const char* pages[] = {"MAUHPan", "MAUHCTPan", "MAUHCSPan", "MAUHJPPan"};
    manager().MenuB();
    for (const Case& c : cases) {
        // Needed in every round: the page of the previous language must be gone before the next is
        // shown, and MAboutUsP alone does not hide it, as the end of the test shows.
        menu().MAboutUsB();
        Write(*store, key::Language, c.language);
        menu().MAboutUsP();
        for (const char* page : pages) EXPECT_EQ(Shown(page), std::string(page) == c.page) << c.language;
    }
    // Switching the language between two presses leaves both pages shown.
    menu().MAboutUsP();
    // The last case left language 9 stored, so the press above worked on MAUHPan; this one adds
    // MAUHCTPan beside it.
    Write(*store, key::Language, 2);
    menu().MAboutUsP();
    EXPECT_TRUE(Shown("MAUHPan"));
    EXPECT_TRUE(Shown("MAUHCTPan"));
}

TEST_F(Menu, OthersShowsRoundsLeftAndNothingWhenNoneAreLeft) {
    struct Case {
        std::int32_t adq;
        const char* text;
    } cases[] = {{37, "37"}, {1, "1"}, {0, ""}, {-4, ""}};
    manager().MenuB();
    for (const Case& c : cases) {
        // adq is static and set directly, so no rounds need playing. The cases run from 1 to 0 so
        // that the empty text proves the old number was cleared.
        AdCS::adq = c.adq;
        menu().MOthersB();
        EXPECT_EQ(Text("MADQText"), c.text);
    }
}

TEST_F(Menu, StartUpSetsOpacitiesAndMirrorsTheBackground) {
    // Written before Restart, because bgno takes the stored background at start.
    Write(*store, key::BGID, 6);
    app->Restart();
    EXPECT_EQ(menu().P1A, 0.8f);
    EXPECT_EQ(menu().P2A, 0.8f);
    EXPECT_EQ(MenuCS::bgno, 6);
}

}  // namespace
}  // namespace duelboard::testing
