/*
 * Answers load requests from a shared context instead of a real service. The provider hands the
 * same context, with its settings, overlay and counters, to the advertisements it makes. A load
 * waits in the overlay's queue, and its callback runs from the overlay's Update with either a new
 * advertisement or an error. The provider's destructor removes the overlay node.
 */
#include "services/ads/LocalAdsProvider.h"

#include <algorithm>
#include <charconv>

#include "core/Format.h"
#include "core/Log.h"
#include "frame/MessageManager.h"
#include "services/ads/LocalAdsViews.h"

namespace koikoi {

namespace {
const AdError kNoNetwork{2, "No network connection"};
}

std::string LocalAdsContext::Text(std::string_view key) const {
    if (settings.text) return settings.text(key);
    return MessageManager::Instance().Get(key);
}

// Reads the leading digits of the text and falls back to 1 when there are none, when the number
// overflows or when it is below 1. "5" gives 5, "250" gives 99 and "0" gives 1, so callers can
// divide by the result.
int LocalAdsContext::PromotionCount() const {
    const std::string text = Text("ads_promo_count");
    int count = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    if (error != std::errc() || count < 1) return 1;
    return std::min(count, 99);
}

std::string LocalAdsContext::PromotionKey(int promotion, std::string_view part) {
    return Format("ads_promo_{0}_{1}", promotion + 1, std::string(part));
}

LocalAdsOverlay& LocalAdsContext::Overlay(int sortOrder) {
    // The sort order counts only when the overlay is created; an existing one keeps its own.
    if (LocalAdsOverlay* existing = overlay.Get()) return *existing;
    LocalAdsOverlay& created = LocalAdsOverlay::Create(sortOrder);
    overlay = &created;
    return created;
}

LocalAdsProvider::LocalAdsProvider(LocalAdsSettings settings)
    : _context(std::make_shared<LocalAdsContext>()) {
    _context->settings = std::move(settings);
}

LocalAdsProvider::~LocalAdsProvider() {
    if (LocalAdsOverlay* overlay = _context->overlay.Get()) overlay->GetNode().Destroy();
}

void LocalAdsProvider::SetNetworkReachable(bool reachable) {
    _context->settings.networkReachable = reachable;
}

LocalAdsSettings& LocalAdsProvider::Settings() {
    return _context->settings;
}

void LocalAdsProvider::SetRequestConfiguration(const AdRequestConfiguration& configuration) {
    Log::Debug(Format("Local ads: {0} test devices", static_cast<int>(configuration.testDeviceIds.size())));
}

void LocalAdsProvider::Initialize() {
    _context->Overlay();
}

bool LocalAdsProvider::IsNetworkReachable() const {
    return _context->settings.networkReachable;
}

LocalAdsOverlay* LocalAdsProvider::Overlay() const {
    return _context->overlay.Get();
}

std::unique_ptr<IBannerView> LocalAdsProvider::CreateBanner(const std::string& /*unitId*/,
                                                            BannerPosition position) {
    return MakeLocalBanner(_context, position);
}

void LocalAdsProvider::LoadInterstitial(const std::string& /*unitId*/, InterstitialLoaded done) {
    std::weak_ptr<LocalAdsContext> weak = _context;
    // The delay is fixed at the call, but reachability is read when the answer is due, so a change
    // in between decides the outcome. The weak pointer keeps a waiting load from holding the
    // context alive.
    _context->Overlay().Later(_context->settings.loadSeconds, [weak, done = std::move(done)] {
        auto context = weak.lock();
        if (!context) return;
        if (!context->settings.networkReachable) {
            done(nullptr, &kNoNetwork);
            return;
        }
        const int promotion = context->nextPromotion;
        // With 5 promotions the index runs 0, 1, 2, 3, 4 and back to 0; a failed load returns
        // earlier and uses up none.
        context->nextPromotion = (promotion + 1) % context->PromotionCount();
        done(MakeLocalInterstitial(context, promotion, ++context->loadCount), nullptr);
    });
}

void LocalAdsProvider::LoadRewarded(const std::string& /*unitId*/, RewardedLoaded done) {
    std::weak_ptr<LocalAdsContext> weak = _context;
    _context->Overlay().Later(_context->settings.loadSeconds, [weak, done = std::move(done)] {
        auto context = weak.lock();
        if (!context) return;
        if (!context->settings.networkReachable) {
            done(nullptr, &kNoNetwork);
            return;
        }
        // Interstitials raise the same counter, so serial numbers run on across both formats.
        done(MakeLocalRewarded(context, ++context->loadCount), nullptr);
    });
}

}  // namespace koikoi
