/*
 * Assembles the resident scene in code: a root node for each manager, a camera that culls
 * everything, and the front-most canvas with its transition mask and tap effects.
 * BuildResidentScene creates the nodes in a fixed order, and BuildFrontCanvas runs only once the
 * camera exists, because the canvas controller is handed a pointer to it. Components that depend
 * on another one are added after it.
 */
#include "frame/ResidentScene.h"

#include <SDL.h>  // engine/Camera.h keeps SDL_Vertex values

#include "engine/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "frame/AchievementManager.h"
#include "frame/BackKeyManager.h"
#include "frame/InputManager.h"
#include "frame/MessageManager.h"
#include "frame/MostFrontCanvasController.h"
#include "frame/PostProcessManager.h"
#include "frame/ResidentSystem.h"
#include "frame/ScreenBlur.h"
#include "frame/SeBank.h"
#include "frame/ServiceManagers.h"
#include "frame/SoundManager.h"
#include "frame/TapEffect.h"
#include "frame/TransitionSceneManager.h"

namespace koikoi {

namespace {

constexpr int kTapEffects = 4;

// Collects raw pointers to the camera, the mask and the tap effects in one Parts value, so the
// controller is set up in a single call after all of them exist.
void BuildFrontCanvas(engine::Scene& scene, engine::Camera& camera) {
    engine::Node& front = scene.CreateNode("MostFrontCanvas");
    front.AddComponent<engine::Canvas>(MostFrontCanvasController::kSortOrder);
    auto& controller = front.AddComponent<MostFrontCanvasController>();

    engine::Node& maskNode = front.CreateChild("TransitionMask");
    engine::RectTransform::Of(maskNode).Fill();
    MostFrontCanvasController::Parts parts;
    parts.camera = &camera;
    parts.mask = &maskNode.AddComponent<WipeMask>(MostFrontCanvasController::SharedMaterial());
    // The index keeps the node names distinct, from TapEffect0 to TapEffect3.
    for (int i = 0; i < kTapEffects; ++i) {
        parts.tapEffects.push_back(&TapEffect::Build(front, "TapEffect" + std::to_string(i)));
    }
    controller.Setup(parts);
}

}  // namespace

void BuildResidentScene(engine::Scene& scene) {
    // Input first: its state is the first thing every frame computes.
    scene.CreateNode("InputManager").AddComponent<InputManager>();
    scene.CreateNode("ResidentSystem").AddComponent<ResidentSystem>();
    scene.CreateNode("BackKeyManager").AddComponent<BackKeyManager>();
    scene.CreateNode("MessageManager").AddComponent<MessageManager>();
    scene.CreateNode("TransitionSceneManager").AddComponent<TransitionSceneManager>();

    // The resident camera draws no world objects; the front-most canvas is reached through it.
    engine::Node& cameraNode = scene.CreateNode("ResidentCamera");
    auto& camera = cameraNode.AddComponent<engine::Camera>();
    camera.SetCullingMask(0);
    camera.SetBackground(std::nullopt);
    BuildFrontCanvas(scene, camera);

    engine::Node& sound = scene.CreateNode("SoundManager");
    // The bank goes on the node before the sound manager, so it is already there when the manager
    // is added. It only records the names here; no clip is loaded yet.
    sound.AddComponent<SeBank>(SoundFunc::AllSeFileNames());
    sound.AddComponent<SoundManager>();

    // The blur starts with processing off, so its strength is 0 until something switches it on.
    scene.CreateNode("PostProcess").AddComponent<ScreenBlur>();
    scene.CreateNode("PostProcessManager").AddComponent<PostProcessManager>();
    scene.CreateNode("AchievementManager").AddComponent<frame::AchievementManager>();
    scene.CreateNode("SocialManager").AddComponent<frame::SocialManager>();
    scene.CreateNode("AnalyticsManager").AddComponent<frame::AnalyticsManager>();
    scene.CreateNode("StoreReviewManager").AddComponent<frame::StoreReviewManager>();
}

}  // namespace koikoi
