// The "Achievement" screen: all 116 achievements in a list that scrolls with the wheel, a drag and
// the arrow keys, each with its points, cleared ones on a gold plate with a sealed check mark, the
// others dimmed and grey; and the points of the
// cleared ones out of all (123/800). The back button (and the back key) returns to the title.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace koikoi {

namespace engine {
class AutoFadeScrollbar;
class Button;
class Image;
class RectTransform;
class Scene;
class ScrollView;
class Text;
}  // namespace engine

// One row of the list.
class AchievementLayoutElement : public engine::Component {
public:
    static constexpr float kHeight = 58;

    AchievementLayoutElement(engine::Text& theme, engine::Text& pts, engine::Image& background,
                             engine::Image& check);

    engine::Ref<engine::Text> theme;
    engine::Ref<engine::Text> pts;
    engine::Ref<engine::Image> background;
    engine::Ref<engine::Image> check;
    engine::Ref<engine::Image> seal;  // the gold disc behind the check mark of a cleared row
    engine::Ref<engine::Image> glow;  // the gold plate of a cleared row
    engine::Color gray{0.62f, 0.63f, 0.68f, 1};
    engine::Vec3 themePositionEn{-490, 0, 0};
    engine::Vec3 ptsPositionEn{490, 0, 0};

    void SetText(const std::string& text, const std::string& points, bool isEnabled);
    bool IsEnabled() const { return _enabled; }

    // The row template: a row of `width` units under `parent`, inactive until its texts are set.
    static AchievementLayoutElement& Create(engine::Node& parent, float width);

protected:
    void Awake() override;

private:
    bool _enabled = false;
};

class AchievementController : public engine::Component {
public:
    static constexpr float kRowGap = 6;

    engine::Ref<engine::Button> backButton;
    engine::Ref<engine::Node> totalNode;  // the cleared total at the top right
    engine::Ref<engine::RectTransform> achievementContent;
    engine::Ref<engine::AutoFadeScrollbar> autoFadeScrollbar;
    engine::Ref<engine::Text> clearNum;
    engine::Ref<engine::RectTransform> scrollView;

    void OnClickBackButton();

    const std::vector<engine::Ref<AchievementLayoutElement>>& Rows() const { return _rows; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    std::vector<engine::Ref<AchievementLayoutElement>> _rows;
};

void BuildAchievementScene(engine::Scene& scene);

}  // namespace koikoi
