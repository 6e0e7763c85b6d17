/*
 * Gathers the class descriptions of the app's behaviours into one registry, built on first use and
 * then shared by its callers.
 */
#include "app/app_classes.h"

#include "ads/ad_cs.h"
#include "ads/ad_interstitial.h"
#include "auto_hide/auto_hide.h"
#include "backgrounds/background_effects.h"
#include "backgrounds/background_start.h"
#include "duel/log_pan.h"
#include "duel/manager.h"
#include "duel/menu2_cs.h"
#include "duel_setup/duel_setup.h"
#include "history/history.h"
#include "languages/language_change.h"
#include "menu/lp_change.h"
#include "menu/manual.h"
#include "menu/menu.h"
#include "tools/coin.h"
#include "tools/counter.h"
#include "tools/dice.h"

namespace duelboard {

const ClassRegistry& AppClasses() {
    // An Info() such as AdCS's returns a static local, so its address stays valid for the whole
    // run and does not depend on the order in which files are initialised. A behaviour left out of
    // this list cannot be found through the registry.
    static const ClassRegistry registry = {
        &Manager::Info(),       &LogPan::Info(),         &Menu2CS::Info(),
        &LPChange::Info(),      &MenuCS::Info(),         &AutoHideCS::Info(),
        &Cover::Info(),         &LanguageChange::Info(), &Manual::Info(),
        &AdCS::Info(),          &ADInterstitial::Info(), &Coin::Info(),
        &CoinAnimation::Info(), &Dice::Info(),           &DiceAnimation::Info(),
        &Counter::Info(),       &Counter1Pos::Info(),    &BackGroundStartCS::Info(),
        &BackGroundCS::Info(),  &BG1Change::Info(),      &ScrollBG::Info(),
        &DuelSetupCS::Info(),   &HistoryCS::Info(),
    };
    return registry;
}

}  // namespace duelboard
