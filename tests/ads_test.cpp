// The ad-free rounds on the app's own screen: the first-run grant, the cap,
// the banner asked for only when no round is left, every gain and whether it
// is stored, the covers over the earn buttons, and the SDK's events.
#include <climits>
#include <sstream>
#include <string>
#include <vector>

#include "ads/ad_cs.h"
#include "ads/ad_interstitial.h"
#include "app_fixture.h"
#include "hosts/drive/drive_app.h"
#include "menu/menu.h"
#include "settings/pref_keys.h"

namespace duelboard::testing {
namespace {

// Runs the whole app against a recorded ad service: a test calls AdCS or presses a control,
// delivers the SDK's events by hand, then compares the calls made, the count in memory (AdCS::adq)
// and the count in the store. The two counts are checked apart because some gains reach memory
// only.
class Ads : public AppTest {
protected:
    // A later run of the app: the welcome was acknowledged, `rounds` stored.
    void LaunchWith(std::int32_t rounds) {
        // The start-up restart uses up a round, so LaunchWith(20) leaves 19 and LaunchWith(0)
        // leaves -1. The log is emptied afterwards to keep the start-up's init calls out of later
        // comparisons.
        Write(*store, key::First, 1);
        Write(*store, key::AD, rounds);
        Launch();
        ads.TakeLog();
    }
    void PressPath(const std::string& path) {
        Object* control = scene().FindPath(path);
        ASSERT_NE(control, nullptr) << path;
        EXPECT_TRUE(app->Press(control)) << path;
    }
    // Looked up on each call, because a restart or reboot builds a new screen and a kept reference
    // would point at the old one.
    AdCS& adcs() { return *scene().Find<AdCS>(); }
    // Reading empties the log, so each call reports only what was asked since the one before. "-"
    // stands for no calls at all.
    std::string Log() {
        std::string words;
        for (const std::string& w : ads.TakeLog()) words += (words.empty() ? "" : " ") + w;
        return words.empty() ? "-" : words;
    }
    const AdView* Live(AdKind kind) {
        // Kept in a member so that the returned pointer outlives this function; it is good until
        // the next call of Live.
        live_ = ads.Live();
        for (const AdView& v : live_) {
            if (v.kind == kind) return &v;
        }
        return nullptr;
    }
    MenuCS& menu() { return *scene().Find<MenuCS>(); }
    // The covers count only while a person can see them.
    void OpenEarnPanel() {
        manager().MenuB();
        menu().MDisableADB();
        menu().MADEarnPan();
    }

private:
    std::vector<AdView> live_;
};

TEST_F(Ads, FirstRunGrantsTenAndShowsTheWelcomeUntilAcknowledged) {
    Launch();
    EXPECT_EQ(Read(*store, key::AD), 10) << "the duel board's start-up restart ran before the grant";
    EXPECT_EQ(AdCS::adq, 10);
    EXPECT_TRUE(Shown("FirstPan"));

    manager().Reset8000B();
    EXPECT_EQ(Read(*store, key::AD), 9);
    app->Restart();
    EXPECT_EQ(Read(*store, key::AD), 10) << "unacknowledged, every start is a first run";
    EXPECT_TRUE(Shown("FirstPan"));

    PressPath("FirstPan/Card/OK");
    EXPECT_EQ(Read(*store, key::First), 1);
    EXPECT_FALSE(adcs().FirstPan->Exists());
    // The restart before the OK granted 10 again. Now that the welcome is acknowledged there is no
    // new grant, and the start-up restart takes one: 10 becomes 9.
    app->Restart();
    EXPECT_EQ(Read(*store, key::AD), 9);
    EXPECT_FALSE(adcs().FirstPan->Exists()) << "a later run removes the panel for good";
}

TEST_F(Ads, ALaterStartKeepsTheCountBelowTenThousand) {
    const struct {
        std::int32_t stored, after;
    } cases[] = {
        {12345, 9999}, {10001, 9999}, {10000, 9999}, {9999, 9998}, {5, 4}, {0, -1}, {-3, -4}, {INT_MIN, INT_MIN},
    };
    for (const auto& c : cases) {
        LaunchWith(c.stored);
        EXPECT_EQ(Read(*store, key::AD), c.after) << c.stored;
        EXPECT_EQ(AdCS::adq, c.after) << c.stored;
    }
}

TEST_F(Ads, ACommonResetStartsFromTheStoredCountAndGoesBelowZero) {
    LaunchWith(1);  // 0 after the start-up restart
    adcs().ADReward();
    ads.Deliver(AdKind::Reward, AdEvent::Failed, "no fill");
    EXPECT_EQ(AdCS::adq, 1) << "a failure grants one round in memory";
    // Memory holds 1 and the store 0. The reset counts down from the store, so the result is -1 in
    // both places and not 0.
    manager().Reset8000B();
    EXPECT_EQ(Read(*store, key::AD), -1) << "the unstored round is lost";
    EXPECT_EQ(AdCS::adq, -1);
    manager().ResetRestartAllB();
    EXPECT_EQ(Read(*store, key::AD), -2);
}

TEST_F(Ads, TheBannerIsAskedForOnlyWithNoRoundLeft) {
    const struct {
        std::int32_t rounds;
        const char* asks;
        std::int32_t after;
    } cases[] = {
        {1, "-", 1},
        {0, "banner-create banner-load", 0},
        {-7, "banner-create banner-load", 0},
    };
    // The count is set by hand after the launch, since the launch itself leaves -1. Asking with -7
    // also lifts the count to 0, so a debt does not eat up the rounds earned next.
    for (const auto& c : cases) {
        LaunchWith(0);
        Log();
        AdCS::adq = c.rounds;
        adcs().ADBanner();
        EXPECT_EQ(Log(), c.asks) << c.rounds;
        EXPECT_EQ(AdCS::adq, c.after) << c.rounds;
    }
    const AdView* banner = Live(AdKind::Banner);
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->size.width, 468);
    EXPECT_EQ(banner->size.height, 60);
    EXPECT_EQ(banner->adUnitId, adcs().bannerID);
    // Exactly one extra goes with the banner's request, unlike the plain request of
    // ADInterstitial, which carries none.
    ASSERT_EQ(banner->lastRequest.extras.size(), 1u);
    EXPECT_EQ(banner->lastRequest.extras[0].first, "max_ad_content_rating");
    EXPECT_EQ(banner->lastRequest.extras[0].second, "T");

