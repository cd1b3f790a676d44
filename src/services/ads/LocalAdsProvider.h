// The advertising service of the desktop: house promotions drawn by the game itself.
//
//   banner        a strip at the chosen corner with a one-line promotion that changes now and then
//   interstitial  a full-screen panel that promotes a feature of the game, with a close button
//   rewarded      a full-screen showing with a visible countdown; the reward is granted only when the
//                 countdown runs to the end, and it can be closed early without the reward
//
// Loads answer after a short delay, like a real service. Without network reachability (a setting)
// every load fails with "No network connection". The pictures live on an overlay canvas in the
// persistent scene, above every screen and below the scene wipe; the back key closes a full-screen
// showing. Nothing here uses tweens, which scene changes kill.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "services/ads/IAdsProvider.h"

namespace koikoi {

class LocalAdsOverlay;
struct LocalAdsContext;

struct LocalAdsSettings {
    bool networkReachable = true;
    double loadSeconds = 0.5;       // until a load answers
    double rewardSeconds = 15;      // length of the rewarded showing
    double bannerCycleSeconds = 8;  // until the banner shows the next promotion
    // The text of a message key (the message manager's by default).
    std::function<std::string(std::string_view)> text;
};

class LocalAdsProvider : public IAdsProvider {
public:
    // Sort order of the overlay canvas: over the screens, under the scene wipe.
    static constexpr int kCanvasSortOrder = 20000;
    // Sort order of an open interstitial or rewarded showing: over the scene wipe too, so that a scene
    // change started behind it neither hides it nor shows it a second time as the wipe opens; it stays
    // on top until it is closed, as a platform's full-screen advertisement does.
    static constexpr int kFullScreenSortOrder = 31000;
    // Names of the nodes a player taps (the headless auto-player looks for them).
    static constexpr std::string_view kCloseButtonName = "AdsCloseButton";
    static constexpr std::string_view kBannerName = "AdsBanner";
    static constexpr std::string_view kInterstitialName = "AdsInterstitial";
    static constexpr std::string_view kRewardedName = "AdsRewarded";

    explicit LocalAdsProvider(LocalAdsSettings settings = {});
    ~LocalAdsProvider() override;

    void SetNetworkReachable(bool reachable);
    LocalAdsSettings& Settings();

    void SetRequestConfiguration(const AdRequestConfiguration& configuration) override;
    void Initialize() override;
    std::unique_ptr<IBannerView> CreateBanner(const std::string& unitId, BannerPosition position) override;
    void LoadInterstitial(const std::string& unitId, InterstitialLoaded done) override;
    void LoadRewarded(const std::string& unitId, RewardedLoaded done) override;
    bool IsNetworkReachable() const override;

    // The overlay that draws the advertisements (made by Initialize; null before).
    LocalAdsOverlay* Overlay() const;

private:
    std::shared_ptr<LocalAdsContext> _context;
};

}  // namespace koikoi
