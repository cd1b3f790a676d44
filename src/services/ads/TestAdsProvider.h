// An advertising service for tests that draws nothing: loads wait until the test answers them (or
// answer on their own), can be told to fail, and the test plays the player's part (close, earn).
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "services/ads/IAdsProvider.h"

namespace koikoi {

class TestAdsProvider : public IAdsProvider {
public:
    struct Banner {
        bool loaded = false;
        bool visible = false;
        bool destroyed = false;
        BannerPosition position = BannerPosition::BottomLeft;
        int showCalls = 0;
    };
    // What the test sees of one full-screen advertisement.
    struct Showing {
        FullScreenEvents events;
        std::function<void(const AdReward&)> earned;
        int shows = 0;
        bool destroyed = false;
        bool canShow = true;
    };

    // Loads answered from now on fail ("No fill").
    bool failLoads = false;
    bool networkReachable = true;
    // Answer each load as soon as it is asked for, instead of waiting for AnswerLoads.
    bool answerAtOnce = false;

    void SetRequestConfiguration(const AdRequestConfiguration& configuration) override {
        requestConfiguration = configuration;
    }
    void Initialize() override { ++initializeCalls; }
    std::unique_ptr<IBannerView> CreateBanner(const std::string& unitId, BannerPosition position) override;
    void LoadInterstitial(const std::string& unitId, InterstitialLoaded done) override;
    void LoadRewarded(const std::string& unitId, RewardedLoaded done) override;
    bool IsNetworkReachable() const override { return networkReachable; }

    // Answers every load asked for so far (in order); returns how many.
    int AnswerLoads();
    int PendingLoads() const { return static_cast<int>(_pending.size()); }

    // The most recently loaded advertisement of each kind (null before the first).
    Showing* LastInterstitial() const {
        return _interstitials.empty() ? nullptr : _interstitials.back().get();
    }
    Showing* LastRewarded() const { return _rewarded.empty() ? nullptr : _rewarded.back().get(); }
    const Banner& BannerState() const { return *_banner; }

    // The player's part while an advertisement is shown.
    static void Close(Showing& showing) {
        if (showing.events.closed) showing.events.closed();
    }
    static void Earn(Showing& showing) {
        if (showing.earned) showing.earned(AdReward{"test", 1});
    }
    static void FailToShow(Showing& showing) {
        if (showing.events.failedToShow) showing.events.failedToShow(AdError{1, "test failure"});
    }

    AdRequestConfiguration requestConfiguration;
    int initializeCalls = 0;
    int interstitialLoads = 0;
    int rewardedLoads = 0;
    std::vector<std::string> unitIds;

private:
    void Queue(std::function<void()> answer);

    std::shared_ptr<Banner> _banner = std::make_shared<Banner>();
    std::deque<std::function<void()>> _pending;
    std::vector<std::shared_ptr<Showing>> _interstitials;
    std::vector<std::shared_ptr<Showing>> _rewarded;
};

}  // namespace koikoi