    adcs().ADBanner();
    EXPECT_EQ(Log(), "banner-destroy banner-create banner-load") << "one banner at a time";
}

TEST_F(Ads, OpeningTheBannerTakesItDownAndHoldsOffTheNext) {
    LaunchWith(1);
    adcs().ADBanner();
    Log();
    // The launch left 0 rounds, which is why the banner was asked for. Opening it adds 2 in memory
    // while the store keeps 0, and those 2 rounds are what silences the next ADBanner.
    ads.Deliver(AdKind::Banner, AdEvent::Opened);
    EXPECT_EQ(Log(), "banner-destroy");
    EXPECT_EQ(AdCS::adq, 2);
    EXPECT_EQ(Read(*store, key::AD), 0);
    adcs().ADBanner();
    EXPECT_EQ(Log(), "-");
}

TEST_F(Ads, EachGainAndWhetherItIsStored) {
    const struct {
        AdKind kind;
        AdEvent event;
        std::int32_t gain;
        bool stored;
    } cases[] = {
        {AdKind::Interstitial, AdEvent::Opened, 10, true}, {AdKind::Reward, AdEvent::Rewarded, 100, true},
        {AdKind::Banner, AdEvent::Opened, 2, false},       {AdKind::Interstitial, AdEvent::Failed, 1, false},
        {AdKind::Reward, AdEvent::Failed, 1, false},       {AdKind::Reward, AdEvent::Closed, 0, false},
    };
    // The stored -5 serves as a marker: it is still there after an event that does not store, and
    // is replaced by the new count after one that does. ADQText follows the same split and is
    // written only along with the store. All three ads are requested first so that each event
    // finds its ad.
    for (const auto& c : cases) {
        LaunchWith(-4);  // -5 after the start-up restart
        AdCS::adq = 0;   // so that the banner is asked for
        adcs().ADBanner();
        adcs().ADInter();
        adcs().ADReward();
        ads.Deliver(c.kind, c.event, "oops");
        EXPECT_EQ(AdCS::adq, c.gain);
        EXPECT_EQ(Read(*store, key::AD), c.stored ? c.gain : -5);
        EXPECT_EQ(Text("ADQText"), c.stored ? IntText(c.gain) : "");
    }
}

TEST_F(Ads, GainsStopAtTheTopOfTheCount) {
    for (AdKind kind : {AdKind::Interstitial, AdKind::Reward, AdKind::Banner}) {
        LaunchWith(0);
        AdCS::adq = 0;
        adcs().ADBanner();
        adcs().ADInter();
        adcs().ADReward();
        // One below the top, so gains of 10, 100 and 2 would each overflow. The failure that
        // follows would add one more to a count already at INT_MAX.
        AdCS::adq = INT_MAX - 1;
        ads.Deliver(kind, kind == AdKind::Reward ? AdEvent::Rewarded : AdEvent::Opened);
        EXPECT_EQ(AdCS::adq, INT_MAX);
        ads.Deliver(AdKind::Reward, AdEvent::Failed);
        EXPECT_EQ(AdCS::adq, INT_MAX);
    }
}

TEST_F(Ads, CoversCountDownOverTheEarnButtons) {
    LaunchWith(20);
    OpenEarnPanel();
    adcs().ADInter();
    adcs().ADReward();
    EXPECT_TRUE(Shown("MInterC"));
    EXPECT_TRUE(Shown("MRewardC"));
    // Asking covers the interstitial's button for 5 seconds and the reward's for 15; one second
    // later 4 and 14 are left. The events below start longer waits of 60 and 120 seconds.
    Tick(1.0f);
    EXPECT_EQ(Text("ADInterT"), "00:04");
    EXPECT_EQ(Text("ADRewardT"), "00:14");

    ads.Deliver(AdKind::Interstitial, AdEvent::Opened);
    ads.Deliver(AdKind::Reward, AdEvent::Rewarded);
    Tick(1.0f);
    EXPECT_EQ(Text("ADInterT"), "00:59");
    EXPECT_EQ(Text("ADRewardT"), "01:59");

    // The interstitial's minute runs out in frames that end a little below 0.
    Tick(1.0f, 58);
    // One second is left here. Two frames of 0.75 bring it to -0.5, which must read "00:00" and
    // not a negative time; the cover goes in the following frame.
    Tick(0.75f, 2);
    EXPECT_EQ(Text("ADInterT"), "00:00");
    Tick(0.5f);
    EXPECT_FALSE(Shown("MInterC"));
    EXPECT_TRUE(Shown("MRewardC"));
    adcs().ADInterShow();  // asks anew: no five seconds this time
    EXPECT_FALSE(Shown("MInterC"));
    // The reward's cover had 119 seconds left when the interstitial's last minute began and 60
    // have passed, so 59 remain and 61 frames carry it past the end.
    Tick(1.0f, 61);
    EXPECT_FALSE(Shown("MRewardC"));
}

TEST_F(Ads, AHiddenCoverKeepsTimeWithoutWritingItsLabel) {
    LaunchWith(20);
    // The earn panel was never opened, so the cover is not visible. Its time still falls from 5 to
    // 4, and opening the panel later would not start the wait afresh.
    adcs().ADInter();
    Tick(1.0f);
    EXPECT_EQ(Text("ADInterT"), "00:00") << "the layout's own text";
    EXPECT_FLOAT_EQ(adcs().intert, 4.0f);
}

TEST_F(Ads, ARewardThatKeepsFailingGrantsARoundPerFailureAndRetries) {
    LaunchWith(0);
    adcs().ADReward();
    EXPECT_EQ(Log(), "reward-take reward-load");
    const AdView* video = Live(AdKind::Reward);
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->adUnitId, adcs().rewardID);
    // The count starts at -1 and climbs to 0, 1 and 2, one per failure, while the store stays at
    // -1. Each failure leads to a single new load without taking the video again.
    for (int i = 1; i <= 3; ++i) {
        ads.Deliver(AdKind::Reward, AdEvent::Failed, "No fill " + IntText(i));
        EXPECT_EQ(AdCS::adq, -1 + i);
        EXPECT_EQ(Text("MSGText"), "No fill " + IntText(i));
        EXPECT_EQ(Log(), "reward-load") << "asked again at once";
    }
    EXPECT_EQ(Read(*store, key::AD), -1);
    adcs().ADReward();
    EXPECT_EQ(Log(), "-") << "set up once per screen";
}

