/*
 * Runs the banner, interstitial and rewarded advertisements over one provider. Start fills in
 * missing defaults, then makes the banner and asks for one advertisement of each full-screen
 * format. A load's answer is stored in the format's slot and wired to events. When the
 * advertisement closes, or a load or showing fails, a retry routine runs that ends in a new
 * request, so the cycle goes on for the whole run. One loading flag per format keeps a second
 * routine from starting while one waits. Callbacks into the manager hold an engine::Ref and do
 * nothing once it is empty.
 */
#include "services/ads/AdsManager.h"

#include <algorithm>
#include <utility>

#include "core/Format.h"
#include "core/Log.h"
#include "engine/Runtime.h"
#include "services/ads/AdsMusic.h"
#include "services/ads/LocalAdsProvider.h"

namespace koikoi {

namespace {
constexpr double kRetryBaseSeconds = 30;
constexpr double kRetryStepSeconds = 10;
constexpr double kRetryExtraMaxSeconds = 240;
constexpr int kRetryGrowFrom = 5;
}  // namespace

// The growth starts with a jump, because the step is multiplied by the whole count: 4 failures
// wait 30 seconds, 5 wait 30 + 50 = 80, and from 24 on the extra part is capped at 240, which
// gives 270.
double AdsManager::RetryWaitSeconds(int errorCount) {
    if (errorCount < kRetryGrowFrom) return kRetryBaseSeconds;
    return kRetryBaseSeconds + std::min(errorCount * kRetryStepSeconds, kRetryExtraMaxSeconds);
}

void AdsManager::SetProvider(std::unique_ptr<IAdsProvider> provider) {
    // The banner and the pending loads already belong to the current provider by then. The refused
    // one is destroyed on return, since the parameter owns it.
    if (_started) {
        Log::Warning("AdsManager: the provider can only be set before the manager starts");
        return;
    }
    _provider = std::move(provider);
}

void AdsManager::Start() {
    if (!_provider) _provider = std::make_unique<LocalAdsProvider>();
    // The default comes in only when both functions are missing. A control with just one of them
    // is kept, which is why each function is tested before it is called.
    if (!_music.pause && !_music.resume) _music = SoundManagerMusic();
    // Set before CreateBanner, because ShowBanner, called from there, would otherwise record the
    // request as pending again.
    _started = true;

    AdRequestConfiguration configuration;
    configuration.testDeviceIds = _config.testDeviceIds;
    _provider->SetRequestConfiguration(configuration);
    _provider->Initialize();

    CreateBanner();
    RequestInterstitial();
    RequestRewarded();
}

void AdsManager::Update() {
    // The advertisements here have already had Destroy called; this frees the objects together
    // with the callbacks they hold.
    _retiredInterstitials.clear();
    _retiredRewarded.clear();
}

void AdsManager::OnDestroyed() {
    if (_bannerView) _bannerView->Destroy();
    if (_interstitial) _interstitial->Destroy();
    if (_rewardBasedVideo) _rewardBasedVideo->Destroy();
}

// --- banner ---

void AdsManager::CreateBanner() {
    if (_bannerView) _bannerView->Destroy();
    _bannerView = _provider->CreateBanner(_config.bannerUnitId, BannerPosition::BottomLeft);
    // Without a banner, the later show, hide and position calls find a null pointer and do nothing
    // to the screen.
    if (!_bannerView) return;
    IBannerView::Events events;
    events.loaded = [] { Log::Debug("Banner view loaded an ad"); };
    events.failed = [](const AdError& error) {
        Log::Debug("Banner view failed to load an ad with error : " + error.ToString());
    };
    events.clicked = [] { Log::Debug("Banner view was clicked"); };
    _bannerView->SetEvents(std::move(events));
    _bannerView->LoadAd();
    // The banner was just made at the bottom left, so only another corner needs a call.
    if (_pendingBannerPosition != BannerPosition::BottomLeft)
        _bannerView->SetPosition(_pendingBannerPosition);
    // Reads the early request and clears it in one step, so it is applied once.
    if (std::exchange(_pendingShowBanner, false)) ShowBanner();
}

// Before the start the call is only remembered. Afterwards a repeated call is ignored until
// HideBanner resets the flag, which records that showing was asked for, not that an advertisement
// has loaded.
void AdsManager::ShowBanner() {
    if (!_started) _pendingShowBanner = true;
    if (_bannerView && !_isShowBanner) {
        _bannerView->Show();
        _isShowBanner = true;
    }
}

void AdsManager::HideBanner() {
    Log::Debug("Banner Hide");
    // The last call before the start wins: a show followed by a hide leaves the new banner hidden.
    if (!_started) _pendingShowBanner = false;
    if (_bannerView) {
        _bannerView->Hide();
        _isShowBanner = false;
    }
}

void AdsManager::SetBannerPosition(BannerPosition position) {
    Log::Debug("Banner Pos");
    if (!_started) _pendingBannerPosition = position;
    if (_bannerView) _bannerView->SetPosition(position);
}

// --- full-screen formats ---

template <class Ad>
void AdsManager::Retire(std::unique_ptr<Ad>& ad) {
    // Destroy acts at once, while the object itself moves to the retired list and lives until the
    // next Update. The move leaves the caller's slot null, so the format counts as not loaded
    // until a new answer fills it.
    if (!ad) return;
    ad->Destroy();
    if constexpr (std::is_same_v<Ad, IInterstitialAd>)
        _retiredInterstitials.push_back(std::move(ad));
    else
        _retiredRewarded.push_back(std::move(ad));
}

void AdsManager::RequestInterstitial() {
    Retire(_interstitial);
    // The answer can arrive after the manager is gone, so the callback holds a reference it can
    // test instead of a plain this.
    engine::Ref<AdsManager> self(this);
    _provider->LoadInterstitial(_config.interstitialUnitId,
                                [self](std::unique_ptr<IInterstitialAd> ad, const AdError* error) {
                                    if (AdsManager* m = self.Get())
                                        m->OnInterstitialLoaded(std::move(ad), error);
                                });
}

void AdsManager::OnInterstitialLoaded(std::unique_ptr<IInterstitialAd> ad, const AdError* error) {
    if (!ad) {
        Log::Debug("interstitial ad failed to load an ad with error : " + (error ? error->ToString() : ""));
        OnFormatFailed(AdFormat::Interstitial);
        return;
    }
    Log::Debug("Interstitial ad loaded with response : " + ad->ResponseInfo());
    // A successful load ends the run of failures, so the next failure waits the base 30 seconds
    // again.
    _interstitialErrorCount = 0;
    // The request has already emptied the slot. Should another answer have filled it since, that
    // advertisement is retired rather than deleted on the spot.
    Retire(_interstitial);
    _interstitial = std::move(ad);
    engine::Ref<AdsManager> self(this);
    FullScreenEvents events;
    events.opened = [] { Log::Debug("Interstitial ad full screen content opened."); };
    events.closed = [self] {
        AdsManager* m = self.Get();
        if (!m) return;
        Log::Debug("Interstitial ad closed.");
        if (m->_music.resume) m->_music.resume();
        m->OnFormatClosed(AdFormat::Interstitial);
    };
    // Failures to show share the counter and the wait with failed loads. The advertisement stays
    // in its slot until the retry's request retires it.
    events.failedToShow = [self](const AdError& e) {
        AdsManager* m = self.Get();
        if (!m) return;
        Log::Debug("Interstitial ad failed to open full screen content with error : " + e.ToString());
        m->OnFormatFailed(AdFormat::Interstitial);
    };
    events.impression = [] { Log::Debug("Interstitial ad recorded an impression."); };
    events.clicked = [] { Log::Debug("Interstitial ad was clicked."); };
    events.paid = [](long long micros) { Log::Debug(Format("Interstitial ad paid {0} micros.", micros)); };
    _interstitial->SetEvents(std::move(events));
}

void AdsManager::ShowInterstitial() {
    if (_interstitial) _interstitial->Show();
}

void AdsManager::RequestRewarded() {
    Retire(_rewardBasedVideo);
    engine::Ref<AdsManager> self(this);
    _provider->LoadRewarded(_config.rewardedUnitId,
                            [self](std::unique_ptr<IRewardedAd> ad, const AdError* error) {
                                if (AdsManager* m = self.Get()) m->OnRewardedLoaded(std::move(ad), error);
                            });
}

void AdsManager::OnRewardedLoaded(std::unique_ptr<IRewardedAd> ad, const AdError* error) {
    if (!ad) {
        Log::Debug("Rewarded ad failed to load an ad with error : " + (error ? error->ToString() : ""));
        // Retried like the interstitial, so that the format does not stay empty for the rest of the run.
        OnFormatFailed(AdFormat::Rewarded);
        return;
    }
    Log::Debug("Rewarded ad loaded with response : " + ad->ResponseInfo());
    _rewardErrorCount = 0;
    Retire(_rewardBasedVideo);
    _rewardBasedVideo = std::move(ad);
    engine::Ref<AdsManager> self(this);
    FullScreenEvents events;
    events.opened = [self] {
        AdsManager* m = self.Get();
        if (!m) return;
        // Pausing on the opened event, not at the call to Show, leaves the music playing when the
        // advertisement fails to open.
        if (m->_music.pause) m->_music.pause();
        Log::Debug("Rewarded ad full screen content opened.");
    };
    events.closed = [self] {
        AdsManager* m = self.Get();
        if (!m) return;
        Log::Debug("Rewarded ad full screen content closed.");
        if (m->_music.resume) m->_music.resume();
        m->OnFormatClosed(AdFormat::Rewarded);
    };
    events.failedToShow = [self](const AdError& e) {
        AdsManager* m = self.Get();
        if (!m) return;
        Log::Debug("Rewarded ad failed to open full screen content with error : " + e.ToString());
        m->OnFormatFailed(AdFormat::Rewarded);
    };
    events.impression = [] { Log::Debug("Rewarded ad recorded an impression."); };
    events.clicked = [] { Log::Debug("Rewarded ad was clicked."); };
    events.paid = [](long long micros) { Log::Debug(Format("Rewarded ad paid {0} micros.", micros)); };
    _rewardBasedVideo->SetEvents(std::move(events));
}

void AdsManager::ShowRewardVideo(RewardHandler handler) {
    // Returning before the handler is stored keeps a refused call from replacing the handler of an
    // earlier showing.
    if (!_rewardBasedVideo || !_rewardBasedVideo->CanShowAd()) return;
    _rewardedHandler = std::move(handler);
    engine::Ref<AdsManager> self(this);
    _rewardBasedVideo->Show([self](const AdReward& reward) {
        AdsManager* m = self.Get();
        if (!m) return;
        Log::Debug(
            Format("Rewarded ad rewarded the user. Type: {0}, amount: {1}.", reward.type, reward.amount));
        // Runs only from the earned callback. Closing is a separate event that resumes the music
        // and reloads, whether or not a reward was given.
        if (m->_rewardedHandler) m->_rewardedHandler();
    });
}

// --- retries ---

void AdsManager::OnFormatFailed(AdFormat format) {
    // While a routine is waiting, further failures are neither counted nor given a routine of
    // their own. Request clears the flag before it loads, so the failure of that load does count.
    if (IsLoading(format)) return;
    ++(format == AdFormat::Interstitial ? _interstitialErrorCount : _rewardErrorCount);
    StartRetry(format, false);
}

void AdsManager::OnFormatClosed(AdFormat format) {
    if (IsLoading(format)) return;
    // The failure count is left as it is; loading this advertisement set it to 0, so a reload that
    // finds no network normally waits 30 seconds.
    StartRetry(format, true);
}

void AdsManager::StartRetry(AdFormat format, bool first) {
    (format == AdFormat::Interstitial ? _loadingInterstitial : _loadingReward) = true;
    // The flag has to be set before this call. A routine that got to Request at once would clear
    // it, and setting it afterwards would leave it true and block every later retry.
    StartRoutine(RetryRoutine(format, first),
                 format == AdFormat::Interstitial ? "InterstitialRetry" : "RewardRetry");
}

bool AdsManager::NetworkReachable() const {
    return _provider && _provider->IsNetworkReachable();
}

void AdsManager::Request(AdFormat format) {
    // The flag is cleared before the request so that a service answering at once with a failure
    // still gets its retry.
    (format == AdFormat::Interstitial ? _loadingInterstitial : _loadingReward) = false;
    if (format == AdFormat::Interstitial)
        RequestInterstitial();
    else
        RequestRewarded();
}

// With `first` set and a network present, the request goes out without a wait. Otherwise each lap
// waits and then tests the network. Laps without a network make no load and so do not raise the
// count: after 5 failures each lap waits 80 seconds. The routine ends once it has made a request;
// if that load fails, OnFormatFailed starts a new one.
engine::Routine AdsManager::RetryRoutine(AdFormat format, bool first) {
    if (first && NetworkReachable()) {
        Request(format);
        co_return;
    }
    while (true) {
        // Real seconds: the waits do not stop while the game's time scale is 0.
        co_await engine::WaitUnscaled(RetryWaitSeconds(ErrorCount(format)));
        if (NetworkReachable()) {
            Request(format);
            co_return;
        }
    }
}

}  // namespace koikoi
