// The interstitial of the earn panel: +10 stored rounds each time one opens,
// then a minute's cover over its button.
#include "ads/ad_cs.h"

#include "platform/saturating.h"

namespace duelboard {

namespace {
constexpr float kFirstRequestCover = 5;
constexpr float kAfterOpenedCover = 60;
}  // namespace

void AdCS::ADInter() { RequestInter(); }

void AdCS::RequestInter() {
    AdsSdk* sdk = Ads();
    if (interstitial != nullptr || sdk == nullptr) return;
    // Exactly 0 only before any cover ran on this screen: a cover that has
    // run out ends a little below.
    if (intert == 0) {
        intert = kFirstRequestCover;
        MInterC->SetActive(true);
    }
    interstitial = sdk->CreateInterstitial(interID);
    if (interstitial == nullptr) return;
    interListeners_.push_back(interstitial->OnOpened([this] { HandleInterstitialClosed(); }));
    interListeners_.push_back(
        interstitial->OnFailedToLoad([this](const std::string& message) { HandleOnAdFailedToLoad(message); }));
    interstitial->Load(RatedRequest());
}

void AdCS::ADInterShow() {
    if (interstitial != nullptr && interstitial->IsLoaded()) {
        interstitial->Show();
        return;
    }
    ADMSGPan->SetActive(true);
    RequestInter();
}

// Named for the close, but registered for the opening: the rounds are earned
// as soon as the ad is on screen.
void AdCS::HandleInterstitialClosed() {
    StoreGain(10);
    intert = kAfterOpenedCover;
    MInterC->SetActive(true);
    DestroyInterstitial();
}

void AdCS::HandleOnAdFailedToLoad(const std::string& message) {
    MSGText->SetText(message);
    adq = AddSaturating(adq, 1);
    DestroyInterstitial();
}

void AdCS::AdInterDestory() { DestroyInterstitial(); }

// A destroyed interstitial is let go, so that the next press asks for a new
// one; held on to, it would leave the button reporting "Failed to load" for
// the rest of the screen's life.
void AdCS::DestroyInterstitial() {
    if (interstitial == nullptr) return;
    interstitial->Destroy();
    interstitial = nullptr;
    interListeners_.clear();
}

}  // namespace duelboard
