#include "meta/gacha/GachaRewardedAd.h"

namespace koikoi {

namespace {

// Until the advertising manager is part of the build: no advertisement is ever ready.
class NoRewardedAd final : public GachaRewardedAd {
public:
    bool IsRewardVideoLoaded() const override { return false; }
    void ShowRewardVideo(std::function<void()>) override {}
};

std::unique_ptr<GachaRewardedAd>& Installed() {
    static std::unique_ptr<GachaRewardedAd> ad;
    return ad;
}

}  // namespace

GachaRewardedAd& GachaRewardedAd::Current() {
    static NoRewardedAd fallback;
    if (auto& ad = Installed()) return *ad;
    return fallback;
}

void GachaRewardedAd::Set(std::unique_ptr<GachaRewardedAd> ad) {
    Installed() = std::move(ad);
}

}  // namespace koikoi
