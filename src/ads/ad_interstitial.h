#pragma once
// A second, minimal interstitial: initialises the SDK with its own app id and
// asks for an interstitial of its own unit, which nothing holds or shows.
#include <string>

#include "platform/ads_sdk.h"
#include "platform/behaviour.h"

namespace duelboard {

class ADInterstitial : public Behaviour {
public:
    static constexpr std::string_view kClassName = "ADInterstitial";
    static const ClassInfo& Info();
    const ClassInfo& Class() const override { return Info(); }

    void Start() override;
    void ADInter();
    void RequestInter();

    InterstitialAd* interstitial = nullptr;  // never set
    // Deployment settings: the ad network's public test identifiers.
    std::string appID;
    std::string interID;
};

}  // namespace duelboard
