/*
 * Builds and updates the page markers of a paged screen. Build creates the view, the dot template
 * and the arrows and stores references to them; Create then makes the dots from that template, so
 * it needs those references set first. After that the owner calls Follow with the current page and
 * PlaceArrows with the canvas width, as often as either may change. Key presses go straight to the
 * engine's paging helper and reach the dots through the next Follow.
 */
#include "frame/help/PageDots.h"

#include <SDL_keycode.h>

#include <algorithm>
#include <utility>

#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PageKeys.h"
#include "engine/ui/PagingScrollView.h"
#include "engine/ui/RectTransform.h"
#include "frame/UiKit.h"

namespace koikoi {

// Three dots land at x = -30, 0 and 30. New dots are appended to _indicators, whose index is the
// page number Follow compares, so a second call would add dots beyond the first row. Without a
// parent or template nothing is made.
void PageDots::Create(int count, float y) {
    engine::Node* parent = indicatorCanvas.Get();
    engine::Node* dotTemplate = indicatorTemplate.Get();
    if (!parent || !dotTemplate) return;
    const engine::Image* look = dotTemplate->GetComponent<engine::Image>();
    const engine::Vec2 size = engine::RectTransform::Of(*dotTemplate).sizeDelta;
    for (int i = 0; i < count; ++i) {
        engine::Node& dot = parent->CreateChild("Indicator" + std::to_string(i));
        engine::RectTransform::Of(dot).Size(size).Position({DotX(count, i), y});
        engine::Image& image =
            look ? dot.AddComponent<engine::Image>(look->sprite) : dot.AddComponent<engine::Image>();
        image.raycastTarget = false;
        image.color = _colorGray;
        _indicators.push_back(&image);
    }
}

bool PageDots::Follow(int currentPage, int pageCount) {
    // _nowPage starts at -1, so the first call for page 0 still sets the colours and arrows. A new
    // pageCount alone does not refresh them; the page has to change.
    if (currentPage == _nowPage) return false;
    _nowPage = currentPage;
    for (size_t i = 0; i < _indicators.size(); ++i)
        if (engine::Image* dot = _indicators[i].Get())
            dot->color = static_cast<int>(i) == _nowPage ? _colorWhite : _colorGray;
    // With a single page both tests fail and both arrows are hidden.
    if (engine::Node* left = arrowLeft.Get()) left->SetActive(_nowPage != 0);
    if (engine::Node* right = arrowRight.Get()) right->SetActive(_nowPage != pageCount - 1);
    return true;
}

namespace {

engine::Button& AddArrow(engine::Node& canvas, std::string name, bool right) {
    engine::Node& node = canvas.CreateChild(std::move(name));
    // This edge anchoring holds until PlaceArrows re-anchors the arrow to the canvas's centre.
    engine::RectTransform::Of(node)
        .Anchor({right ? 1.0f : 0.0f, 0.5f})
        .Size({48, 80})
        .Position({right ? -40.0f : 40.0f, PageDots::kArrowY});
    UiKit::AddImage(node,
                    right ? "Sprites/UI/Widgets/page_arrow_right" : "Sprites/UI/Widgets/page_arrow_left");
    return node.AddComponent<engine::Button>();
}

}  // namespace

PageDots::Paged PageDots::Build(engine::Node& canvas) {
    Paged paged;
    engine::Node& view = canvas.CreateChild("ScrollSnap");
    engine::RectTransform::Of(view).Fill(0, 60, 0, 104);
    // An invisible graphic over the whole view, so that a swipe anywhere turns the page.
    view.AddComponent<engine::Image>().color = engine::Color::Clear();
    view.AddComponent<engine::RectMask>();
    engine::PagingScrollView& pages = view.AddComponent<engine::PagingScrollView>();
    engine::Node& content = view.CreateChild("Content");
    engine::RectTransform::Of(content).Fill();
    pages.SetViewport(&engine::RectTransform::Of(view));
    pages.SetContent(&engine::RectTransform::Of(content));
    paged.pages = &pages;
    paged.content = &content;

    engine::Node& indicators = canvas.CreateChild("IndicatorCanvas");
    // With no size, the parent is a single point from which the dots' positions are measured.
    engine::RectTransform::Of(indicators).Size({0, 0});
    engine::Node& dotTemplate = indicators.CreateChild("IndicatorTemplate");
    engine::RectTransform::Of(dotTemplate).Size({20, 20});
    UiKit::AddImage(dotTemplate, "Sprites/UI/Widgets/page_dot").raycastTarget = false;
    // Hidden so that it does not show as an extra dot. Create copies its size and sprite onto new
    // nodes, which are therefore active.
    dotTemplate.SetActive(false);
    indicatorCanvas = &indicators;
    indicatorTemplate = &dotTemplate;

    paged.left = &AddArrow(canvas, "ArrowLeft", false);
    paged.right = &AddArrow(canvas, "ArrowRight", true);
    arrowLeft = &paged.left->GetNode();
    arrowRight = &paged.right->GetNode();
    return paged;
}

float PageDots::ArrowX(float canvasWidth, float inset) {
    constexpr float kEdge = 40;
    // A canvas 960 wide gives 480 - 40 = 440, or 390 with an inset of 50. At 1280 the result is
    // exactly the limit of 600, and wider canvases stay there.
    return std::min(canvasWidth / 2 - inset - kEdge, kArrowMaxX);
}

void PageDots::PlaceArrows(float canvasWidth, float inset) {
    const float x = ArrowX(canvasWidth, inset);
    for (auto [arrow, side] : {std::pair{arrowLeft.Get(), -1.0f}, std::pair{arrowRight.Get(), 1.0f}}) {
        if (!arrow) continue;
        engine::RectTransform& rect = engine::RectTransform::Of(*arrow);
        // The position below is measured from the anchors, so they move to the centre first; left
        // and right then differ only in the sign of x. A hidden arrow is placed too, ready for
        // when Follow shows it.
        rect.anchorMin = rect.anchorMax = {0.5f, 0.5f};
        rect.SetAnchoredPosition({side * x, kArrowY});
    }
}

void PageDots::StepByKeys(engine::Runtime& runtime, engine::PagingScrollView& pages) {
    engine::StepPagesByKeys(runtime, pages);
}

}  // namespace koikoi
