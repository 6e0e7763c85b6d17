#pragma once
// The window program's stand-in for an ad network, over the in-memory SDK:
// a request loads after a short delay (or fails, when told to), a loaded
// banner is on screen, and a shown interstitial or rewarded video is a house
// card with a countdown that fires the events a real network would. No
// drawing here: the overlay draws what this says is on screen.
#include <map>
#include <optional>
#include <string>

#include "adapters/local_ads.h"

namespace duelboard::sdl {

class SimulatedAdNetwork {
public:
    // How long a request takes to be answered, and how long a card counts.
    static constexpr float kLoadSeconds = 1.0f;
    static constexpr float kInterstitialSeconds = 5.0f;
    static constexpr float kVideoSeconds = 10.0f;

    SimulatedAdNetwork(LocalAds& ads, bool fail) : ads_(ads), fail_(fail) {}

    // The message a failed request carries.
    static const char* FailureMessage();

    // A full-screen ad on show.
    struct Card {
        int id = 0;
        AdKind kind = AdKind::Interstitial;
        float left = 0;         // seconds of countdown left
        bool rewarded = false;  // a video that has been watched to its end
        // An interstitial can be closed once counted down; a video at any
        // time, forfeiting the reward before its end.
        bool Closable() const { return kind == AdKind::Reward || left <= 0; }
    };

    // Answers the requests that are due, puts an ad the app asked to show
    // on screen and counts a shown one down. The app's handlers run inside,
    // so call it between frames. True when what is on screen changed.
    bool Advance(float seconds);
    const std::optional<Card>& ShownCard() const { return card_; }
    // The close control: ends the card when it can be closed.
    bool CloseCard();
    // The banner on screen, if any.
    std::optional<AdView> Banner() const;
    // The user opened the banner.
    void TapBanner();

private:
    LocalAds& ads_;
    bool fail_;
    std::map<int, float> waiting_;  // ids of ads being loaded, with the time waited
    std::optional<Card> card_;
};

}  // namespace duelboard::sdl
