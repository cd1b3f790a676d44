// Changes of the screen scene. The mask closes over the screen, every scene but the resident one
// is unloaded, the next one is loaded additively, and the new screen's controller reports that it
// has started (NotifyChangeSceneFinish), which opens the mask. A name that no scene is registered
// under is logged as an error and leads to "Top" instead, so that no button can strand the player.
#pragma once

#include <memory>
#include <string>

#include "engine/Scene.h"
#include "frame/CommonData.h"
#include "frame/FadeParam.h"
#include "frame/OnlyOneBehavior.h"

namespace koikoi {

class TransitionSceneManager : public OnlyOneBehavior<TransitionSceneManager> {
public:
    // A change with the default wipe. False when a fade was already running: the change is then
    // carried out at once, without a fade. `isPushScene` is not used by this game.
    bool TransitionScene(const std::string& sceneName, bool isPushScene = false);
    // The same; `asyncOperation` is a load the caller has already started (none in this game).
    bool TransitionSceneCore(const std::string& sceneName,
                             std::shared_ptr<engine::SceneLoadOperation> asyncOperation = nullptr);
    // The change with no visible wipe (start-up).
    void TransitionSceneImmediate(const std::string& sceneName);
    // Called by every screen controller when it starts: opens the mask; `callback` runs once it is open.
    void NotifyChangeSceneFinish(CommonData::VoidCallback callback = {});
    // After a default change has loaded the new scene: the sound manager takes its sound bank.
    void NotifyChangeScene();

    const std::string& GetPreSceneName() const { return _preSceneName; }
    const std::string& GetCurrentSceneName() const { return _currentSceneName; }
    // Whether a scene change is unloading or loading right now.
    bool IsChanging() const;

    // The name a change to `sceneName` goes to ("Top" for an unregistered name, with an error).
    static std::string Resolve(const std::string& sceneName);

private:
    bool Change(const std::string& sceneName, std::shared_ptr<engine::SceneLoadOperation> asyncOperation,
                TransitionSpriteType type);
    void OnCovered(const std::string& sceneName, std::shared_ptr<engine::SceneLoadOperation> asyncOperation,
                   TransitionSpriteType type);
    void OnLoaded(engine::Scene& scene, TransitionSpriteType type);
    void AdoptDeveloperScene(engine::Scene& scene);

    std::string _preSceneName;
    std::string _currentSceneName;
};

}  // namespace koikoi
