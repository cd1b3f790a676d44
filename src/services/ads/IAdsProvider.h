// The advertising service as the advertising manager uses it: a banner, interstitials and rewarded
// advertisements. Answers (loaded, failed, opened, closed, reward earned) arrive through the
// callbacks on the main thread, on a later frame than the call that asked for them. The mobile
// build puts the platform SDK behind these interfaces; the desktop draws house promotions.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "services/ads/AdsTypes.h"

namespace koikoi {

class IBannerView {
public:
    struct Events {
        std::function<void()> loaded;
        std::function<void(const AdError&)> failed;
        std::function<void()> clicked;
    };
    virtual ~IBannerView() = default;
    virtual void SetEvents(Events events) = 0;
    virtual void LoadAd() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual bool IsVisible() const = 0;
    virtual void SetPosition(BannerPosition position) = 0;
    virtual BannerPosition Position() const = 0;
    // Removes the banner; nothing it does afterwards reaches the screen or the callbacks.
    virtual void Destroy() = 0;
};

// What a loaded full-screen advertisement reports while it is shown.
struct FullScreenEvents {
    std::function<void()> opened;
    std::function<void()> closed;
    std::function<void(const AdError&)> failedToShow;
    std::function<void()> impression;
    std::function<void()> clicked;
    std::function<void(long long valueMicros)> paid;
};

class IInterstitialAd {
public:
    virtual ~IInterstitialAd() = default;
    virtual void SetEvents(FullScreenEvents events) = 0;
    virtual std::string ResponseInfo() const = 0;
    virtual void Show() = 0;
    virtual void Destroy() = 0;
};

class IRewardedAd {
public:
    virtual ~IRewardedAd() = default;
    virtual void SetEvents(FullScreenEvents events) = 0;
    virtual std::string ResponseInfo() const = 0;
    virtual bool CanShowAd() const = 0;
    // Shows the advertisement; `earned` runs when the player has watched it to the end.
    virtual void Show(std::function<void(const AdReward&)> earned) = 0;
    virtual void Destroy() = 0;
};

class IAdsProvider {
public:
    using InterstitialLoaded = std::function<void(std::unique_ptr<IInterstitialAd>, const AdError*)>;
    using RewardedLoaded = std::function<void(std::unique_ptr<IRewardedAd>, const AdError*)>;

    virtual ~IAdsProvider() = default;
    virtual void SetRequestConfiguration(const AdRequestConfiguration& configuration) = 0;
    virtual void Initialize() = 0;
    // A standard-size banner at a corner, not shown until Show.
    virtual std::unique_ptr<IBannerView> CreateBanner(const std::string& unitId, BannerPosition position) = 0;
    // Exactly one answer: the advertisement, or none and the error.
    virtual void LoadInterstitial(const std::string& unitId, InterstitialLoaded done) = 0;
    virtual void LoadRewarded(const std::string& unitId, RewardedLoaded done) = 0;
    // Whether the device has any network connection.
    virtual bool IsNetworkReachable() const = 0;
};

}  // namespace koikoi
