/*
 * Picks the rewarded advertisement that the print draw talks to: the object installed through Set,
 * or else a fallback that passes both calls on to AdsManager.
 */
#include "meta/gacha/GachaRewardedAd.h"

#include "services/ads/AdsManager.h"

namespace koikoi {

namespace {

// The advertising manager's rewarded advertisement.
class ManagerRewardedAd final : public GachaRewardedAd {
public:
    bool IsRewardVideoLoaded() const override { return AdsManager::Instance().IsRewardVideoLoaded(); }
    void ShowRewardVideo(std::function<void()> onRewarded) override {
        AdsManager::Instance().ShowRewardVideo(std::move(onRewarded));
    }
};

std::unique_ptr<GachaRewardedAd>& Installed() {
    static std::unique_ptr<GachaRewardedAd> ad;
    return ad;
}

}  // namespace

GachaRewardedAd& GachaRewardedAd::Current() {
    static ManagerRewardedAd fallback;
    if (auto& ad = Installed()) return *ad;
    return fallback;
}

// Destroys the object installed before, so a reference obtained from Current must not be kept
// across this call.
void GachaRewardedAd::Set(std::unique_ptr<GachaRewardedAd> ad) {
    Installed() = std::move(ad);
}

}  // namespace koikoi
