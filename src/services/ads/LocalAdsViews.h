// The pieces of the local advertising service: its shared context and the three formats.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/Object.h"
#include "services/ads/IAdsProvider.h"
#include "services/ads/LocalAdsOverlay.h"
#include "services/ads/LocalAdsProvider.h"

namespace koikoi {

struct LocalAdsContext {
    LocalAdsSettings settings;
    engine::Ref<LocalAdsOverlay> overlay;
    int nextPromotion = 0;  // the promotion the next full-screen showing presents (0-based)
    int loadCount = 0;

    std::string Text(std::string_view key) const;
    // Number of promotions in the texts ("ads_promo_count"), at least 1.
    int PromotionCount() const;
    // Key of a promotion's part: PromotionKey(0, "title") is "ads_promo_1_title".
    static std::string PromotionKey(int promotion, std::string_view part);
    // The overlay, made on first use.
    LocalAdsOverlay& Overlay(int sortOrder = LocalAdsProvider::kCanvasSortOrder);
};

std::unique_ptr<IBannerView> MakeLocalBanner(std::shared_ptr<LocalAdsContext> context,
                                             BannerPosition position);
std::unique_ptr<IInterstitialAd> MakeLocalInterstitial(std::shared_ptr<LocalAdsContext> context,
                                                       int promotion, int serial);
std::unique_ptr<IRewardedAd> MakeLocalRewarded(std::shared_ptr<LocalAdsContext> context, int serial);

}  // namespace koikoi
