#pragma once
// A walk through every screen a player can reach, in one language: the
// welcome, the board before and during a duel (with counts), the pads, each tool panel,
// the coin and dice screens, every panel of the menu, the ad choice and its
// message, and each page of the manual. Tests that hold what is shown to a
// rule take each screen from here, so a new screen is held by adding it once.
#include <functional>
#include <string>

#include "ads/ad_cs.h"
#include "app_fixture.h"
#include "duel_setup/duel_setup.h"
#include "history/history.h"
#include "menu/manual.h"
#include "menu/menu.h"
#include "settings/pref_keys.h"
#include "tools/counter.h"

namespace duelboard::testing {

// The stored language codes, English in its second font included.
inline constexpr std::int32_t kLanguageCodes[] = {0, 1, 2, 3, 4};

class ScreenWalk : public AppTest {
protected:
    using Look = std::function<void(const std::string& where)>;

    // Starts the app in `language` as a first run would and calls `look` on
    // every screen of the walk.
    void Walk(std::int32_t language, const Look& look) {
        app.reset();
        store = MakeMemoryStore();
        Write(*store, key::Language, language);
        Launch();
        Tick(0.5f, 3);  // the start-up cover goes
        look("welcome");
        PressPath("FirstPan/Card/OK");
        look("board");

        Manager& m = manager();
        m.TurnAdd();
        look("board, first player chosen");
        m.TurnAdd();
        m.PhaseB();
        m.TimerB();
        m.TimerMatchB();
        m.TimerTurnB();
        look("timer panel");
        m.TimerStartB();
        look("timer panel, running");
        m.TimerB();
        m.TurnB();
        look("turn panel");
        m.TurnB();

        m.SwitchmaintoP1cal();
        m.InputP1Number(Named("Key5")->GetLabel());
        look("pad of player 1, amount typed");
        m.InputP1SwitchMToP();
        look("pad of player 1, gain");
        m.InputP1Plus();
        m.SwitchmaintoP2cal();
        m.InputP2Number(Named("Key5")->GetLabel());
        look("pad of player 2, amount typed");
        m.InputP2Minus();
        Tick(0.5f, 4);
        look("board in a duel");
        // A count in each of a slot's three banks: the slot and its chip on
        // the board both show them.
        Counter& counter = *scene().Find<Counter>();
        m.Counter1B();
        for (int bank = 0; bank < 3; ++bank) {
            counter.Counter1PB();
            counter.Counter1SwitchB();
        }
        look("counters of player 1, counted");
        m.CounterCanOff();
        look("board with counts");
        DuelSetupCS& setup = *scene().Find<DuelSetupCS>();
        setup.P1NameB();
        look("name entry");
        setup.NameCancelB();

        for (auto [name, open] : std::initializer_list<std::pair<const char*, void (Manager::*)()>>{
                 {"match panel", &Manager::MatchB},
                 {"log", &Manager::LogB},
                 {"reset panel", &Manager::ResetB},
                 {"reset all panel", &Manager::ResetRestarB},
                 {"calculator 1", &Manager::Cal1B},
                 {"calculator 2", &Manager::Cal2B},
                 {"counters of player 1", &Manager::Counter1B},
                 {"counters of player 2", &Manager::Counter2B},
             }) {
            (m.*open)();
            look(name);
            m.MainToolOffB();
            m.CalOff();
            m.CounterCanOff();
        }
        m.SwitchmaintoP2cal();
        Label lethal = Caption("9999");
        m.InputP2Number(&lethal);
        m.InputP2Minus();
        look("end of a duel");
        m.DuelOverNextB();  // kept in the history, which the menu shows below
        m.HideB();
        look("board hidden");
        m.UnhideB();

        m.CoinB();
        look("coin");
        PressPath("CoinCan/CoinT1");
        Tick(0.1f, 60);
        look("coin, tossed");
        m.SwitchCointomain();
        m.DiceB();
        PressPath("DiceCan/DiceRollB1");
        Tick(0.1f, 60);
        look("dice, rolled");
        m.SwitchDicetomain();

        m.MenuB();
        look("menu");
        MenuCS& menu = *scene().Find<MenuCS>();
        for (auto [name, open] : std::initializer_list<std::pair<const char*, void (MenuCS::*)()>>{
                 {"background panel", &MenuCS::MBackgroundB},
                 {"background panel, default looks", &MenuCS::MBGDefaultPanB},
                 {"background panel, icon colour", &MenuCS::MBG0B},
                 {"background panel, dual picture", &MenuCS::MBG3B},
                 {"sound panel", &MenuCS::MSoundEffectB},
                 {"auto hide panel", &MenuCS::MAutoHideB},
                 {"others panel", &MenuCS::MOthersB},
                 {"language panel", &MenuCS::MLanguageB},
                 {"about panel", &MenuCS::MAboutUsB},
                 {"about page", &MenuCS::MAboutUsP},
                 {"reboot panel", &MenuCS::MRebootB},
                 {"colour panel", &MenuCS::MColorB},
                 {"size panel", &MenuCS::MLPSizeB},
                 {"ads panel", &MenuCS::MDisableADB},
                 {"ad choice", &MenuCS::MADEarnPan},
                 {"ad message", nullptr},
                 {"start panel", &MenuCS::MStartLPB},
                 {"manual sections", &MenuCS::MManualB},
             }) {
            if (open != nullptr) {
                (menu.*open)();
            } else {
                scene().Find<AdCS>()->HandleOnAdFailedToLoad("No fill");
            }
            look(name);
        }
        scene().Find<AdCS>()->ADMSGOff();
        HistoryCS& history = *scene().Find<HistoryCS>();
        menu.MHistoryB();
        history.HistoryB();
        look("history");
        Label first = Caption("0");
        history.HistoryOpenB(&first);
        look("a duel's page");
        history.DuelCsvB();
        look("a duel's page, exported");
        history.DuelBackB();
        history.HistoryClearB();
        look("clearing the history");
        history.HistoryClearNoB();
        history.HistoryBackB();
        menu.MM1B();
        for (std::int32_t page = 0; page < 15; ++page) {
            scene().Find<Manual>()->ManualPage(page);
            look("manual page " + std::to_string(page + 1));
        }
    }

    void PressPath(const std::string& path) {
        Object* o = scene().FindPath(path);
        ASSERT_NE(o, nullptr) << path;
        EXPECT_TRUE(app->Press(o)) << "cannot press " << path;
    }
};

}  // namespace duelboard::testing
