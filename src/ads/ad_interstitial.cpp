/*
 * Asks the SDK for an interstitial and lets go of the pointer when the call ends, so no listener,
 * Show or Destroy follows. Start passes the app id on first; without an SDK both steps do nothing.
 */
#include "ads/ad_interstitial.h"

namespace duelboard {

const ClassInfo& ADInterstitial::Info() {
    static const ClassInfo info = ClassBuilder<ADInterstitial>("ADInterstitial")
                                      .Field("appID", &ADInterstitial::appID)
                                      .Field("interID", &ADInterstitial::interID)
                                      .Handler("ADInter", &ADInterstitial::ADInter)
                                      .Handler("RequestInter", &ADInterstitial::RequestInter)
                                      .Build();
    return info;
}

void ADInterstitial::Start() {
    if (AdsSdk* sdk = Ads()) sdk->Initialise(appID);
}

void ADInterstitial::ADInter() { RequestInter(); }

void ADInterstitial::RequestInter() {
    AdsSdk* sdk = Ads();
    if (sdk == nullptr) return;
    // Each call creates another ad, and a null result is skipped.
    if (InterstitialAd* ad = sdk->CreateInterstitial(interID)) ad->Load(AdRequest{});
}

}  // namespace duelboard
