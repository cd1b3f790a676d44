// The "Help" scene: the chrome, a paging view with one washi page per help text, the page dots and
// the arrows. Pages about yaku show the yaku pictures (Sprites/Yaku/) with their names.
#include <span>
#include <string>

#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PagingScrollView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/MessageManager.h"
#include "frame/ResourceManager.h"
#include "frame/UiKit.h"
#include "frame/help/HelpController.h"
#include "frame/help/HelpPictures.h"
#include "frame/help/ScreenChrome.h"

namespace koikoi {

namespace {

// The width comes from the controller's constant, so code that lays things out around the panel
// can use the same number.
constexpr engine::Vec2 kPanelSize{HelpController::kPanelWidth, 536};
constexpr float kPanelMargin = 44;
constexpr float kTitleSize = 32;
constexpr float kBodySize = 21;
constexpr float kCaptionSize = 17;
constexpr float kPictureWidth = 400;      // the grid beside the text
constexpr float kPictureRowHeight = 120;  // the row under the text

// The pictures of a page in `columns` x `rows` cells of `area`, each with its caption below.
void AddPictures(engine::Node& area, std::span<const HelpPictures::Picture> pictures, int columns) {
    // Rounds up so that a part-filled last row still gets its height: 7 pictures in 2 columns give
    // (7 + 1) / 2 = 4 rows. `columns` must be at least 1.
    const int rows = static_cast<int>((pictures.size() + columns - 1) / columns);
    // sizeDelta is the area's real size only while its anchors meet in one point, as both callers
    // set them; with stretched anchors it would be a difference from the parent's size.
    const engine::Vec2 size = engine::RectTransform::Of(area).sizeDelta;
    const float cellWidth = size.x / columns;
    const float cellHeight = size.y / rows;
    // The first picture decides for the whole page, so a table should have captions throughout or
    // not at all. The span must not be empty here; BuildPage checks that before calling.
    const bool captions = pictures.front().captionKey[0] != '\0';
    MessageManager& messages = MessageManager::Instance();
    for (size_t i = 0; i < pictures.size(); ++i) {
        const int column = static_cast<int>(i) % columns;
        const int row = static_cast<int>(i) / columns;
        engine::Node& cell = area.CreateChild(std::string("Picture_") + pictures[i].sprite);
        // Cells hang from the area's top-left corner and y grows upwards, hence the negative row
        // offset. In a 380 x 408 grid of 7 pictures a cell is 190 x 102, and the last one (index
        // 6) lands in column 0, row 3, at (0, -306).
        engine::RectTransform::Of(cell)
            .Anchor({0, 1})
            .Pivot({0, 1})
            .Size({cellWidth, cellHeight})
            .Position({column * cellWidth, -row * cellHeight});
        engine::Node& image = cell.CreateChild("Image");
        // The insets run left, bottom, right, top. With captions the bottom one grows to 26 to
        // clear the 24-unit caption strip.
        engine::RectTransform::Of(image).Fill(6, captions ? 26 : 4, 6, 4);
        engine::Image& picture = image.AddComponent<engine::Image>();
        // When the sprite can't be loaded the cell stays, with its caption, so the other pictures
        // keep their places.
        if (auto sprite = ResourceManager::LoadSprite("Sprites/Yaku/", pictures[i].sprite))
            picture.SetSprite(*sprite);
        picture.preserveAspect = true;
        picture.raycastTarget = false;
        if (!captions) continue;
        engine::Text& caption = ScreenChrome::AddLabel(cell, "Caption", messages.Get(pictures[i].captionKey),
                                                       kCaptionSize, UiKit::kInk);
        engine::RectTransform::Of(caption.GetNode()).Anchor({0, 0}, {1, 0}).Pivot({0.5f, 0}).Size({0, 24});
        caption.bold = true;
    }
}

// Builds page `number` (from 1) under the paging content and returns its node for the caller to
// register with the view. The number selects both the texts, such as "help_page_3_title" and
// "help_page_3_body", and the pictures.
engine::Node& BuildPage(engine::Node& content, int number) {
    MessageManager& messages = MessageManager::Instance();
    const std::string prefix = "help_page_" + std::to_string(number);
    engine::Node& page = content.CreateChild("Page" + std::to_string(number));
    engine::RectTransform::Of(page).Fill();

    engine::Node& panel = page.CreateChild("Panel");
    engine::RectTransform::Of(panel).Size(kPanelSize);
    UiKit::AddImage(panel, "Sprites/UI/Panels/panel_washi").raycastTarget = false;

    engine::Text& title =
        ScreenChrome::AddLabel(panel, "Title", messages.Get(prefix + "_title"), kTitleSize, UiKit::kInk);
    title.bold = true;
    title.alignment = engine::TextAlign::MiddleLeft;
    // The anchors span the panel's width, so the negative size is an inset: 1040 - 88 leaves 952
    // units for the title.
    engine::RectTransform::Of(title.GetNode())
        .Anchor({0, 1}, {1, 1})
        .Pivot({0.5f, 1})
        .Size({-2 * kPanelMargin, 48})
        .Position({0, -kPanelMargin + 6});

    // Pictures beside the text, or in a row under it.
    const auto pictures = HelpPictures::ForPage(number);
    const bool inRow = HelpPictures::InRow(number);
    // Pictures take their room from one side of the body. Page 4 has a grid, so its right inset is
    // 44 + 400 = 444 and the text is 552 wide; page 2 has a row, so its bottom inset is 44 + 120 =
    // 164 and the text keeps the full 952.
    const float bodyRight = pictures.empty() || inRow ? kPanelMargin : kPanelMargin + kPictureWidth;
    const float bodyBottom = !pictures.empty() && inRow ? kPanelMargin + kPictureRowHeight : kPanelMargin;
    engine::Text& body =
        ScreenChrome::AddLabel(panel, "Body", messages.Get(prefix + "_body"), kBodySize, UiKit::kInk, true);
    body.alignment = engine::TextAlign::UpperLeft;
    body.lineSpacing = 1.12f;
    // The top inset of 106 clears the title, which ends 38 + 48 = 86 units below the panel's top
    // edge.
    engine::RectTransform::Of(body.GetNode()).Fill(kPanelMargin, bodyBottom, bodyRight, kPanelMargin + 62);
    if (!pictures.empty()) {
        engine::Node& area = panel.CreateChild("Pictures");
        engine::RectTransform& rect = engine::RectTransform::Of(area);
        if (inRow) {
            // The row is 952 x 112 and starts 38 units above the panel's bottom edge, so it ends
            // at 150, below the body's lower edge at 164.
            rect.Anchor({0.5f, 0}).Pivot({0.5f, 0}).Size(
                {kPanelSize.x - 2 * kPanelMargin, kPictureRowHeight - 8});
            rect.SetAnchoredPosition({0, kPanelMargin - 6});
            AddPictures(area, pictures, static_cast<int>(pictures.size()));
        } else {
            // The grid is 380 wide and ends 36 units from the panel's right edge, so its left side
            // is 416 units in and 28 units remain between it and the text.
            rect.Anchor({1, 0.5f}).Pivot({1, 0.5f}).Size(
                {kPictureWidth - 20, kPanelSize.y - 2 * kPanelMargin - 40});
            rect.SetAnchoredPosition({-kPanelMargin + 8, -20});
            AddPictures(area, pictures, pictures.size() > 2 ? 2 : 1);
        }
    }
    return page;
}

}  // namespace

void BuildHelpScene(engine::Scene& scene) {
    engine::Node& root = scene.CreateNode("Help");
    HelpController& controller = root.AddComponent<HelpController>();
    engine::Ref<HelpController> ref = &controller;
    ScreenChrome chrome = ScreenChrome::Build(scene, root, "help_title");
    engine::Node& canvas = *chrome.canvas;
    controller.backButton = chrome.backButton;
    chrome.backButton->AddListener([ref] {
        if (ref) ref->OnClickBackButton();
    });

    PageDots::Paged paged = controller.dots.Build(canvas);
    const int count = HelpPageCount();
    // Pages must be added in number order, because the view's page index 0 stands for help page 1.
    for (int number = 1; number <= count; ++number) paged.pages->AddPage(BuildPage(*paged.content, number));
    controller.scrollSnap = paged.pages;
    paged.left->AddListener([ref] {
        if (ref) ref->OnClickPrev();
    });
    paged.right->AddListener([ref] {
        if (ref) ref->OnClickNext();
    });
    // Has to come after the paging view and the arrows are created, since later siblings lie in
    // front and the view's invisible graphic takes pointer hits.
    chrome.RaiseBackButton();
}

}  // namespace koikoi
