/*
 * Models an ads SDK in memory. The app's calls set flags in an ad's view and append words to one
 * shared log, both of which the host can read. Host events come back through Deliver, which finds
 * the live ad by id, updates its flags and then calls the app's handlers. Ads stay in their vector
 * after Destroy, so an id keeps naming the same position. The Closed event does not end a showing;
 * the host must also call EndShowing.
 */
#include "adapters/local_ads.h"

#include <utility>

namespace duelboard {

namespace {

// The list keeps only a weak reference, so a handler stays registered just as long as something
// owns the returned pointer. Entries whose handler has gone remain in the list and are passed over
// by Call.
template <class F> std::shared_ptr<F> Register(std::vector<std::weak_ptr<F>>& list, F handler) {
    auto kept = std::make_shared<F>(std::move(handler));
    list.push_back(kept);
    return kept;
}

// Calls every handler still registered. The list is copied first: a handler
// may register others or end the ad while the event is being handed on.
template <class F, class... Args> void Call(const std::vector<std::weak_ptr<F>>& list, const Args&... args) {
    const std::vector<std::weak_ptr<F>> now = list;  // NOLINT(performance-unnecessary-copy-initialization): see above
    for (const auto& weak : now) {
        // The lock keeps a handler alive through its own call, even if it gives up its listener
        // meanwhile. One released before its turn is not called.
        if (auto handler = weak.lock(); handler && *handler) (*handler)(args...);
    }
}

const char* Prefix(AdKind kind) {
    switch (kind) {
        case AdKind::Banner: return "banner-";
        case AdKind::Interstitial: return "interstitial-";
        case AdKind::Reward: return "reward-";
    }
    return "";
}

}  // namespace

// One ad of any kind; the app sees it through the interface of its kind.
class LocalAds::Ad final : public BannerAd, public InterstitialAd, public RewardedVideo {
public:
    Ad(LocalAds& sdk, int id, AdKind kind, std::string unit) : sdk_(sdk) {
        view_.id = id;
        view_.kind = kind;
        view_.adUnitId = std::move(unit);
    }

    AdListener OnOpened(AdHandler handler) override { return Register(opened_, std::move(handler)); }
    AdListener OnFailedToLoad(AdFailureHandler handler) override { return Register(failed_, std::move(handler)); }
    AdListener OnRewarded(AdHandler handler) override { return Register(rewarded_, std::move(handler)); }
    AdListener OnClosed(AdHandler handler) override { return Register(closed_, std::move(handler)); }

    void Load(const AdRequest& request) override {
        // Logged before the check, so asks made of a destroyed ad show up in the log too.
        Note("load");
        if (destroyed_) return;
        view_.lastRequest = request;
        view_.loaded = false;
        view_.loading = true;
    }
    void Load(const AdRequest& request, const std::string& adUnitId) override {
        if (!destroyed_) view_.adUnitId = adUnitId;
        Load(request);
    }
    bool IsLoaded() const override { return !destroyed_ && view_.loaded; }
    void Show() override {
        Note("show");
        // As a real SDK, showing an ad that is not ready does nothing; a
        // shown ad is used up.
        if (!IsLoaded() || view_.showing) return;
        // Loaded and showing are never both true: a Loaded event during the show leaves this flag
        // false, and the app has to load again afterwards.
        view_.loaded = false;
        view_.showing = true;
    }
    void Destroy() override {
        Note("destroy");
        destroyed_ = true;
        view_.loading = view_.loaded = view_.showing = false;
    }

    bool Live() const { return !destroyed_; }
    AdView& View() { return view_; }

