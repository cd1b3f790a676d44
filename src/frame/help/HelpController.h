// The "Help" screen: a row of rule pages that the player swipes, steps through with the arrows or the
// arrow keys, with a dot per page. The back button (and the back key) returns to the title.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "frame/help/PageDots.h"

namespace koikoi {

namespace engine {
class Button;
class PagingScrollView;
class Scene;
}  // namespace engine

class HelpController : public engine::Component {
public:
    static constexpr float kIndicatorY = PageDots::kDotsY;
    static constexpr float kMinBodySize = 16;
    static constexpr float kPanelWidth = 1040;

    engine::Ref<engine::Button> backButton;
    engine::Ref<engine::PagingScrollView> scrollSnap;
    PageDots dots;  // indicatorCanvas, indicatorTemplate, arrowRight, arrowLeft and the dots

    void OnClickBackButton();
    void OnClickPrev();
    void OnClickNext();

    // The pages' scale on a screen of this aspect: s = 1 + 0.2 (1.775 - aspect) / -0.275, kept at 1
    // from about 16:9 up and at least 0.8 below.
    static float PageScale(float aspect);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    // A page whose body has a controller version ("help_page_N_body_pad") shows it while a pad was
    // the last input, the keyboard's otherwise.
    void ShowPrompts(bool pad);
    int _padPrompts = -1;  // -1: not set yet
    float _bodySize = 0;
};

// The number of help pages: the "help_page_count" text, or, when that is not a number, the pages
// whose title text exists.
int HelpPageCount();

void BuildHelpScene(engine::Scene& scene);

}  // namespace koikoi
