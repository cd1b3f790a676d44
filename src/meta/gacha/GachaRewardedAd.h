// The rewarded advertisement as the print draw sees it: whether one is ready, and showing it with an
// action that runs only when the player earns the reward. The game's advertising manager stands
// behind it; tests put their own in its place.
#pragma once

#include <functional>
#include <memory>

namespace koikoi {

class GachaRewardedAd {
public:
    virtual ~GachaRewardedAd() = default;
    virtual bool IsRewardVideoLoaded() const = 0;
    virtual void ShowRewardVideo(std::function<void()> onRewarded) = 0;

    // The advertisement in use (the advertising manager's unless one was set).
    static GachaRewardedAd& Current();
    // Replaces it (null: back to the advertising manager's).
    static void Set(std::unique_ptr<GachaRewardedAd> ad);
};

}  // namespace koikoi