    void Deliver(AdEvent event, const std::string& message) {
        switch (event) {
            case AdEvent::Loaded:
                view_.loading = false;
                if (!view_.showing) view_.loaded = true;
                return;
            case AdEvent::Failed:
                // The flags change before the handlers run, so a handler that calls Load at once
                // keeps the loading flag it has just set.
                view_.loading = false;
                view_.loaded = false;
                Call(failed_, message);
                return;
            case AdEvent::Opened: Call(opened_); return;
            case AdEvent::Closed: Call(closed_); return;
            case AdEvent::Rewarded: Call(rewarded_); return;
        }
    }

private:
    void Note(const char* what) { sdk_.log_.push_back(std::string(Prefix(view_.kind)) + what); }

    LocalAds& sdk_;
    AdView view_;
    bool destroyed_ = false;
    std::vector<std::weak_ptr<AdHandler>> opened_, rewarded_, closed_;
    std::vector<std::weak_ptr<AdFailureHandler>> failed_;
};

LocalAds::LocalAds() = default;
// Defined here, where Ad is a complete type, because destroying the vector deletes the ads it
// owns.
LocalAds::~LocalAds() = default;

void LocalAds::Initialise(const std::string& appId) {
    log_.emplace_back("init");
    appId_ = appId;
}

BannerAd* LocalAds::CreateBanner(const std::string& adUnitId, AdSize size, AdPosition /*position*/) {
    log_.emplace_back("banner-create");
    // The id is the position plus one: with two ads in the vector the new one gets id 3 and sits
    // at index 2, where Find looks for it.
    ads_.push_back(std::make_unique<Ad>(*this, static_cast<int>(ads_.size()) + 1, AdKind::Banner, adUnitId));
    ads_.back()->View().size = size;
    // The vector still owns the ad. Its growth moves the owning pointers, not the ads, so this
    // address stays good.
    return ads_.back().get();
}

InterstitialAd* LocalAds::CreateInterstitial(const std::string& adUnitId) {
    log_.emplace_back("interstitial-create");
    ads_.push_back(std::make_unique<Ad>(*this, static_cast<int>(ads_.size()) + 1, AdKind::Interstitial, adUnitId));
    return ads_.back().get();
}

RewardedVideo& LocalAds::SharedRewardedVideo() {
    log_.emplace_back("reward-take");
    if (reward_ == nullptr) {
        ads_.push_back(std::make_unique<Ad>(*this, static_cast<int>(ads_.size()) + 1, AdKind::Reward, ""));
        reward_ = ads_.back().get();
    }
    return *reward_;
}

std::vector<AdView> LocalAds::Live() const {
    std::vector<AdView> live;
    for (const auto& ad : ads_) {
        if (ad->Live()) live.push_back(ad->View());
    }
    return live;
}

LocalAds::Ad* LocalAds::Find(int id) const {
    // Valid ids run from 1 to the vector's size. Testing for less than 1 first keeps a negative id
    // from turning into a huge unsigned one.
    if (id < 1 || static_cast<std::size_t>(id) > ads_.size()) return nullptr;
    Ad* ad = ads_[static_cast<std::size_t>(id) - 1].get();
    return ad->Live() ? ad : nullptr;
}

bool LocalAds::Deliver(int id, AdEvent event, const std::string& message) {
    Ad* ad = Find(id);
    if (ad == nullptr) return false;
    ad->Deliver(event, message);
    return true;
}

bool LocalAds::Deliver(AdKind kind, AdEvent event, const std::string& message) {
    // Ids, not pointers: a handler may create further ads meanwhile.
    std::vector<int> ids;
    for (const auto& ad : ads_) {
        if (ad->Live() && ad->View().kind == kind) ids.push_back(ad->View().id);
    }
    // Each id is looked up again, so an ad destroyed by an earlier handler is skipped, and one
    // created meanwhile does not get this event.
    for (int id : ids) Deliver(id, event, message);
    return !ids.empty();
}

void LocalAds::EndShowing(int id) {
    if (Ad* ad = Find(id)) ad->View().showing = false;
}

std::vector<std::string> LocalAds::TakeLog() {
    std::vector<std::string> taken;
    taken.swap(log_);
    return taken;
}

}  // namespace duelboard
