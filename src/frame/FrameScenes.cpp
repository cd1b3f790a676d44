/*
 * Binds scene names to the functions that fill those scenes. Boot and the resident scene go
 * straight to SceneManager, the start-up and title scenes through ScreenScenes; the builders are
 * handed over here, not called.
 */
#include "frame/FrameScenes.h"

#include "engine/Scene.h"
#include "frame/AwakeBehaviour.h"
#include "frame/ResidentScene.h"
#include "frame/ScreenScenes.h"
#include "frame/StartGameController.h"
#include "frame/TopPlaceholder.h"

namespace koikoi {

void RegisterFrameScenes() {
    engine::SceneManager::Register(std::string(SceneName::Boot), [](engine::Scene& scene) {
        scene.CreateNode("Boot").AddComponent<AwakeBehaviour>();
    });
    engine::SceneManager::Register(std::string(SceneName::ResidentSystem), BuildResidentScene);
    ScreenScenes::Register(std::string(SceneName::StartGame), [](engine::Scene& scene) {
        scene.CreateNode("StartGame").AddComponent<StartGameController>();
    });
    ScreenScenes::Register(std::string(SceneName::Top), BuildTopPlaceholder);
}

std::string GallerySceneName() {
    // Asked on each call, so a Gallery registered later is still found.
    if (engine::SceneManager::IsRegistered("Gallery")) return "Gallery";
    return "EngineDemo";
}

}  // namespace koikoi
