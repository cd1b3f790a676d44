// The three advertisement formats of the game: a banner, interstitials shown between screens and a
// rewarded advertisement that buys an extra print draw. The manager loads each format once at start,
// keeps one of each ready, reloads after every showing and retries failed loads with a growing wait.
// It pauses the music while a rewarded advertisement plays and resumes it when a full-screen
// advertisement closes. The screens decide when to show what.
//
// Made on first use (the title asks for it when it starts) and kept for the whole run. The service
// behind it is a provider: the local house promotions unless another one is installed before the
// manager's first frame.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/Routine.h"
#include "frame/SingletonBehaviour.h"
#include "services/ads/AdsMusic.h"
#include "services/ads/AdsTypes.h"
#include "services/ads/IAdsProvider.h"

namespace koikoi {

class AdsManager : public SingletonBehaviour<AdsManager> {
public:
    using RewardHandler = std::function<void()>;

    enum class AdFormat { Interstitial, Rewarded };

    // Music control around full-screen advertisements (the sound manager's by default).
    using MusicControl = AdsMusicControl;

    // Seconds a retry waits after `errorCount` consecutive failures: 30, and from the fifth failure
    // on 30 + 10 per failure, at most 270.
    static double RetryWaitSeconds(int errorCount);

    // Both take effect only before the manager's first frame.
    void SetProvider(std::unique_ptr<IAdsProvider> provider);
    void SetUnitConfig(AdsUnitConfig config) { _config = std::move(config); }
    void SetMusicControl(MusicControl music) { _music = std::move(music); }
    IAdsProvider* Provider() const { return _provider.get(); }

    void ShowBanner();
    void HideBanner();
    void SetBannerPosition(BannerPosition position);
    bool IsInterstitialLoaded() const { return _interstitial != nullptr; }
    void ShowInterstitial();
    bool IsRewardVideoLoaded() const { return _rewardBasedVideo != nullptr; }
    // Shows the rewarded advertisement when one is ready; `handler` runs only if the player earns
    // the reward. With none ready nothing happens and `handler` is never called.
    void ShowRewardVideo(RewardHandler handler);

    // State, for the screens' tests and the headless checks.
    bool IsShowBanner() const { return _isShowBanner; }
    IBannerView* Banner() const { return _bannerView.get(); }
    bool IsLoading(AdFormat format) const {
        return format == AdFormat::Interstitial ? _loadingInterstitial : _loadingReward;
    }
    int ErrorCount(AdFormat format) const {
        return format == AdFormat::Interstitial ? _interstitialErrorCount : _rewardErrorCount;
    }
    bool IsStarted() const { return _started; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroyed() override;

private:
    void CreateBanner();
    void RequestInterstitial();
    void RequestRewarded();
    void OnInterstitialLoaded(std::unique_ptr<IInterstitialAd> ad, const AdError* error);
    void OnRewardedLoaded(std::unique_ptr<IRewardedAd> ad, const AdError* error);
    // A failure of a format: counted and retried after a wait, unless a retry already runs.
    void OnFormatFailed(AdFormat format);
    // A closed advertisement: reloaded at once, unless a retry already runs.
    void OnFormatClosed(AdFormat format);
    void StartRetry(AdFormat format, bool first);
    engine::Routine RetryRoutine(AdFormat format, bool first);
    void Request(AdFormat format);
    bool NetworkReachable() const;
    template <class Ad>
    void Retire(std::unique_ptr<Ad>& ad);

    std::unique_ptr<IBannerView> _bannerView;
    std::unique_ptr<IInterstitialAd> _interstitial;
    std::unique_ptr<IRewardedAd> _rewardBasedVideo;
    bool _isShowBanner = false;
    RewardHandler _rewardedHandler;
    bool _loadingInterstitial = false;
    bool _loadingReward = false;
    int _interstitialErrorCount = 0;
    int _rewardErrorCount = 0;

    std::unique_ptr<IAdsProvider> _provider;
    AdsUnitConfig _config = AdsUnitConfig::FromBuild();
    MusicControl _music;
    bool _started = false;
    // Banner requests made before the manager has started (the title's, on the first visit): the
    // banner applies them when it is made.
    bool _pendingShowBanner = false;
    BannerPosition _pendingBannerPosition = BannerPosition::BottomLeft;
    // Advertisements dropped by a new request, freed on the next frame: a request can come from
    // inside the dropped advertisement's own callback.
    std::vector<std::unique_ptr<IInterstitialAd>> _retiredInterstitials;
    std::vector<std::unique_ptr<IRewardedAd>> _retiredRewarded;
};

}  // namespace koikoi
