// The banner: asked for only when no ad-free round is left, shown by the SDK
// once loaded, and taken down when the user opens it.
#include "ads/ad_cs.h"

#include "platform/saturating.h"

namespace duelboard {

namespace {
constexpr AdSize kBannerSize{468, 60};
}  // namespace

void AdCS::ADBanner() {
    if (adq > 0) return;
    adq = 0;
    RequestBanner();
}

void AdCS::RequestBanner() {
    AdsSdk* sdk = Ads();
    if (sdk == nullptr) return;
    DestroyBanner();
    bannerView = sdk->CreateBanner(bannerID, kBannerSize, AdPosition::TopLeft);
    if (bannerView == nullptr) return;
    bannerListeners_.push_back(bannerView->OnOpened([this] { HandleOnAdOpened(); }));
    bannerView->Load(RatedRequest());
}

void AdCS::HandleOnAdOpened() {
    DestroyBanner();
    // Kept in memory only: the next new duel starts again from the stored count.
    adq = AddSaturating(adq, 2);
}

void AdCS::AdBannerDestory() { DestroyBanner(); }

void AdCS::DestroyBanner() {
    if (bannerView == nullptr) return;
    bannerView->Destroy();
    bannerView = nullptr;
    bannerListeners_.clear();
}

}  // namespace duelboard
