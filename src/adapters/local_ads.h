#pragma once
// An ads SDK that lives in memory: it remembers what the app asks of it and
// hands on events that its host gives it. The driver gives them by command;
// the window program's simulated ad network gives them on its own timers.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads_sdk.h"

namespace duelboard {

enum class AdKind : std::uint8_t { Banner, Interstitial, Reward };
enum class AdEvent : std::uint8_t { Loaded, Failed, Opened, Closed, Rewarded };

// What a host needs to know of one ad to simulate and draw it.
struct AdView {
    int id = 0;
    AdKind kind = AdKind::Banner;
    std::string adUnitId;
    AdSize size;           // banners only
    bool loading = false;  // a load was asked for and has not been answered
    bool loaded = false;   // ready to be shown (a banner: on screen)
    bool showing = false;  // asked to show while loaded, and not yet ended
    AdRequest lastRequest;
};

class LocalAds : public AdsSdk {
public:
    LocalAds();
    ~LocalAds() override;
    LocalAds(const LocalAds&) = delete;
    LocalAds& operator=(const LocalAds&) = delete;

    void Initialise(const std::string& appId) override;
    BannerAd* CreateBanner(const std::string& adUnitId, AdSize size, AdPosition position) override;
    InterstitialAd* CreateInterstitial(const std::string& adUnitId) override;
    RewardedVideo& SharedRewardedVideo() override;

    // The live ads: banners and interstitials created and not destroyed, and
    // the rewarded video once the app has taken it.
    std::vector<AdView> Live() const;
    // Hands an event to one live ad; false when it is not live. Loaded makes
    // it report itself loaded (a showing ad stays so); Failed ends its
    // loading; the others only call the app's handlers.
    bool Deliver(int id, AdEvent event, const std::string& message = {});
    // The same for every live ad of the kind; false when there is none.
    bool Deliver(AdKind kind, AdEvent event, const std::string& message = {});
    // A shown ad has gone from the screen.
    void EndShowing(int id);

    // What the app asked since the last call, one word per ask: "init",
    // "banner-create", "banner-load", "banner-destroy", "interstitial-create",
    // "interstitial-load", "interstitial-show", "interstitial-destroy",
    // "reward-take", "reward-load", "reward-show".
    std::vector<std::string> TakeLog();
    // The app id of the latest initialise; empty before the first.
    const std::string& AppId() const { return appId_; }

    class Ad;

private:
    Ad* Find(int id) const;

    std::string appId_;
    std::vector<std::string> log_;
    // Every ad ever handed out, destroyed ones included: the app may still
    // hold a pointer to one.
    std::vector<std::unique_ptr<Ad>> ads_;
    Ad* reward_ = nullptr;
};

}  // namespace duelboard
