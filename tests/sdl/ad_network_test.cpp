// The window program's simulated ad network: loads answered after a delay
// or failed on request, the house cards of a shown interstitial and video
// with the events a real network fires, and the banner's place on screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app_classes.h"
#include "duel/manager.h"
#include "hosts/common/scene_view.h"
#include "hosts/sdl/ad_network.h"
#include "hosts/sdl/ad_overlay.h"
#include "platform/runtime.h"

namespace duelboard::sdl {
namespace {

// An app's side of the SDK: one ad of each kind, every event it hears noted.
class AdNetwork : public ::testing::Test {
protected:
    // Each listener appends its event to `heard` in the order it fires, so the tests can compare
    // whole sequences. There is none for loads that succeed or for a video opening, so those leave
    // no trace.
    void SetUp() override {
        banner = ads.CreateBanner("b", {468, 60}, AdPosition::TopLeft);
        inter = ads.CreateInterstitial("i");
        video = &ads.SharedRewardedVideo();
        keep = {banner->OnOpened([this] { heard.push_back("banner opened"); }),
                inter->OnOpened([this] { heard.push_back("interstitial opened"); }),
                inter->OnFailedToLoad([this](const std::string& m) { heard.push_back("interstitial failed: " + m); }),
                video->OnRewarded([this] { heard.push_back("rewarded"); }),
                video->OnClosed([this] { heard.push_back("video closed"); }),
                video->OnFailedToLoad([this](const std::string& m) { heard.push_back("video failed: " + m); })};
    }
    // Swapping empties `heard`, so each call returns just the events since the call before. A test
    // that skips a call sees the earlier events mixed into its next comparison.
    std::vector<std::string> Heard() {
        std::vector<std::string> h;
        h.swap(heard);
        return h;
    }
    // Time passes in small steps, as it would over frames. The step count rounds up: 1.1 seconds
    // at 0.25 makes five steps, 1.25 seconds in all, so at least about the asked time passes.
    void Run(SimulatedAdNetwork& network, float seconds, float step = 0.25f) {
        for (float t = 0; t < seconds; t += step) network.Advance(step);
    }

