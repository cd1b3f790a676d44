/*
 * Builds the node tree of the print draw: a 3D stage with camera, floor, chest and print, and over
 * it a canvas with the picture, the rank and the buttons. The builder puts the controller on the
 * root first and stores a reference to each part in it as the part is made; the controller's
 * timeline then moves, shows and hides them through those references. Nodes that belong to later
 * steps are switched off at the end of their construction. Stage pictures are prepared in special
 * ways where possible, with the plain sprite as the fallback.
 */
#include "meta/gacha/GachaScene.h"

#include <SDL.h>  // the camera keeps SDL vertices

#include "core/Log.h"
#include "core/Resources.h"
#include "engine/Camera.h"
#include "engine/QuadRenderer.h"
#include "engine/Runtime.h"
#include "engine/Texture.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/BackKeyManager.h"
#include "frame/MessageManager.h"
#include "frame/ResourceManager.h"
#include "frame/ScreenScenes.h"
#include "frame/TextResize.h"
#include "frame/UiKit.h"
#include "meta/collection/CoverImage.h"
#include "meta/gacha/ChestController.h"
#include "meta/gacha/FitToWidth.h"
#include "meta/gacha/GachaController.h"
#include "meta/gacha/GachaUi.h"
#include "meta/gacha/HangaGacha.h"

