#pragma once
// The mobile ads SDK as the app uses it: a banner, an interstitial and the
// one shared rewarded video, each with a request carrying extras and the
// events the app registers for. No implementation talks to a network.
//
// Events reach the app on the main thread between frames, never inside a
// call the app makes: an implementation keeps what it learns until the host
// hands it on.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace duelboard {

struct AdRequest {
    std::vector<std::pair<std::string, std::string>> extras;
};

// Start a request, add extras, finish it.
class AdRequestBuilder {
public:
    AdRequestBuilder& AddExtra(std::string key, std::string value) {
        request_.extras.emplace_back(std::move(key), std::move(value));
        return *this;
    }
    AdRequest Build() { return std::move(request_); }

private:
    AdRequest request_;
};

struct AdSize {
    int width = 0, height = 0;
};

enum class AdPosition { TopLeft };

// A handler stays registered for as long as its handle lives. A behaviour
// keeps the handles of its registrations, so that an event that comes after
// its screen is gone (the rewarded video outlives every screen) reaches no
// one instead of a behaviour that no longer exists.
using AdListener = std::shared_ptr<void>;
using AdHandler = std::function<void()>;
using AdFailureHandler = std::function<void(const std::string& message)>;

class BannerAd {
public:
    virtual ~BannerAd() = default;
    // The user opened the ad.
    [[nodiscard]] virtual AdListener OnOpened(AdHandler handler) = 0;
    // Shown by the SDK itself once it has loaded.
    virtual void Load(const AdRequest& request) = 0;
    virtual void Destroy() = 0;
};

class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    [[nodiscard]] virtual AdListener OnOpened(AdHandler handler) = 0;
    [[nodiscard]] virtual AdListener OnFailedToLoad(AdFailureHandler handler) = 0;
    virtual void Load(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    virtual void Destroy() = 0;
};

class RewardedVideo {
public:
    virtual ~RewardedVideo() = default;
    // The reward amount the network names is not handed on: the app grants
    // its own.
    [[nodiscard]] virtual AdListener OnRewarded(AdHandler handler) = 0;
    [[nodiscard]] virtual AdListener OnClosed(AdHandler handler) = 0;
    [[nodiscard]] virtual AdListener OnFailedToLoad(AdFailureHandler handler) = 0;
    virtual void Load(const AdRequest& request, const std::string& adUnitId) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
};

// The ad objects the SDK hands out stay valid as long as the SDK does, also
// after Destroy (which only ends the ad), so a handler may destroy the very
// ad whose event it is handling.
class AdsSdk {
public:
    virtual ~AdsSdk() = default;
    virtual void Initialise(const std::string& appId) = 0;
    virtual BannerAd* CreateBanner(const std::string& adUnitId, AdSize size, AdPosition position) = 0;
    virtual InterstitialAd* CreateInterstitial(const std::string& adUnitId) = 0;
    virtual RewardedVideo& SharedRewardedVideo() = 0;
};

}  // namespace duelboard
