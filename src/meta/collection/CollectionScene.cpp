/*
 * Builds the node tree of the collection screen and registers that builder under its scene name.
 * The controller is created first, and its public references are filled in as each node appears;
 * it does the work, while this code settles layout and wiring. Buttons, rank toggles and the back
 * key call into it through a captured Ref that is tested before use. Pages, dots and the count
 * text start out empty and are filled by the controller once a rank is chosen.
 */
#include "meta/collection/CollectionScene.h"

#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PagingScrollView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/BackKeyManager.h"
#include "frame/ButtonAnimation.h"
#include "frame/MessageManager.h"
#include "frame/ResourceManager.h"
#include "frame/ScreenScenes.h"
#include "frame/UiKit.h"
#include "frame/help/ScreenChrome.h"
#include "meta/collection/CollectionController.h"
#include "meta/collection/CoverImage.h"
#include "meta/collection/HangaDetails.h"
#include "meta/collection/RankToggle.h"

namespace koikoi {

namespace {

constexpr engine::Color kGold = engine::Color::FromBytes(232, 200, 120);
// Header rows, from the top edge.
constexpr float kHeaderY = -18;
constexpr float kArrowX = 610;

// Uses one point as both anchor and pivot, so the position is the gap between matching corners:
// anchor {1, 1} with {-22, -18} puts the node's top right corner 22 left of and 18 below the
// parent's.
engine::Node& AddCorner(engine::Node& parent, std::string name, engine::Vec2 anchor, engine::Vec2 position,
                        engine::Vec2 size) {
    engine::Node& node = parent.CreateChild(std::move(name));
    engine::RectTransform::Of(node).Anchor(anchor).Pivot(anchor).Size(size).Position(position);
    return node;
}

// The place given here is provisional: the controller's first ApplyPageScale sets both x and y.
// The caller adds the listener, since the two arrows turn pages in opposite directions.
engine::Button& AddArrow(engine::Node& parent, std::string name, const char* sprite, float x) {
    engine::Node& node = parent.CreateChild(std::move(name));
    engine::RectTransform::Of(node).Size({48, 80}).Position({x, 0});
    UiKit::AddImage(node, sprite);
    engine::Button& button = node.AddComponent<engine::Button>();
    node.AddComponent<ButtonAnimator>();
    node.AddComponent<ButtonAnimation>();
    return button;
}

}  // namespace

// The controller tests each reference before use, so a part left out here goes missing from the
// screen without stopping the rest. Array references must go in at rank - 1, the index the
// controller looks them up by.
void BuildCollectionScene(engine::Scene& scene) {
    MessageManager& messages = MessageManager::Instance();
    engine::Node& root = scene.CreateNode("Collection");
    auto& controller = root.AddComponent<CollectionController>();
    engine::Ref<CollectionController> ref = &controller;

    engine::Node& canvasNode = root.CreateChild("Canvas");
    canvasNode.AddComponent<engine::Canvas>();
    engine::RectTransform::Of(canvasNode);

    engine::Node& backdrop = canvasNode.CreateChild("Backdrop");
    engine::RectTransform::Of(backdrop);
    UiKit::AddBackdrop(backdrop, "Sprites/Title/title_backdrop");
    backdrop.AddComponent<CoverImage>();

    // One paging view per rank (index rank - 1), each over the whole screen.
    for (int rank = 1; rank <= 3; ++rank) {
        engine::Node& view = canvasNode.CreateChild("Pages" + std::to_string(rank));
        engine::RectTransform::Of(view).Fill();
        engine::Image& area = view.AddComponent<engine::Image>();
        area.color = engine::Color::Clear();  // drags anywhere turn the pages
        auto& pager = view.AddComponent<engine::PagingScrollView>();
        // Stays empty until BuildPages fills it on the rank's first visit. The three views cover
        // the same area, and ChangeRank leaves just one of them active.
        engine::Node& content = view.CreateChild("Content");
        pager.SetContent(&engine::RectTransform::Of(content));
        controller.scrollSnap[static_cast<size_t>(rank - 1)] = &pager;
    }

    // Page dots and arrows, in page units about the screen's centre.
    engine::Node& middle = canvasNode.CreateChild("Middle");
    // Zero size at the centre makes child positions plain offsets from the middle of the screen,
    // and scaling this node draws them in towards that point.
    engine::RectTransform::Of(middle).Size({0, 0});
    controller.scaledNodes.emplace_back(&middle);
    engine::Node& indicators = middle.CreateChild("Indicators");
    engine::RectTransform::Of(indicators).Size({0, 0});
    // The dots of all three ranks end up under this one node, which is why their names carry the
    // rank and ChangeRank switches them by rank.
    controller.indicatorCanvas = &indicators;
    engine::Button& left = AddArrow(middle, "ArrowLeft", "Sprites/UI/Widgets/page_arrow_left", -kArrowX);
    left.AddListener([ref] {
        if (ref) ref->OnClickArrowLeft();
    });
    controller.arrowLeft = &left;
    engine::Button& right = AddArrow(middle, "ArrowRight", "Sprites/UI/Widgets/page_arrow_right", kArrowX);
    right.AddListener([ref] {
        if (ref) ref->OnClickArrowRight();
    });
    controller.arrowRight = &right;

    // Header: the back button at the top left, as on every screen, with the count beside it, the
    // heading in the middle and the rank selectors at the top right.
    engine::Node& toggles = AddCorner(canvasNode, "ToggleGroup", {1, 1}, {-22, kHeaderY}, {3 * 158, 64});
    controller.toggleGroup = &toggles;
    controller.scaledNodes.emplace_back(&toggles);
    std::vector<engine::Ref<RankToggle>> group;
    // Highest rank first, from the left: rank 3 at x = 0, rank 2 at 158 and rank 1 at 316, which
    // fills the group's width of 474.
    for (const int rank : {3, 2, 1}) {
        RankToggle& t = RankToggle::Create(toggles, rank);
        engine::RectTransform::Of(t.GetNode())
            .Anchor({0, 0.5f})
            .Pivot({0, 0.5f})
            .Position({static_cast<float>(3 - rank) * 158, 0});
        t.onSelected = [ref, rank] {
            if (ref) ref->ChangeRank(rank);
        };
        // Stored by rank, not by place in the row: the leftmost toggle, rank 3, goes to index 2.
        controller.toggle[static_cast<size_t>(rank - 1)] = &t;
        group.emplace_back(&t);
    }
    // Waits until all three toggles exist, so that each is handed the complete group; inside the
    // loop above, the first would know only itself.
    for (const auto& t : group) t->SetGroup(group);

    engine::Node& heading = AddCorner(canvasNode, "Heading", {0.5f, 1}, {0, kHeaderY - 4}, {360, 56});
    controller.scaledNodes.emplace_back(&heading);
    engine::Text& headingText = heading.AddComponent<engine::Text>(messages.Get("collection_title"), 34);
    headingText.color = UiKit::kLight;
    headingText.bold = true;
    headingText.shadow = true;
    headingText.raycastTarget = false;

    engine::Button& back = ScreenChrome::AddIconButton(canvasNode, "BackButton", "back");
    // Sets just the starting place; Awake later shifts the button by the safe area's left and top
    // insets.
    engine::RectTransform::Of(back.GetNode()).Anchor({0, 1}).Position(ScreenChrome::kBackButtonPosition);
    back.AddListener([ref] {
        if (ref) ref->OnClickBack();
    });
    controller.backButton = &back.GetNode();

    // Holds label and number together, so the controller's inset shift and scaling reach both
    // through this one node. The x of 140 leaves room for the back button.
    engine::Node& count = AddCorner(canvasNode, "Count", {0, 1}, {140, kHeaderY - 2}, {260, 60});
    controller.scaledNodes.emplace_back(&count);
    engine::Node& countLabel = count.CreateChild("Label");
    engine::RectTransform::Of(countLabel).Fill(0, 30, 0, 0);
    engine::Text& labelText = countLabel.AddComponent<engine::Text>(messages.Get("collection_count_label"),
                                                                    18, engine::TextAlign::LowerLeft);
    labelText.color = kGold;
    labelText.raycastTarget = false;
    engine::Node& countValue = count.CreateChild("Value");
    engine::RectTransform::Of(countValue).Fill(0, 0, 0, 28);
    // Empty until ChangeRank writes collected and total, such as "12/40".
    engine::Text& countText = countValue.AddComponent<engine::Text>("", 28, engine::TextAlign::UpperLeft);
    countText.color = UiKit::kLight;
    countText.bold = true;
    countText.shadow = true;
    countText.raycastTarget = false;
    controller.hangaCount = &countText;

    HangaDetails& details = HangaDetails::Create(canvasNode);
    controller.details = &details;
    // Wired to the controller instead of closing the view directly, because the page, the badges
    // and the hidden thumbnail have to be put in order before the view fades out.
    if (engine::Button* detailBack = details.backButton.Get()) {
        detailBack->AddListener([ref] {
            if (ref) ref->OnClickBackDetails();
        });
        controller.detailBackButton = &detailBack->GetNode();
    }

    // Sends the back key to OnBackKey, which decides between the full view, the detail view and
    // leaving the screen, so the detail view needs no observer from here.
    root.AddComponent<BackKeyObserver>([ref] {
        if (ref) ref->OnBackKey();
    });
}

// Passes the builder itself without calling it, so nothing of the screen is created at this point.
void RegisterCollectionScene() {
    ScreenScenes::Register(std::string(SceneName::Collection), BuildCollectionScene);
}

}  // namespace koikoi