namespace koikoi {

namespace {

constexpr float kDegrees = engine::kPi / 180;
constexpr engine::Vec3 kCameraStart{0, 0.30f, -0.62f};
constexpr engine::Vec3 kCameraStartEulerDegrees{30, 0, 0};
constexpr float kFieldOfView = 45;
// The print starts small in the chest's mouth.
constexpr engine::Vec3 kPrintStart{0, 0.36f, -0.1f};
// The rise step ends at 0.015, so the print grows thirtyfold on its way out.
constexpr float kPrintStartScale = 0.0005f;
// Used with both signs: the rank and its texts stand at -460, the buttons at +460, which leaves
// the middle to the picture.
constexpr float kColumnX = 460;
constexpr engine::Vec2 kFloorSize{1.44f, 0.72f};
constexpr int kFloorRows = 8;
constexpr engine::Color kGold = engine::Color::FromBytes(232, 200, 120);

// Without the upright turn a quad lies flat, as the floor strips do. An empty sprite name means
// that the caller sets the picture itself; a name that does not load leaves the quad without one.
engine::QuadRenderer& AddQuad(engine::Node& parent, std::string name, const char* sprite, engine::Vec2 size,
                              engine::Vec3 position, bool upright) {
    engine::Node& node = parent.CreateChild(std::move(name));
    node.SetLocalPosition(position);
    if (upright) node.SetLocalEulerAngles({-engine::kPi / 2, 0, 0});
    auto& quad = node.AddComponent<engine::QuadRenderer>(size);
    if (*sprite)
        if (auto s = ResourceManager::LoadSprite(sprite)) quad.SetFront(*s);
    quad.SetSubdivision(16, 16);
    return quad;
}

// The sprite of the picture at `path` made by `load(graphics, file, error)`, else (with a warning
// when the picture is there) none.
template <class Load>
std::optional<engine::Sprite> SpriteLoadedBy(engine::Node& node, const char* path, Load load) {
    const engine::Graphics& graphics = node.GetRuntime().GetGraphics();
    // With no file or no renderer the result is empty and nothing is logged; a warning is given
    // only when the loader itself fails. Callers must be ready for an empty result in both cases.
    if (const auto file = Resources::Resolve(path, {".png"}); file && graphics.Renderer()) {
        std::string error;
        if (auto texture = load(graphics, *file, error)) return engine::Sprite::Whole(std::move(texture), path);
        Log::Warning("Stage picture not prepared (" + error + "): " + std::string(path));
    }
    return std::nullopt;
}

// The floor's picture with levels halved in depth only (Texture::LoadForFloor): drawn from one
// sharp level, its rows of straw alias into crawling zig-zags far back. The plain sprite if the
// renderer cannot make them.
std::optional<engine::Sprite> FloorSprite(engine::Node& floor, const char* path) {
    if (auto sprite = SpriteLoadedBy(floor, path, &engine::Texture::LoadForFloor)) return sprite;
    return ResourceManager::LoadSprite(path);
}

// The backdrop stands at the back of the floor. The camera looks down on the stage: the top of its
// view meets the backdrop 0.23 above its foot at the start and lower as it comes closer, so only the
// lowest third of the picture is kept (the rows above are never drawn), on a quad of that height.
void AddBackdrop(engine::Node& stage) {
    constexpr const char* kPath = "Sprites/Gacha/stage_backdrop";
    constexpr engine::Vec2 kSize{2.0f, 1.125f};
    constexpr engine::Vec3 kFoot{0, -0.0625f, 0.36f};
    // A third of 1.125 is 0.375, so the quad reaches from -0.0625 up to 0.3125, with its centre at
    // 0.125.
    constexpr float kShown = 1.0f / 3;
    float shown = kShown;
    auto sprite = SpriteLoadedBy(stage, kPath, [](const engine::Graphics& graphics, const auto& file, auto& error) {
        // The bounds are fractions of the picture's height counted from the top: from 2/3 to 1 is
        // its lowest third.
        return engine::Texture::LoadRows(graphics, file, error, 1 - kShown, 1);
    });
    if (!sprite) {
        sprite = ResourceManager::LoadSprite(kPath);
        // The plain sprite holds the whole picture, so the quad must take the full height too, or
        // the picture would be squeezed into a third of it.
        shown = 1;
    }
    const engine::Vec2 size{kSize.x, kSize.y * shown};
    engine::QuadRenderer& quad = AddQuad(stage, "Backdrop", "", size, {kFoot.x, kFoot.y + size.y / 2, kFoot.z}, true);
    if (sprite) quad.SetFront(*sprite);
    quad.SetSortingOrder(-10);
    // The quad's own z axis points up once it stands. For the cut picture the offset is (1.125 -
    // 0.375) / 2 = 0.375, which lifts the sort point from 0.125 to 0.5, the centre of the full
    // quad; for the whole picture it is 0.
    quad.SetSortPoint({0, 0, (kSize.y - size.y) / 2});  // drawn in the whole picture's turn
}

engine::Text& AddText(engine::Node& parent, std::string name, std::string text, float size,
                      engine::Vec2 position, engine::Vec2 box, engine::Color color) {
    engine::Node& node = parent.CreateChild(std::move(name));
    engine::RectTransform::Of(node).Size(box).Position(position);
    engine::Text& t = node.AddComponent<engine::Text>(std::move(text), size);
    t.color = color;
    t.shadow = true;
    // Labels are not targets for taps, so they do not get in the way of what lies under them.
    t.raycastTarget = false;
    return t;
}

// The height is fixed at 84. The label is given 40 units less than the button's width, 260 for a
// width of 300, so that long translations stay clear of the edges.
engine::Button& AddButton(engine::Node& parent, std::string name, UiKit::ButtonLook look, std::string label,
                          engine::Vec2 position, float width) {
    engine::Text* text = nullptr;
    engine::Button& button =
        UiKit::AddButton(parent, std::move(name), look, {width, 84}, std::move(label), &text);
    engine::RectTransform::Of(button.GetNode()).Position(position);
    if (text) text->GetNode().AddComponent<TextResize>(width - 40);
    return button;
}

// Fills in the controller's floor, chest and print. The camera is not handed over: the controller
// asks Camera::Main for it when its step runs.
void BuildStage(engine::Node& root, GachaController& controller) {
    engine::Node& cameraNode = root.CreateChild("Main Camera");
    cameraNode.SetTag("MainCamera");
    cameraNode.SetLocalPosition(kCameraStart);
    cameraNode.SetLocalEulerAngles(kCameraStartEulerDegrees * kDegrees);
    auto& camera = cameraNode.AddComponent<engine::Camera>();
    camera.SetFieldOfView(kFieldOfView);
    camera.SetBackground(engine::Color::FromBytes(24, 16, 10));

    engine::Node& stage = root.CreateChild("Stage");
    AddBackdrop(stage);
    // The floor in strips from front to back: a camera skips a quad that reaches behind it, and the
    // camera ends up above the front of the floor.
    engine::Node& floor = stage.CreateChild("Tatami");
    controller.tatami = &floor;
    const auto tatami = FloorSprite(floor, "Sprites/Gacha/stage_tatami");
    for (int row = 0; row < kFloorRows; ++row) {
        const float depth = kFloorSize.y / kFloorRows;
        // Each strip is 0.72 / 8 = 0.09 deep and placed by its centre: row 0 at -0.315, row 7 at
        // 0.315. They meet edge to edge and together cover the floor from -0.36 to 0.36.
        engine::QuadRenderer& strip =
            AddQuad(floor, "Strip" + std::to_string(row), "", {kFloorSize.x, depth},
                    {0, 0, -kFloorSize.y / 2 + depth * (static_cast<float>(row) + 0.5f)}, false);
        if (!tatami) continue;
        engine::Sprite part = *tatami;
        // Row 0 is the front, the bottom of the picture.
        part.rect.height = tatami->rect.height / kFloorRows;
        // Rows of the picture count from the top while strips count from the front, hence the
        // reversal. In a picture 512 high each part is 64 high, row 0 starting at 448 and row 7 at
        // 0.
        part.rect.y = tatami->rect.y + part.rect.height * static_cast<float>(kFloorRows - 1 - row);
        strip.SetFront(part);
    }

    ChestController& chest = ChestController::Create(stage);
    chest.GetNode().SetLocalPosition({0, 0, -0.02f});
    controller.chestController = &chest;

    engine::Node& printStage = stage.CreateChild("PrintStage");
    printStage.SetLocalPosition({0, -0.1f, 0.03f});
    // Halves everything below this node, including the rise. The start height of 0.36 becomes -0.1
    // + 0.18 = 0.08 on the stage, just above the chest's mouth at about 0.075, and the depth
    // becomes 0.03 - 0.05 = -0.02, the chest's own. Moving the chest therefore means moving this
    // node as well.
    printStage.SetLocalScale({0.5f, 0.5f, 0.5f});
    HangaGacha& print = HangaGacha::Create(printStage);
    print.GetNode().SetLocalPosition(kPrintStart);
    print.GetNode().SetLocalScale({kPrintStartScale, kPrintStartScale, 1});
    controller.hanga = &print;
}

}  // namespace

// The controller is added before anything else so that each part can be stored in it as it is
// made. Its Start fills in the rank's seal and text, which are left blank here.
void BuildGachaScene(engine::Scene& scene) {
    MessageManager& messages = MessageManager::Instance();
    engine::Node& root = scene.CreateNode("Gacha");
    auto& controller = root.AddComponent<GachaController>();
    engine::Ref<GachaController> ref = &controller;
    BuildStage(root, controller);

    engine::Node& canvasNode = root.CreateChild("Canvas");
    canvasNode.AddComponent<engine::Canvas>();
    engine::RectTransform::Of(canvasNode);

    // Kept outside the layout node, which is scaled down on narrow screens: a shrunken backdrop
    // would no longer hide the stage at the edges.
    engine::Node& fade = canvasNode.CreateChild("Fade");
    engine::RectTransform::Of(fade);
    engine::Image& fadeImage = UiKit::AddBackdrop(fade, "Sprites/Title/title_backdrop");
    fade.AddComponent<CoverImage>();
    // Stays off until the step at 4.1 s, which switches it on at alpha 0 and fades it in.
    fade.SetActive(false);
    controller.fade = &fadeImage;

    // Everything else is laid out for a 1280-unit-wide screen about its centre.
    engine::Node& layout = canvasNode.CreateChild("Layout");
    engine::RectTransform::Of(layout).Size({0, 0});
    layout.AddComponent<FitToWidth>();

    controller.gachaUi = &GachaUi::Create(layout);

    engine::Node& explanation = layout.CreateChild("Explanation");
    engine::RectTransform::Of(explanation).Size({0, 0});
    // One group for the seal and both texts lets the controller fade them in together through a
    // single alpha.
    auto& explanationGroup = explanation.AddComponent<engine::CanvasGroup>();
    controller.explanationGroup = &explanationGroup;
    engine::Node& mark = explanation.CreateChild("RankMark");
    engine::RectTransform::Of(mark).Size({170, 170}).Position({-kColumnX, 150});
    engine::Image& markImage = mark.AddComponent<engine::Image>();
    markImage.preserveAspect = true;
    markImage.raycastTarget = false;
    controller.rankMark = &markImage;
    engine::Text& get =
        AddText(explanation, "Get", messages.Get("gacha_get"), 24, {-kColumnX, 38}, {370, 80}, UiKit::kLight);
    get.bold = true;
    // Starts empty because the rank is not known until the controller's Start, where ShowRank sets
    // it.
    controller.rankText = &AddText(explanation, "Rank", "", 24, {-kColumnX, -18}, {330, 40}, kGold);
    // Off until 5.6 s. When there is no print to draw it stays off, as the timeline is never run.
    explanation.SetActive(false);

    engine::Node& buttons = layout.CreateChild("Buttons");
    engine::RectTransform::Of(buttons).Size({0, 0});
    auto& buttonGroup = buttons.AddComponent<engine::CanvasGroup>();
    controller.buttonGroup = &buttonGroup;
    engine::Button& collection = AddButton(buttons, "CollectionButton", UiKit::ButtonLook::Primary,
                                           messages.Get("gacha_to_collection"), {kColumnX, 96}, 300);
    // The listeners capture a Ref and test it on each tap, so a tap that comes after the
    // controller has gone does nothing.
    collection.AddListener([ref] {
        if (ref) ref->OnClickCollection();
    });
    engine::Button& top = AddButton(buttons, "TopButton", UiKit::ButtonLook::Secondary,
                                    messages.Get("gacha_to_title"), {kColumnX, -4}, 300);
    top.AddListener([ref] {
        if (ref) ref->OnClickTop();
    });
    controller.topButton = &top;
    engine::Button& retry = AddButton(buttons, "RetryButton", UiKit::ButtonLook::Primary,
                                      messages.Get("gacha_retry"), {kColumnX, -150}, 300);
    retry.AddListener([ref] {
        if (ref) ref->OnClickRetry();
    });
    // A child of the retry button, so it is hidden along with it when no second draw is offered
    // and moves with it when it is shifted for the screen's inset.
    AddText(retry.GetNode(), "Note", messages.Get("gacha_retry_note"), 18, {0, -60}, {320, 30},
            engine::Color{1, 1, 1, 0.75f});
    controller.retryGacha = &retry;
    // Off until 5.9 s, after DecideRetryButton has settled whether the retry button belongs in the
    // group.
    buttons.SetActive(false);

    auto& backKey = root.AddComponent<BackKeyObserver>();
    // The title button is the one entry given to the back key's observer. It sits in the buttons
    // group, which is inactive for most of the presentation.
    backKey.buttons.emplace_back(&top.GetNode().AddComponent<BackKeyButtonObserver>());
}

// Has to run before the first transition to this scene name. The retry changes to the same name,
// so the builder must be able to run repeatedly; each run makes a new controller with its flags
// cleared.
void RegisterGachaScene() {
    ScreenScenes::Register(std::string(SceneName::Gacha), BuildGachaScene);
}

}  // namespace koikoi
