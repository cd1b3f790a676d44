// The "Records" screen: the lifetime records on three pages that the player swipes between (the ten
// best games, the statistics, the yaku counts), with page dots, arrows and the arrow keys. It only
// reads the records. The back button (and the back key) returns to the title.
#pragma once

#include <array>

#include "engine/Component.h"
#include "engine/Object.h"
#include "frame/help/PageDots.h"
#include "meta/screens/RecordsFigures.h"

namespace koikoi {

namespace engine {
class Button;
class PagingScrollView;
class Scene;
class Text;
}  // namespace engine

class RecordsController : public engine::Component {
public:
    static constexpr float kIndicatorY = PageDots::kDotsY;
    // The widest table (statistics, yaku counts); narrower screens give the tables less.
    static constexpr float kTableWidth = 1120;
    static constexpr float kNarrowAspect = 1.4f;
    static constexpr engine::Vec3 kNarrowScale{0.9f, 1, 1};

    engine::Ref<engine::Button> backButton;
    engine::Ref<engine::PagingScrollView> scrollSnap;
    PageDots dots;  // indicatorCanvas, indicatorTemplate, arrowRight, arrowLeft and the dots
    std::array<engine::Ref<engine::Text>, RecordsFigures::kBestGameCount> score;
    std::array<engine::Ref<engine::Text>, RecordsFigures::kBestGameCount> round;
    std::array<engine::Ref<engine::Text>, RecordsFigures::kStatisticCount> records;
    std::array<engine::Ref<engine::Text>, RecordsFigures::kYakuCount> yaku;

    void OnClickBackButton();
    void OnClickPrev();
    void OnClickNext();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void FillPages();
    void ScalePages();
};

void BuildRecordsScene(engine::Scene& scene);

}  // namespace koikoi