TEST_F(Ads, ShowingAnAdThatHasNotLoadedSaysSoAndAsksForIt) {
    LaunchWith(20);
    Log();
    adcs().ADInterShow();
    EXPECT_TRUE(Shown("ADMSGPan"));
    EXPECT_EQ(Log(), "interstitial-create interstitial-load");
    PressPath("ADMSGPan/Card/OK");
    EXPECT_FALSE(Shown("ADMSGPan"));

    // Only the Loaded event makes the ad showable; the request made by the earlier press is not
    // enough.
    ads.Deliver(AdKind::Interstitial, AdEvent::Loaded);
    adcs().ADInterShow();
    EXPECT_EQ(Log(), "interstitial-show");
    EXPECT_FALSE(Shown("ADMSGPan"));

    adcs().ADRewardShow();
    EXPECT_TRUE(Shown("ADMSGPan"));
    EXPECT_EQ(Log(), "reward-take reward-load");
    ads.Deliver(AdKind::Reward, AdEvent::Loaded);
    adcs().ADRewardShow();
    EXPECT_EQ(Log(), "reward-show");
}

TEST_F(Ads, AnInterstitialThatEndedIsLetGoSoTheNextPressAsksAgain) {
    LaunchWith(20);
    for (AdEvent end : {AdEvent::Opened, AdEvent::Failed}) {
        adcs().ADInter();
        Log();
        ads.Deliver(AdKind::Interstitial, end);
        EXPECT_EQ(Log(), "interstitial-destroy");
        adcs().ADInterShow();
        EXPECT_EQ(Log(), "interstitial-create interstitial-load");
        // Takes down the ad that the press just requested, so the second round starts with none
        // and its ADInter has to create one.
        adcs().AdInterDestory();
        Log();
    }
    const AdView* inter = Live(AdKind::Interstitial);
    EXPECT_EQ(inter, nullptr);
}

