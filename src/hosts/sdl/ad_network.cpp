/*
 * Plays the ad network by polling. Each Advance goes through the live ads and answers the requests
 * that have waited kLoadSeconds, then either puts one full-screen ad on show or counts the current
 * one down. Results go back to the app as events through ads_.Deliver. CloseCard ends the card,
 * and a later Advance can then pick up the next ad.
 */
#include "hosts/sdl/ad_network.h"

#include <cmath>
#include <vector>

namespace duelboard::sdl {

const char* SimulatedAdNetwork::FailureMessage() { return "No ad to show (the ad network was told to fail)"; }

bool SimulatedAdNetwork::Advance(float seconds) {
    if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
    bool changed = false;
    std::vector<int> due;
    std::map<int, float> still;
    for (const AdView& ad : ads_.Live()) {
        if (!ad.loading) continue;
        const float waited = waiting_[ad.id] + seconds;
        if (waited >= kLoadSeconds) {
            due.push_back(ad.id);
        } else {
            still[ad.id] = waited;
        }
    }
    // The swap also forgets ids that stopped loading. Deliveries come after it because they run
    // the app's handlers.
    waiting_.swap(still);
    for (int id : due) {
        if (fail_) {
            ads_.Deliver(id, AdEvent::Failed, FailureMessage());
        } else {
            ads_.Deliver(id, AdEvent::Loaded);
        }
        changed = true;
    }

    if (!card_) {
        for (const AdView& ad : ads_.Live()) {
            if (!ad.showing || ad.kind == AdKind::Banner) continue;
            card_ = Card{ad.id, ad.kind, ad.kind == AdKind::Reward ? kVideoSeconds : kInterstitialSeconds, false};
            ads_.Deliver(ad.id, AdEvent::Opened);
            return true;
        }
        return changed;
    }
    if (card_->left > 0) {
        // Only a new whole second counts as a change: going from 4.05 to 3.95 takes the rounded-up
        // value from 5 to 4.
        const float before = std::ceil(card_->left);
        card_->left -= seconds;
        if (std::ceil(card_->left) != before) changed = true;
        if (card_->left <= 0 && card_->kind == AdKind::Reward && !card_->rewarded) {
            card_->rewarded = true;
            ads_.Deliver(card_->id, AdEvent::Rewarded);
        }
    }
    return changed;
}

bool SimulatedAdNetwork::CloseCard() {
    if (!card_ || !card_->Closable()) return false;
    const int id = card_->id;
    // The card goes before Closed is delivered, so a handler finds ShownCard() empty.
    card_.reset();
    ads_.EndShowing(id);
    ads_.Deliver(id, AdEvent::Closed);
    return true;
}

std::optional<AdView> SimulatedAdNetwork::Banner() const {
    for (const AdView& ad : ads_.Live()) {
        if (ad.kind == AdKind::Banner && ad.loaded) return ad;
    }
    return std::nullopt;
}

void SimulatedAdNetwork::TapBanner() {
    if (auto banner = Banner()) ads_.Deliver(banner->id, AdEvent::Opened);
}

}  // namespace duelboard::sdl
