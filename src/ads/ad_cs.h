#pragma once
// Ads and the ad-free rounds they earn: the first-run grant, the banner that
// is asked for only when no round is left, the interstitial and rewarded
// video of the earn panel with the covers over their buttons, and the count
// that every new duel uses up.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ads_sdk.h"
#include "platform/behaviour.h"
#include "settings/board_values.h"

namespace duelboard {

class AdCS : public Behaviour {
public:
    static constexpr std::string_view kClassName = "AdCS";
    static const ClassInfo& Info();
    const ClassInfo& Class() const override { return Info(); }
    AdCS() = default;
    AdCS(const AdCS&) = delete;
    AdCS& operator=(const AdCS&) = delete;
    // The banner and interstitial of a screen that is gone are taken down
    // with it: no one could remove them any more.
    ~AdCS() override;

    void Start() override;
    void Update(float elapsed) override;

    void FirstB();
    void ADBanner();
    void AdBannerDestory();
    void ADInter();
    void ADInterShow();
    void AdInterDestory();
    void ADReward();
    void ADRewardShow();
    void ADMSGOff();
    void RequestBanner();
    void RequestInter();
    void RequestReward();

    // Registered with the SDK.
    void HandleOnAdOpened();
    void HandleInterstitialClosed();
    void HandleOnAdFailedToLoad(const std::string& message);
    void HandleRewardBasedVideoRewarded();
    void HandleRewardBasedVideoClosed();
    void HandleRewardBasedVideoFailedToLoad(const std::string& message);

    Label* ADQText = nullptr;
    Label* MSGText = nullptr;
    Label* ADInterT = nullptr;
    Label* ADRewardT = nullptr;
    Object* ADMSGPan = nullptr;
    Object* MInterC = nullptr;
    Object* MRewardC = nullptr;
    Object* FirstPan = nullptr;
    BannerAd* bannerView = nullptr;
    InterstitialAd* interstitial = nullptr;
    RewardedVideo* rewardBasedVideo = nullptr;
    float intert = 0;
    float rewardt = 0;
    // Ad-free rounds left, the mirror of "AD"; may be below zero.
    static constexpr std::int32_t& adq = BoardValues::adq;
    // Deployment settings: empty until the deployment's file fills them.
    std::string appID;
    std::string bannerID;
    std::string rewardID;
    std::string interID;

private:
    // Every request asks for content rated for teens at most.
    static AdRequest RatedRequest();
    // A stored gain: the count written and shown.
    void StoreGain(std::int32_t rounds);
    void DestroyBanner();
    void DestroyInterstitial();

    std::vector<AdListener> bannerListeners_;
    std::vector<AdListener> interListeners_;
    std::vector<AdListener> rewardListeners_;
};

}  // namespace duelboard
