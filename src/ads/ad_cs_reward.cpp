// The rewarded video of the earn panel: +100 stored rounds per reward, two
// minutes' cover over its button, and asked for again after every reward,
// close and failure.
#include "ads/ad_cs.h"

#include "platform/saturating.h"

namespace duelboard {

namespace {
constexpr float kFirstSetUpCover = 15;
constexpr float kAfterRewardCover = 120;
}  // namespace

void AdCS::ADReward() {
    AdsSdk* sdk = Ads();
    if (rewardBasedVideo != nullptr || sdk == nullptr) return;
    if (rewardt == 0) {
        rewardt = kFirstSetUpCover;
        MRewardC->SetActive(true);
    }
    rewardBasedVideo = &sdk->SharedRewardedVideo();
    rewardListeners_.push_back(rewardBasedVideo->OnRewarded([this] { HandleRewardBasedVideoRewarded(); }));
    rewardListeners_.push_back(rewardBasedVideo->OnClosed([this] { HandleRewardBasedVideoClosed(); }));
    rewardListeners_.push_back(rewardBasedVideo->OnFailedToLoad(
        [this](const std::string& message) { HandleRewardBasedVideoFailedToLoad(message); }));
    RequestReward();
}

void AdCS::RequestReward() {
    if (rewardBasedVideo == nullptr) return;
    rewardBasedVideo->Load(RatedRequest(), rewardID);
}

void AdCS::ADRewardShow() {
    if (rewardBasedVideo != nullptr && rewardBasedVideo->IsLoaded()) {
        rewardBasedVideo->Show();
        return;
    }
    ADMSGPan->SetActive(true);
    ADReward();
}

void AdCS::HandleRewardBasedVideoRewarded() {
    StoreGain(100);
    MRewardC->SetActive(true);
    rewardt = kAfterRewardCover;
    RequestReward();
}

void AdCS::HandleRewardBasedVideoClosed() { RequestReward(); }

// The SDK answers a load later, never inside the call, so asking again at
// once cannot recurse.
void AdCS::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
    MSGText->SetText(message);
    adq = AddSaturating(adq, 1);
    RequestReward();
}

}  // namespace duelboard
