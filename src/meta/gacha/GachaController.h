// The print draw ("Gacha"): draws a print of the finished game's rank that the player does not own
// yet, plays the presentation (the camera closes in on a chest on a tatami stage, the locked chest
// shakes, opens, the print rises out of it and is then shown on the screen with its title, artist
// and year), records the print, and offers the way back to the title, to the collection (opened at
// the new print) and, once per game, a second draw for watching a rewarded advertisement.
//
// The rank is that of the draw owed (GameSaveData::OwedGachaRank: set at the game's end, or by the
// advertisement's extra draw), else the game's score. Without a print to draw (every print of the
// rank owned) it settles the debt and changes to the title at once. The print becomes owned only when
// it is recorded, 6.2 s into the scene, in the same write that settles the debt.
#pragma once

#include <optional>

#include "data/HangaMasterInfo.h"
#include "engine/Component.h"
#include "engine/Tween.h"

namespace koikoi {

namespace engine {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace engine
class ChestController;
class GachaUi;
class HangaGacha;

class GachaController : public engine::Component {
public:
    // The presentation's steps, in seconds from the scene's start.
    struct Timeline {
        static constexpr float kCamera = 0.5f;
        static constexpr float kShake = 1.7f;
        static constexpr float kOpen = 2.7f;
        static constexpr float kRise = 2.9f;
        static constexpr float kShow = 4.1f;
        static constexpr float kShine = 4.3f;
        static constexpr float kSettle = 5.6f;
        static constexpr float kButtons = 5.9f;
        static constexpr float kRecord = 6.2f;
    };
    static constexpr engine::Vec3 kCameraPosition{0, 0.1551f, -0.245f};
    static constexpr engine::Vec3 kCameraEulerDegrees{27, 0, 0};
    static constexpr engine::Vec3 kRisePosition{0, 0.4f, -0.1f};
    static constexpr engine::Vec3 kRiseScale{0.015f, 0.015f, 1};
    static constexpr float kRewardDelay = 0.3f;

    engine::Ref<ChestController> chestController;
    engine::Ref<HangaGacha> hanga;
    engine::Ref<GachaUi> gachaUi;
    engine::Ref<engine::Image> fade;
    engine::Ref<engine::Node> tatami;
    engine::Ref<engine::CanvasGroup> explanationGroup;
    engine::Ref<engine::CanvasGroup> buttonGroup;
    engine::Ref<engine::Button> retryGacha;
    engine::Ref<engine::Button> topButton;
    engine::Ref<engine::Image> rankMark;
    engine::Ref<engine::Text> rankText;

    int Rank() const { return _rank; }
    // The drawn print; nothing when there was none to draw.
    const std::optional<HangaMasterInfo>& HangaInfo() const { return _hangaInfo; }
    bool IsRecorded() const { return _recorded; }

    void OnClickTop();
    void OnClickCollection();
    void OnClickRetry();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void RunTimeline();
    void ShowRank();
    void ShowGroup(engine::CanvasGroup* group);
    void DecideRetryButton();
    void RecordDraw();
    void Leave(std::string_view scene);
    static void SaveAll(const char* what);

    int _rank = 0;
    std::optional<HangaMasterInfo> _hangaInfo;
    bool _recorded = false;
    bool _leaving = false;
    engine::Tween _timeline;
};

}  // namespace koikoi
