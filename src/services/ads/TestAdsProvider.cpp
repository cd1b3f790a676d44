/*
 * Turns each full-screen load into a stored answer that runs at once or waits for AnswerLoads. A
 * successful answer creates a Showing shared by the provider and the ad object it hands out, so a
 * test can inspect and drive the showing even after the ad is deleted. Banners share their state
 * in the same way but load without the queue.
 */
#include "services/ads/TestAdsProvider.h"

namespace koikoi {

namespace {

class TestBanner : public IBannerView {
public:
    explicit TestBanner(std::shared_ptr<TestAdsProvider::Banner> state) : _state(std::move(state)) {}
    void SetEvents(Events events) override { _events = std::move(events); }
    void LoadAd() override {
        _state->loaded = true;
        // The event is raised inside LoadAd, so handlers set afterwards miss it.
        if (_events.loaded) _events.loaded();
    }
    void Show() override {
        _state->visible = true;
        // Counts repeated calls too, even when the banner is already visible.
        ++_state->showCalls;
    }
    void Hide() override { _state->visible = false; }
    bool IsVisible() const override { return _state->visible && !_state->destroyed; }
    void SetPosition(BannerPosition position) override { _state->position = position; }
    BannerPosition Position() const override { return _state->position; }
    void Destroy() override { _state->destroyed = true; }

private:
    std::shared_ptr<TestAdsProvider::Banner> _state;
    Events _events;
};

class TestInterstitial : public IInterstitialAd {
public:
    explicit TestInterstitial(std::shared_ptr<TestAdsProvider::Showing> s) : _s(std::move(s)) {}
    void SetEvents(FullScreenEvents events) override { _s->events = std::move(events); }
    std::string ResponseInfo() const override { return "test interstitial"; }
    void Show() override {
        ++_s->shows;
        if (_s->events.opened) _s->events.opened();
    }
    void Destroy() override { _s->destroyed = true; }

private:
    std::shared_ptr<TestAdsProvider::Showing> _s;
};

class TestRewarded : public IRewardedAd {
public:
    explicit TestRewarded(std::shared_ptr<TestAdsProvider::Showing> s) : _s(std::move(s)) {}
    void SetEvents(FullScreenEvents events) override { _s->events = std::move(events); }
    std::string ResponseInfo() const override { return "test rewarded"; }
    bool CanShowAd() const override { return _s->canShow && !_s->destroyed; }
    void Show(std::function<void(const AdReward&)> earned) override {
        ++_s->shows;
        // Stored before the opened event, so a handler of that event can already earn the reward.
        // Nothing is granted here; the test does that through Earn.
        _s->earned = std::move(earned);
        if (_s->events.opened) _s->events.opened();
    }
    void Destroy() override { _s->destroyed = true; }

private:
    std::shared_ptr<TestAdsProvider::Showing> _s;
};

// Answers pass these errors by address, which works because they live as long as the program.
const AdError kNoFill{3, "No fill"};
const AdError kNoNetwork{2, "No network connection"};

}  // namespace

std::unique_ptr<IBannerView> TestAdsProvider::CreateBanner(const std::string& unitId,
                                                           BannerPosition position) {
    unitIds.push_back(unitId);
    // Each new banner gets fresh state, and BannerState then reports only that one; an earlier
    // view keeps its own state alive.
    _banner = std::make_shared<Banner>();
    _banner->position = position;
    return std::make_unique<TestBanner>(_banner);
}

void TestAdsProvider::Queue(std::function<void()> answer) {
    // In this mode the caller's callback runs before the load function returns.
    if (answerAtOnce)
        answer();
    else
        _pending.push_back(std::move(answer));
}

void TestAdsProvider::LoadInterstitial(const std::string& unitId, InterstitialLoaded done) {
    unitIds.push_back(unitId);
    ++interstitialLoads;
    Queue([this, done = std::move(done)] {
        // The flags are read when the load is answered, not when it is asked for, so a test can
        // still change the outcome of a waiting load. If both causes apply, "No fill" wins.
        if (failLoads || !networkReachable) {
            done(nullptr, failLoads ? &kNoFill : &kNoNetwork);
            return;
        }
        auto showing = std::make_shared<Showing>();
        // Recorded before the callback, so LastInterstitial already finds it from inside done.
        _interstitials.push_back(showing);
        done(std::make_unique<TestInterstitial>(showing), nullptr);
    });
}

void TestAdsProvider::LoadRewarded(const std::string& unitId, RewardedLoaded done) {
    unitIds.push_back(unitId);
    ++rewardedLoads;
    Queue([this, done = std::move(done)] {
        if (failLoads || !networkReachable) {
            done(nullptr, failLoads ? &kNoFill : &kNoNetwork);
            return;
        }
        auto showing = std::make_shared<Showing>();
        // Rewarded showings have their own list, so loading one leaves LastInterstitial unchanged.
        _rewarded.push_back(showing);
        done(std::make_unique<TestRewarded>(showing), nullptr);
    });
}

int TestAdsProvider::AnswerLoads() {
    int answered = 0;
    // Answers may queue new loads; those wait for the next call.
    std::deque<std::function<void()>> batch;
    // The swap also keeps the loop valid while answers add to _pending. With two loads waiting and
    // the first asking for another, this returns 2 and leaves 1 pending.
    batch.swap(_pending);
    for (auto& answer : batch) {
        answer();
        ++answered;
    }
    return answered;
}

}  // namespace koikoi