    // Declared first and so destroyed last: the listeners in `keep` go before it, and the
    // networks, local to each test, are gone by then too.
    LocalAds ads;
    BannerAd* banner = nullptr;
    InterstitialAd* inter = nullptr;
    RewardedVideo* video = nullptr;
    std::vector<AdListener> keep;
    std::vector<std::string> heard;
};

TEST_F(AdNetwork, RequestsLoadAfterADelayOrFailWithAMessage) {
    // Both passes use the same ads, and the first leaves them loaded. The second therefore also
    // shows that an ad from an earlier load does not count as loaded once it is requested again.
    for (bool fail : {false, true}) {
        SimulatedAdNetwork network(ads, fail);
        inter->Load({});
        video->Load({}, "v");
        network.Advance(SimulatedAdNetwork::kLoadSeconds / 2);
        EXPECT_FALSE(inter->IsLoaded());
        EXPECT_TRUE(Heard().empty());
        // The second half brings the total to the delay itself, so the answer is due when the
        // delay is reached and not one step later.
        network.Advance(SimulatedAdNetwork::kLoadSeconds / 2);
        EXPECT_EQ(inter->IsLoaded(), !fail);
        EXPECT_EQ(video->IsLoaded(), !fail);
        const std::string message = SimulatedAdNetwork::FailureMessage();
        const std::vector<std::string> failures = {"interstitial failed: " + message, "video failed: " + message};
        // Failures arrive in the order of the requests, interstitial before video. On success the
        // list is empty.
        EXPECT_EQ(Heard(), fail ? failures : std::vector<std::string>{});
        network.Advance(10);
        EXPECT_TRUE(Heard().empty()) << "each request is answered once";
    }
}

TEST_F(AdNetwork, AShownInterstitialOpensAtOnceAndClosesAfterItsCountdown) {
    SimulatedAdNetwork network(ads, false);
    inter->Load({});
    network.Advance(SimulatedAdNetwork::kLoadSeconds);
    inter->Show();
    // Show() only asks for the card; it appears with the next Advance(). The tiny step below
    // brings it up and leaves nearly all of its countdown to run.
    EXPECT_FALSE(network.ShownCard());
    network.Advance(0.01f);
    ASSERT_TRUE(network.ShownCard());
    EXPECT_EQ(Heard(), std::vector<std::string>{"interstitial opened"});
    EXPECT_FALSE(inter->IsLoaded()) << "a shown ad is used up";
    EXPECT_FALSE(network.CloseCard()) << "not before its countdown";
    // With the 0.01 seconds already passed, the whole countdown is over after these steps, and the
    // same CloseCard() that was refused above now succeeds.
    Run(network, SimulatedAdNetwork::kInterstitialSeconds);
    EXPECT_TRUE(network.CloseCard());
    EXPECT_FALSE(network.ShownCard());
    EXPECT_TRUE(Heard().empty()) << "the app hears no close of an interstitial";
}

TEST_F(AdNetwork, AVideoRewardsOnlyWhenWatchedToItsEnd) {
    for (bool watched : {true, false}) {
        SimulatedAdNetwork network(ads, false);
        video->Load({}, "v");
        network.Advance(SimulatedAdNetwork::kLoadSeconds);
        video->Show();
        network.Advance(0.01f);
        // The extra second carries the full pass clear of the video's end, whatever the rounding
        // of the steps. Half the length stops well before the reward is due.
        Run(network, watched ? SimulatedAdNetwork::kVideoSeconds + 1 : SimulatedAdNetwork::kVideoSeconds / 2);
        EXPECT_TRUE(network.CloseCard()) << "a video can always be closed";
        const std::vector<std::string> full = {"rewarded", "video closed"};
        // The reward comes before the close. In the second pass the lone close also shows that
        // closing early grants nothing.
        EXPECT_EQ(Heard(), watched ? full : std::vector<std::string>{"video closed"});
    }
}

TEST_F(AdNetwork, ALoadedBannerIsOnScreenUntilTappedAndTakesThePress) {
    SimulatedAdNetwork network(ads, false);
    EXPECT_FALSE(network.Banner());
    banner->Load({});
    network.Advance(SimulatedAdNetwork::kLoadSeconds);
    ASSERT_TRUE(network.Banner());
    // The banner is 468 by 60 at the top left, so at scale 1 the point (600, 30) is level with it
    // but 132 pixels past its right edge, while (10, 10) lies inside.
    EXPECT_FALSE(AdOverlay::Release(network, 600, 30, 1920, 1080, 1)) << "beside the banner the app has it";
    EXPECT_TRUE(AdOverlay::Covers(network, 10, 10, 1));
    EXPECT_TRUE(AdOverlay::Release(network, 10, 10, 1920, 1080, 1));
    EXPECT_EQ(Heard(), std::vector<std::string>{"banner opened"});
    // Neither the tap's event nor the banner's removal waits for an Advance().
    banner->Destroy();
    EXPECT_FALSE(network.Banner());
}

TEST_F(AdNetwork, ACardTakesEveryPressAndClosesOnlyFromItsControl) {
    SimulatedAdNetwork network(ads, false);
    video->Load({}, "v");
    network.Advance(SimulatedAdNetwork::kLoadSeconds);
    video->Show();
    network.Advance(0.01f);
    Heard();
    EXPECT_TRUE(AdOverlay::Covers(network, 900, 500, 1));
    // The card takes the release, so the app does not get it, yet stays up because the point is
    // not on the close control.
    EXPECT_TRUE(AdOverlay::Release(network, 900, 500, 1920, 1080, 1));
    EXPECT_TRUE(network.ShownCard());
    // Worked out for the same window size and scale that Release() is given; otherwise the tap at
    // its centre could miss the control.
    const SDL_Rect close = CloseRect(1920, 1080, 1);
    EXPECT_TRUE(AdOverlay::Release(network, static_cast<float>(close.x + close.w / 2),
                                   static_cast<float>(close.y + close.h / 2), 1920, 1080, 1));
    EXPECT_FALSE(network.ShownCard());
}

// The banner sits at the window's top left at the board's scale, above the
// life-point displays whatever the window's shape.
TEST(AdBanner, NeverCoversALifePointDisplay) {
    std::string error;
    std::shared_ptr<const Layout> layout =
        Layout::Load(std::string(DUELBOARD_ASSET_DIR) + "/layout/Main01.json", &error);
    ASSERT_TRUE(layout) << error;
    for (const auto& size : std::vector<std::pair<int, int>>{{1920, 1080}, {844, 390}, {1280, 800}, {390, 844}}) {
        HeadlessScreen screen(size.first, size.second);
        Random random(1);
        Runtime::Config config;
        config.layout = layout;
        config.classes = AppClasses();
        config.openStore = [] { return MakeMemoryStore(); };
        // The runtime gets plain pointers to the screen and the random source. Both are declared
        // before `app`, so they are destroyed after it.
        config.screen = &screen;
        config.random = &random;
        auto app = Runtime::Start(std::move(config), &error);
        ASSERT_TRUE(app) << error;
        const Scene& scene = app->CurrentScene();
        const SDL_Rect banner = BannerRect(scene.PixelsPerUnit());
        const ScreenView view(scene, size.first, size.second);
        const Manager& manager = *scene.Find<Manager>();
        for (const Label* display : {manager.P1LP, manager.P2LP}) {
            const Object& o = *display->Owner();
            const Vec2 centre = view.ToPixels(o.Position());
            const Vec2 half = o.RectSize() * (scene.PixelsPerUnit() * 0.5f);  // layout units to pixels
            // Position() is taken as the display's centre, so the corner lies half a size up and
            // left: centre (300, 200) with half size (100, 40) gives a corner at (200, 160) and a
            // size of 200 by 80.
            const SDL_Rect shown{static_cast<int>(centre.x - half.x), static_cast<int>(centre.y - half.y),
                                 static_cast<int>(half.x * 2), static_cast<int>(half.y * 2)};
            EXPECT_FALSE(SDL_HasIntersection(&banner, &shown)) << size.first << "x" << size.second << " " << o.Name();
        }
    }
}

}  // namespace
}  // namespace duelboard::sdl