TEST_F(Ads, AReloadedScreenAloneHearsTheSharedVideo) {
    LaunchWith(20);
    adcs().ADReward();
    adcs().ADBanner();  // 19 left: none
    // With 19 rounds the first ADBanner asked for nothing; at 0 the second one does, so there is a
    // live banner for the reboot to take down.
    AdCS::adq = 0;
    adcs().ADBanner();
    manager().RebootB();
    app->Settle();
    EXPECT_EQ(Live(AdKind::Banner), nullptr) << "the gone screen's banner is taken down";
    const std::int32_t before = AdCS::adq;
    ads.Deliver(AdKind::Reward, AdEvent::Rewarded);
    EXPECT_EQ(AdCS::adq, before) << "the new screen has not set the video up";
    // Setting up the video moves its events to this screen. Were the old screen still listening as
    // well, the gain would be 200 instead of 100.
    adcs().ADReward();
    ads.Deliver(AdKind::Reward, AdEvent::Rewarded);
    EXPECT_EQ(AdCS::adq, before + 100) << "rewarded once, not once per screen ever built";
}

TEST_F(Ads, TheAdsPanelExplainsInTheStoredLanguage) {
    const struct {
        std::int32_t language;
        const char* page;
    } cases[] = {{0, "MADT"}, {1, "MADTEN"}, {2, "MADTCT"}, {3, "MADTCS"}, {4, "MADTJP"}, {7, "MADT"}, {-1, "MADT"}};
    LaunchWith(20);
    manager().MenuB();
    for (const auto& c : cases) {
        // The language changes without a restart, so the panel has to read it each time it opens.
        // Codes outside 1 to 4 fall back to the MADT page.
        Write(*store, key::Language, c.language);
        menu().MAboutUsB();
        menu().MDisableADB();
        EXPECT_FALSE(Shown("MAUPan")) << "the other panels of its group close";
        EXPECT_TRUE(Shown("MADPan"));
        for (const char* page : {"MADT", "MADTEN", "MADTCT", "MADTCS", "MADTJP"}) {
            EXPECT_EQ(Shown(page), std::string(page) == c.page) << c.language << " " << page;
        }
    }
}

