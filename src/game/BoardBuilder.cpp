// Assembles the board's objects: camera, felt, cards' parent, hint panel, capture effect, view.
#include <SDL.h>
#include "core/Log.h"

#include "engine/Camera.h"
#include "engine/QuadRenderer.h"
#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/GameView.h"
#include "game/HintCanvas.h"
#include "game/TakeEffect.h"

namespace koikoi {

using namespace engine;

namespace {

// A missing picture is logged and replaced by an empty Sprite, so the board is still built.
Sprite LoadSprite(AssetCache& assets, const char* path) {
    if (auto sprite = assets.LoadSprite(path)) return *sprite;
    Log::Warning(std::string("board: no sprite ") + path);
    return {};
}

GuideFrameModel MakeGuideFrame(AssetCache& assets) {
    GuideFrameModel model;
    const struct {
        const char* path;
        Color color;
    } parts[] = {
        {"Sprites/Effects/guide_glow", Color{1.0f, 0.78f, 0.28f, 1}},
        {"Sprites/Effects/guide_inner", Color{1.0f, 0.9f, 0.55f, 1}},
        {"Sprites/Effects/guide_line", Color{1.0f, 0.94f, 0.7f, 1}},
        {"Sprites/Effects/guide_corners", Color{1.0f, 0.98f, 0.85f, 1}},
    };
    // partCount is both the next free index and the final count, ending at 4. A part whose picture
    // is missing still takes its place, so the order of the layers holds.
    for (const auto& part : parts) {
        model.parts[static_cast<size_t>(model.partCount)] = {LoadSprite(assets, part.path), part.color};
        ++model.partCount;
    }
    return model;
}

}  // namespace

GameView& BuildBoard(Node& root, const BoardServices& services) {
    Runtime& runtime = root.GetRuntime();
    AssetCache& assets = runtime.Assets();

    Node& cameraNode = root.CreateChild("Main Camera");
    cameraNode.SetTag("MainCamera");
    cameraNode.SetPosition({0, BoardLayout::CameraHeight, 0});
    cameraNode.SetLocalEulerAngles({kPi / 2, 0, 0});  // straight down, +z at the top of the screen
    auto& camera = cameraNode.AddComponent<Camera>();
    camera.SetFieldOfView(BoardLayout::CameraFieldOfView);
    // The table plane is about 0.22 below the camera, well between these planes, and stays so when
    // the layout lifts the camera by a few hundredths.
    camera.SetClipPlanes(0.005f, 5.0f);
    camera.SetBackground(Color::FromBytes(18, 54, 36));

    Node& table = root.CreateChild("Table");
    // Larger than the view the layout was tuned for, which is about 0.454 by 0.255 at 16:9.
    auto& felt = table.AddComponent<QuadRenderer>(Vec2{0.5f, 0.28f});
    // Its picture is loaded at the size it is drawn at, by the view's layout (GameView::PlaceTable).
    felt.SetSubdivision(1, 1);
    felt.SetSortingOrder(-100);

    Node& fudaParent = root.CreateChild("Fuda");

    Node& effectNode = root.CreateChild("TakeEffect");
    auto& takeEffect = effectNode.AddComponent<TakeEffect>(LoadSprite(assets, "Sprites/Effects/take_streak"),
                                                           Color{1.0f, 0.9f, 0.55f, 1});

    Node& hintNode = root.CreateChild("HintCanvas");
    hintNode.AddComponent<Canvas>(-10);
    Sprite labelFrame = LoadSprite(assets, "Sprites/UI/Panels/hint_label");
    // LoadSprite returned a copy, so this border is set on the label's own Sprite. It must be set
    // before the Sprite is moved into the HintCanvas.
    labelFrame.border = {24, 22, 24, 22};
    auto& hintCanvas = hintNode.AddComponent<HintCanvas>(services, std::move(labelFrame));

    // GameView comes last because it is handed pointers to the nodes and components made above.
    // Those nodes are children of root, the node that also carries the GameView.
    GameView::Parts parts;
    parts.fudaParent = &fudaParent;
    parts.table = &table;
    parts.hintCanvas = &hintCanvas;
    parts.takeEffect = &takeEffect;
    parts.guideFrame = MakeGuideFrame(assets);
    return root.AddComponent<GameView>(services, std::move(parts));
}

}  // namespace koikoi
