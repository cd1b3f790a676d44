/*
 * Builds the title screen's nodes in code and ties its buttons to one TopController. BuildTopScene
 * adds that controller first, then fills its fields with the stage cards and cameras, edge
 * buttons, version line, cover, dialogs and panels as each is made. Presses come back through
 * Call, which wraps a controller method in a callback. TitleLayout places the logo and start
 * button afterwards, from the canvas width and the safe area, and shares the logo's width rule
 * with TitleLogoRight.
 */
#include "frame/title/TopScene.h"

#include <algorithm>
#include <functional>
#include <string>

#include "core/Format.h"
#include "engine/Drawable.h"
#include "engine/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/AppSystemThreadSafe.h"
#include "frame/BackKeyManager.h"
#include "frame/CommonDialog.h"
#include "frame/MessageManager.h"
#include "frame/ScreenScenes.h"
#include "frame/UiKit.h"
#include "frame/title/ModePanel.h"
#include "frame/title/SaveNotice.h"
#include "frame/title/TitleStage.h"
#include "frame/title/TopController.h"
#include "services/ads/UiLayout.h"

namespace koikoi {

namespace {

using namespace engine;
using namespace uilayout;
using Handler = void (TopController::*)();

// In canvas units. With these numbers the three rows of round buttons have their centres 318, 436
// and 554 below the top edge. TitleLayout places the start button from the same numbers, so a
// change here moves it too.
constexpr float kRoundSize = 92;
constexpr float kEdgeMargin = 34;
constexpr float kFirstRowFromTop = 318;
constexpr float kRowStep = 118;
// The black cover sorts over the screen and under the dialogs.
constexpr int kCoverSortOrder = 500;

// The Ref is resolved at the press, not when the callback is made, so a press does nothing once
// the Ref no longer yields a controller.
std::function<void()> Call(Ref<TopController> controller, Handler handler) {
    return [controller, handler] {
        if (TopController* c = controller.Get()) (c->*handler)();
    };
}

// A round art button on an edge with its caption beneath.
Node& EdgeButton(Node& canvas, const char* name, const char* art, const std::string& caption, bool left,
                 int row, std::function<void()> onClick) {
    // The pivot is the button's centre, so half its size is added to the margin: 34 + 46 = 80 from
    // the left edge, or -80 from the right one.
    const float x = left ? kEdgeMargin + kRoundSize / 2 : -(kEdgeMargin + kRoundSize / 2);
    const float y = -(kFirstRowFromTop + kRowStep * static_cast<float>(row));
    Node& node = Child(canvas, name, {left ? 0.0f : 1.0f, 1}, {0.5f, 0.5f}, {x, y}, {kRoundSize, kRoundSize});
    AddArtButton(node, art, std::move(onClick));
    // The caption hangs by its top centre from the button's bottom centre, raised 2 units into it.
    // As a child node it follows the button when that is moved.
    Node& label = Child(node, "Caption", {0.5f, 0}, {0.5f, 1}, {0, 2}, {150, 30});
    Text& text = AddText(label, caption, 19, Palette::Washi, TextAlign::UpperCenter, true);
    text.wrap = false;
    text.shadow = true;
    text.shadowColor = Color{0, 0, 0, 0.75f};
    return node;
}

CommonDialog& Dialog(Node& canvas, const char* name, const std::string& message, const std::string& ok,
                     const std::string& cancel) {
    CommonDialog& dialog = CommonDialog::Create(canvas, name);
    dialog.SetMessageText(message);
    dialog.SetOkText(ok);
    dialog.SetCancelText(cancel);
    return dialog;
}

// Moves the canvas on its node to the background layer, behind the 3D stage (the canvas takes the
// UI layer when it wakes, so this runs after it).
class BackgroundLayer : public Component {
protected:
    void Awake() override {
        if (Canvas* canvas = GetNode().GetComponent<Canvas>()) canvas->SetLayer(DrawLayer::kBackground);
    }
};

// Sizes the logo and places the start button under it for the canvas's width.
class TitleLayout : public Component {
public:
    Ref<Node> logo;
    Ref<Node> start;

protected:
    // Runs each frame, so a resized window or a changed inset is picked up without rebuilding the
    // scene.
    void LateUpdate() override {
        const Canvas* canvas = GetNode().GetComponent<Canvas>();
        if (!canvas) return;
        const float width = canvas->Size().x;
        // The left column moves in by the safe area's left inset; the logo and the button follow it.
        const ScreenInfo& screen = canvas->GetRuntime().Screen();
        // Pixels to canvas units, counting the screen height as 720: an inset of 60 on a screen
        // 1440 high gives 30. The max keeps a height of 0 from dividing by zero.
        const float inset = static_cast<float>(screen.safeArea.left) * 720 / static_cast<float>(std::max(screen.height, 1));
        const float left = inset + kEdgeMargin + 6;
        // TitleLogoRight starts from the same left offset that is subtracted here, so only its
        // clamped width remains. The two offsets have to change together.
        const float logoWidth = TitleLogoRight(width, inset) - left;
        if (Node* l = logo.Get()) {
            RectTransform::Of(*l).Size({logoWidth, logoWidth * 0.4f}).Position({left, -22});
        }
        if (Node* s = start.Get()) {
            // Narrower on narrow windows, clear of the left column.
            const float buttonWidth = std::clamp(width * 0.27f, 290.0f, 380.0f);
            // The button is centred under the logo unless that brings it within 40 units of the
            // left column. For a width of 1280 and no inset, the logo's centre is 40 + 275.2 =
            // 315.2, but the column asks for 34 + 92 + 40 + 172.8 = 338.8, so 338.8 is used.
            const float centre =
                std::max(left + logoWidth / 2, inset + kEdgeMargin + kRoundSize + 40 + buttonWidth / 2);
            RectTransform& rect = RectTransform::Of(*s);
            rect.Size({buttonWidth, 118});
            // 0.62 of a step below the first row, 391.16 from the top, which lies between the
            // first and second rows of round buttons.
            rect.Position({centre, -(kFirstRowFromTop + kRowStep * 0.62f)});
        }
    }
};

}  // namespace

// With no inset, a width of 1280 gives 40 + 550.4 = 590.4. The clamp holds the logo at 380 for a
// width of 800 (right edge 420) and at 640 for 1600 (right edge 680).
float TitleLogoRight(float canvasWidth, float leftInset) {
    return leftInset + kEdgeMargin + 6 + std::clamp(canvasWidth * 0.43f, 380.0f, 640.0f);
}

void BuildTopScene(Scene& scene) {
    MessageManager& messages = MessageManager::Instance();
    Node& root = scene.CreateNode("Top");
    TopController& controller = root.AddComponent<TopController>();
    Ref<TopController> ref = &controller;

    // Backdrop behind the 3D stage.
    Node& backdropCanvas = scene.CreateNode("Backdrop");
    backdropCanvas.AddComponent<Canvas>(-10);
    // The Canvas has to be on the node before this, because Awake looks it up there and replaces
    // the layer it took on waking.
    backdropCanvas.AddComponent<BackgroundLayer>();
    Node& backdrop = FillChild(backdropCanvas, "Image");
    UiKit::AddBackdrop(backdrop, "Sprites/Title/title_backdrop");

    const TitleStage::Parts stage = TitleStage::Build(scene);
    controller.tatami = stage.tatami;
    for (Node* card : stage.fudas) controller.fudas.push_back(card);
    for (Camera* camera : stage.cameras) controller.stageCameras.push_back(camera);

    Node& canvasNode = scene.CreateNode(TitleNames::kCanvas);
    canvasNode.AddComponent<Canvas>();
    auto& layout = canvasNode.AddComponent<TitleLayout>();

    // Starting values only: TitleLayout overwrites the position and size, keeping the same height
    // of 0.4 times the width.
    Node& logo = Child(canvasNode, "Logo", {0, 1}, {0, 1}, {40, -22}, {560, 224});
    Image& logoImage = AddImage(logo, "Sprites/Title/title_logo");
    logoImage.preserveAspect = true;
    logoImage.raycastTarget = false;
    layout.logo = &logo;

    Text* startLabel = nullptr;
    Button& start = UiKit::AddButton(canvasNode, TitleNames::kStartButton, UiKit::ButtonLook::Primary,
                                     {350, 118}, messages.Get("title_start"), &startLabel);
    // TitleLayout gives the button's position from the canvas's top left corner, so the anchor
    // must be there.
    RectTransform::Of(start.GetNode()).Anchor({0, 1});
    start.AddListener(Call(ref, &TopController::OnClickStartButton));
    if (startLabel) startLabel->fontSize = 40;
    layout.start = &start.GetNode();

    // The captions are message keys, not shown text. Order matters within a side: it sets the row
    // from the top and the place in the controller's list.
    const struct {
        const char* name;
        const char* art;
        const char* caption;
        bool left;
        Handler handler;
    } edges[] = {
        {TitleNames::kCollectionButton, "round_collection", "title_collection", true,
         &TopController::OnClickCollectionButton},
        {TitleNames::kHelpButton, "round_help", "title_help", true, &TopController::OnClickHelpButton},
        {TitleNames::kAchievementButton, "round_achievements", "title_achievement", true,
         &TopController::OnClickAchievementButton},
        {TitleNames::kRecordsButton, "round_records", "title_records", false,
         &TopController::OnClickRecordsButton},
        {TitleNames::kSettingsButton, "round_settings", "title_settings", false,
         &TopController::OnClickSettingsButton},
        {TitleNames::kRankingButton, "round_ranking", "title_ranking", false,
         &TopController::OnClickRankingButton},
    };
    int leftRow = 0, rightRow = 0;
    // Only the chosen branch of the conditional runs, so each side counts its own rows from 0.
    for (const auto& e : edges) {
        Node& button = EdgeButton(canvasNode, e.name, e.art, messages.Get(e.caption), e.left,
                                  e.left ? leftRow++ : rightRow++, Call(ref, e.handler));
        (e.left ? controller.leftButton : controller.rightButton).push_back(&button);
    }

    Node& version = Child(canvasNode, "Version", {1, 0}, {1, 0}, {-22, 10}, {420, 30});
    Text& versionText =
        AddText(version, Format(messages.Get("title_version_format"), AppSystemThreadSafe::AppVersion()), 18,
                Color{1, 1, 1, 0.6f}, TextAlign::LowerRight);
    versionText.wrap = false;
    controller.version = &version;

    // The black cover of the opening fade, over everything but the dialogs.
    Node& cover = FillChild(canvasNode, "BlackFade");
    // The cover needs a canvas of its own to have a sort order apart from the title canvas it is
    // nested in.
    Canvas& coverCanvas = cover.AddComponent<Canvas>(kCoverSortOrder);
    coverCanvas.SetOverrideSorting(true);
    // The cover spans the whole canvas, so it must not catch presses meant for the buttons beneath
    // it.
    AddFlat(cover, Color::Black()).raycastTarget = false;
    controller.blackFade = &cover.AddComponent<CanvasGroup>();

    // The controller's commonDialog is the resume question; the quit and sign-in questions have
    // their own fields.
    controller.commonDialog =
        &Dialog(canvasNode, TitleNames::kResumeDialog, messages.Get("title_resume_message"),
                messages.Get("title_resume_ok"), messages.Get("title_resume_cancel"));
    controller.quitDialog = &Dialog(canvasNode, TitleNames::kQuitDialog, messages.Get("title_quit_message"),
                                    messages.Get("title_quit_ok"), messages.Get("title_quit_cancel"));
    controller.socialDialog =
        &Dialog(canvasNode, TitleNames::kSocialDialog, messages.Get("need_signin_gamesvc"),
                messages.Get("title_notice_ok"), messages.Get("title_notice_cancel"));

    controller.saveNotice = &SaveNotice::Create(canvasNode, messages);
    controller.modePanel =
        &ModePanel::Create(canvasNode, [](std::string_view key) { return MessageManager::Instance().Get(key); });

    // The back key takes the same guarded route to the controller as the buttons.
    root.AddComponent<BackKeyObserver>(Call(ref, &TopController::OnClickBackKey));
}

void RegisterTitleScene() {
    ScreenScenes::Register(std::string(SceneName::Top), BuildTopScene);
}

}  // namespace koikoi