TEST_F(Ads, TheEarnButtonOpensTheEarnPanelAndAsksForBothAds) {
    LaunchWith(20);
    manager().MenuB();
    menu().MDisableADB();
    PressPath("MenuCan/MADPan/EarnB");
    EXPECT_TRUE(Shown("MADPan2"));
    EXPECT_EQ(Log(), "interstitial-create interstitial-load reward-take reward-load");
    EXPECT_TRUE(Shown("MInterC"));
    EXPECT_TRUE(Shown("MRewardC"));
    ads.Deliver(AdKind::Reward, AdEvent::Loaded);
    // Runs out the reward's fifteen-second cover, which lies over the button pressed next.
    Tick(1.0f, 15);
    PressPath("MenuCan/MADPan/MADPan2/RewardB");
    EXPECT_EQ(Log(), "reward-show");
}

TEST_F(Ads, DeploymentIdsReachBothBehavioursAndEveryRequest) {
    // Launch is used directly because LaunchWith would throw away the two init calls, one from
    // each ad behaviour.
    Launch();
    EXPECT_EQ(Log(), "init init");
    EXPECT_EQ(ads.AppId(), scene().Find<ADInterstitial>()->appID);
    EXPECT_FALSE(adcs().appID.empty());
    for (const std::string* id : {&adcs().bannerID, &adcs().interID, &adcs().rewardID}) EXPECT_FALSE(id->empty());

    scene().Find<ADInterstitial>()->ADInter();
    const AdView* plain = Live(AdKind::Interstitial);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->adUnitId, scene().Find<ADInterstitial>()->interID);
    EXPECT_TRUE(plain->lastRequest.extras.empty()) << "a plain request";
}

TEST_F(Ads, TheDriverDeliversEventsAndReportsWhatWasAsked) {
    std::istringstream in(
        "adlog\n"
        "call AdCS.ADReward\n"
        "adlog\n"
        "ad reward failed \"No fill\"\n"
        "text AdCS.MSGText\n"
        "ad banner opened\n"
        "adlog\n"
        "ad reward loaded\n"
        "call AdCS.ADRewardShow\n"
        "ad reward rewarded\n"
        "pref int AD\n"
        "adlog\n");
    std::ostringstream out, err;
    char name[] = "duelboard-drive";
    char* argv[] = {name, nullptr};
    EXPECT_EQ(RunDriver(1, argv, in, out, err, AppClasses()), 0) << err.str();
    // 111 is the first-run grant of 10, plus 1 for the failure and 100 for the reward. The banner
    // event adds nothing, as no banner was requested. Storing the reward writes the whole count in
    // memory, so the failure's round is saved with it.
    EXPECT_EQ(out.str(), "init init\nreward-take reward-load\nNo fill\nreward-load\n111\nreward-show reward-load\n");
}

}  // namespace
}  // namespace duelboard::testing
