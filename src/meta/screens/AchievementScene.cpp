// The "Achievement" scene: the chrome, the cleared total at the top right and the scrolling list that
// AchievementController fills.
#include "engine/Scene.h"
#include "engine/ui/AutoFadeScrollbar.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/MessageManager.h"
#include "frame/UiKit.h"
#include "frame/help/ScreenChrome.h"
#include "meta/screens/AchievementController.h"
#include "meta/screens/AchievementListLayout.h"

namespace koikoi {

namespace {
constexpr engine::Color kGold = engine::Color::FromBytes(226, 190, 104);
}

// The controller is created first so that the pieces built after it can be stored in its fields.
// The number of the total starts as an empty text.
void BuildAchievementScene(engine::Scene& scene) {
    engine::Node& root = scene.CreateNode("Achievement");
    AchievementController& controller = root.AddComponent<AchievementController>();
    engine::Ref<AchievementController> ref = &controller;
    ScreenChrome chrome = ScreenChrome::Build(scene, root, "achievement_title");
    controller.backButton = chrome.backButton;
    // The listener holds a Ref and tests it, so a click that comes once the controller is gone
    // does nothing.
    chrome.backButton->AddListener([ref] {
        if (ref) ref->OnClickBackButton();
    });

    ScrollList list = ScreenChrome::AddScrollList(*chrome.canvas, "ScrollView");
    // Stretched over the parent's height, 132 units shorter and moved 50 down: 116 units (66 + 50)
    // stay free at the top and 16 (66 - 50) at the bottom.
    engine::RectTransform::Of(*list.root)
        .Anchor({0.5f, 0}, {0.5f, 1})
        .Size({AchievementListLayout::kJapaneseWidth, -132})
        .Position({0, -50});
    controller.scrollView = &engine::RectTransform::Of(*list.root);
    controller.achievementContent = list.content;
    controller.autoFadeScrollbar = list.scrollbar;

    // The cleared total at the top right, its caption above it.
    engine::Node& total = chrome.canvas->CreateChild("Total");
    engine::RectTransform::Of(total).Anchor({1, 1}).Pivot({1, 0.5f}).Size({240, 72}).Position({-34, -56});
    controller.totalNode = &total;
    engine::Text& caption = ScreenChrome::AddLabel(
        total, "Caption", MessageManager::Instance().Get("achievement_total"), 18, kGold);
    caption.alignment = engine::TextAlign::LowerRight;
    // Of the 72 units of height the caption keeps the upper 28 (72 - 44) and the number the lower
    // 42 (72 - 30), which leaves 2 between them.
    engine::RectTransform::Of(caption.GetNode()).Fill(0, 44, 0, 0);
    engine::Text& clearNum = ScreenChrome::AddLabel(total, "ClearNum", "", 30, UiKit::kLight);
    clearNum.alignment = engine::TextAlign::UpperRight;
    clearNum.bold = true;
    clearNum.shadow = true;
    engine::RectTransform::Of(clearNum.GetNode()).Fill(0, 0, 0, 30);
    controller.clearNum = &clearNum;
    // Comes last, when the list and the total are already on the canvas.
    chrome.RaiseBackButton();
}

}  // namespace koikoi
