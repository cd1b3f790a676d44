// The page dots and the two arrows of a paged screen (help, records; the collection places its own
// at the same places): one dot per page in a centred
// row 30 units apart, the current page's dot white and the others grey, the left arrow hidden on the
// first page and the right arrow on the last. The arrow keys step through the pages too.
#pragma once

#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"

namespace koikoi::engine {
class Runtime;
}

namespace koikoi {

namespace engine {
class Button;
class Image;
class Input;
class Node;
class PagingScrollView;
}  // namespace engine

class PageDots {
public:
    static constexpr float kSpacing = 30;
    // Where every paged screen (help, records, collection) has its dots and arrows: the dots' row
    // and the arrows' middle, in canvas units from the screen's centre; the arrows 40 units in from
    // the canvas's edges, but no further out than kArrowMaxX (wide screens bring them in).
    static constexpr float kDotsY = -310;
    static constexpr float kArrowY = -10;
    static constexpr float kArrowMaxX = 600;

    engine::Ref<engine::Node> indicatorCanvas;
    engine::Ref<engine::Node> indicatorTemplate;  // an inactive page dot
    engine::Ref<engine::Node> arrowRight;
    engine::Ref<engine::Node> arrowLeft;

    // Local x of dot `index` of `count`: 15 - 15 n + 30 i.
    static float DotX(int count, int index) { return 15.0f - 15.0f * count + kSpacing * index; }

    // Creates `count` dots from the template under the indicator canvas at height `y`.
    void Create(int count, float y);
    // When `currentPage` differs from the page shown, shows it: dot colours and arrows. Returns
    // whether it changed.
    bool Follow(int currentPage, int pageCount);
    // The paged part of a screen under its canvas: the paging view between the heading and the dots
    // (pages are added to it by the caller), the indicator canvas with an inactive dot template, and
    // the two arrows at the screen's sides. Sets this object's references.
    struct Paged {
        engine::PagingScrollView* pages = nullptr;
        engine::Node* content = nullptr;  // the parent for the pages
        engine::Button* left = nullptr;
        engine::Button* right = nullptr;
    };
    Paged Build(engine::Node& canvas);

    // Puts the arrows at their place on a canvas `canvasWidth` wide whose side insets are at most
    // `inset` (canvas units).
    void PlaceArrows(float canvasWidth, float inset = 0);
    static float ArrowX(float canvasWidth, float inset = 0);

    // Left and right arrow keys (and page up, page down, the pad's shoulders) step the pages, unless
    // input is off (engine/ui/PageKeys.h).
    static void StepByKeys(engine::Runtime& runtime, engine::PagingScrollView& pages);

    int NowPage() const { return _nowPage; }
    const std::vector<engine::Ref<engine::Image>>& Indicators() const { return _indicators; }
    engine::Color ColorWhite() const { return _colorWhite; }
    engine::Color ColorGray() const { return _colorGray; }

private:
    std::vector<engine::Ref<engine::Image>> _indicators;
    int _nowPage = -1;
    engine::Color _colorWhite{1, 1, 1, 0.7f};
    engine::Color _colorGray{0.5f, 0.5f, 0.5f, 0.7f};
};

}  // namespace koikoi
