// The scene side of the achievement manager: it gives the achievement logic its texts and draws the
// banner queue (each newly cleared achievement slides in at the top of the screen, one after the
// other, above the screens and dialogs, below the transition mask). A screen whose dialog reaches the
// top of the screen holds the banners while it is shown: they wait and come once it has closed.
#pragma once

#include <string>

#include "engine/Object.h"
#include "frame/SingletonBehaviour.h"

namespace koikoi {
class AchievementManager;
namespace engine {
class Text;
}
}  // namespace koikoi

namespace koikoi::frame {

class AchievementManager : public SingletonBehaviour<AchievementManager> {
public:
    static constexpr int kSortOrder = 20000;
    static constexpr float kBoardWidth = 560;
    static constexpr float kBoardHeight = 84;

    // The logic it shows.
    koikoi::AchievementManager& Logic() const;
    // Whether a banner is on the screen now.
    bool IsBannerShowing() const;
    // While held (by any holder), no banner is drawn and the queue does not advance. Each
    // HoldBanners() is undone by one ReleaseBanners().
    void HoldBanners() { ++_holds; }
    void ReleaseBanners() {
        if (_holds > 0) --_holds;
    }
    bool AreBannersHeld() const { return _holds > 0; }
    // Where the banners go: their middle across the screen in canvas units from its centre, and
    // how far below the top they rest (0 and 0 by default). The game's board moves them over the
    // opponent's face-down hand, clear of its captured row and under the game's advertisement
    // banner, and back when it goes.
    void PlaceBanners(float x, float drop) {
        _bannerX = x;
        _bannerDrop = drop;
    }
    float BannerX() const { return _bannerX; }
    float BannerDrop() const { return _bannerDrop; }

protected:
    void Init() override;
    void Update() override;
    void OnDestroyed() override;

private:
    engine::Ref<engine::Node> _board;
    engine::Ref<engine::Text> _text;
    std::string _shownMessage;
    int _holds = 0;
    float _bannerX = 0;
    float _bannerDrop = 0;
};

}  // namespace koikoi::frame
