#pragma once
// The mobile ads SDK as the app uses it: a banner, an interstitial and the
// one shared rewarded video, each with a request carrying extras and the
// events the app registers for. No implementation talks to a network.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace duelboard {

struct AdRequest {
    std::vector<std::pair<std::string, std::string>> extras;
};

class BannerAd {
public:
    virtual ~BannerAd() = default;
    virtual void OnOpened(std::function<void()> handler) = 0;
    virtual void Load(const AdRequest& request) = 0;
    virtual void Destroy() = 0;
};

class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    virtual void OnOpened(std::function<void()> handler) = 0;
    virtual void OnFailedToLoad(std::function<void(const std::string& message)> handler) = 0;
    virtual void Load(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    virtual void Destroy() = 0;
};

class RewardedVideo {
public:
    virtual ~RewardedVideo() = default;
    virtual void OnRewarded(std::function<void()> handler) = 0;
    virtual void OnClosed(std::function<void()> handler) = 0;
    virtual void OnFailedToLoad(std::function<void(const std::string& message)> handler) = 0;
    virtual void Load(const AdRequest& request, const std::string& adUnitId) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
};

class AdsSdk {
public:
    virtual ~AdsSdk() = default;
    virtual void Initialise(const std::string& appId) = 0;
    // A banner of a fixed size at the screen's upper-left corner.
    virtual BannerAd* CreateBanner(const std::string& adUnitId, int width, int height) = 0;
    virtual InterstitialAd* CreateInterstitial(const std::string& adUnitId) = 0;
    virtual RewardedVideo& SharedRewardedVideo() = 0;
};

}  // namespace duelboard
