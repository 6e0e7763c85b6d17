/*
 * Loads the stored round count as a screen starts, grants the first-run rounds and counts down the
 * covers over the two earning buttons. The request and reward handlers set intert or rewardt and
 * show a cover; Update then takes the elapsed time off both. The count is a process-wide value
 * that outlasts the screen, and Start overwrites it from the store, so a change held in memory
 * only is lost there.
 */
#include "ads/ad_cs.h"

#include "model/clock_text.h"
#include "platform/saturating.h"
#include "platform/scene.h"
#include "platform/services.h"
#include "settings/pref_keys.h"

namespace duelboard {

namespace {

// Enough for a season of duels; a larger stored count is cut back to it.
constexpr std::int32_t kMostRounds = 9999;
constexpr std::int32_t kFirstRunRounds = 10;

// Counts the cover's time down and shows it, or hides the cover once run out.
void RunCover(float& time, float elapsed, Object* cover, Label* label) {
    if (time > 0) {
        // The time runs on while the cover is inactive in the hierarchy; only its text is left
        // alone. The call that crosses zero leaves the cover up: 0.01 less 0.02 gives -0.01, and
        // the next call hides it.
        time -= elapsed;
        if (cover->ActiveInHierarchy()) label->SetText(ClockText(time));
    } else {
        cover->SetActive(false);
    }
}

}  // namespace

const ClassInfo& AdCS::Info() {
    static const ClassInfo info = ClassBuilder<AdCS>("AdCS")
                                      .Field("ADQText", &AdCS::ADQText)
                                      .Field("MSGText", &AdCS::MSGText)
                                      .Field("ADInterT", &AdCS::ADInterT)
                                      .Field("ADRewardT", &AdCS::ADRewardT)
                                      .Field("ADMSGPan", &AdCS::ADMSGPan)
                                      .Field("MInterC", &AdCS::MInterC)
                                      .Field("MRewardC", &AdCS::MRewardC)
                                      .Field("FirstPan", &AdCS::FirstPan)
                                      .Field("intert", &AdCS::intert)
                                      .Field("rewardt", &AdCS::rewardt)
                                      .Static("adq", &AdCS::adq)
                                      .Field("appID", &AdCS::appID)
                                      .Field("bannerID", &AdCS::bannerID)
                                      .Field("rewardID", &AdCS::rewardID)
                                      .Field("interID", &AdCS::interID)
                                      .Handler("FirstB", &AdCS::FirstB)
                                      .Handler("ADBanner", &AdCS::ADBanner)
                                      .Handler("AdBannerDestory", &AdCS::AdBannerDestory)
                                      .Handler("ADInter", &AdCS::ADInter)
                                      .Handler("ADInterShow", &AdCS::ADInterShow)
                                      .Handler("AdInterDestory", &AdCS::AdInterDestory)
                                      .Handler("ADReward", &AdCS::ADReward)
                                      .Handler("ADRewardShow", &AdCS::ADRewardShow)
                                      .Handler("ADMSGOff", &AdCS::ADMSGOff)
                                      .Handler("RequestBanner", &AdCS::RequestBanner)
                                      .Handler("RequestInter", &AdCS::RequestInter)
                                      .Handler("RequestReward", &AdCS::RequestReward)
                                      .ResetProcessWide([] { adq = 0; })
                                      .Build();
    return info;
}

AdRequest AdCS::RatedRequest() { return AdRequestBuilder().AddExtra("max_ad_content_rating", "T").Build(); }

// Adds to the count in memory, not to the stored one, so earlier unsaved changes are saved with
// it: 3 stored plus 1 for a failed load is 4, and an opened interstitial then writes 14.
void AdCS::StoreGain(std::int32_t rounds) {
    adq = AddSaturating(adq, rounds);
    Write(Store(), key::AD, adq);
    ADQText->SetText(IntText(adq));
}

AdCS::~AdCS() {
    // The rewarded video is the SDK's shared one, so it is not destroyed with the screen.
    DestroyBanner();
    DestroyInterstitial();
}

void AdCS::Start() {
    // Without an SDK the count and the first-run panel still work.
    if (AdsSdk* sdk = Ads()) sdk->Initialise(appID);
    adq = Read(Store(), key::AD);
    if (Read(Store(), key::First) != 0) {
        if (adq >= 10000) {
            adq = kMostRounds;
            Write(Store(), key::AD, adq);
        }
        GetScene().Destroy(FirstPan);
    } else {
        // Until the panel is acknowledged every start is a first run.
        adq = kFirstRunRounds;
        Write(Store(), key::AD, adq);
        FirstPan->SetActive(true);
    }
}

// Start has already stored the ten rounds; this only makes the next start keep the count it finds
// instead of granting ten again.
void AdCS::FirstB() {
    Write(Store(), key::First, 1);
    GetScene().Destroy(FirstPan);
}

void AdCS::Update(float elapsed) {
    RunCover(intert, elapsed, MInterC, ADInterT);
    RunCover(rewardt, elapsed, MRewardC, ADRewardT);
}

void AdCS::ADMSGOff() { ADMSGPan->SetActive(false); }

}  // namespace duelboard
