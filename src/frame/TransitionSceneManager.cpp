/*
 * Carries a scene change through a chain of callbacks. The public calls meet in Change, which
 * settles the target name and passes the remaining work to the front-most canvas, to run once the
 * screen is covered. OnCovered then records the names and starts the load, and OnLoaded finishes
 * according to the kind of scene. The transition type travels along the whole chain, because the
 * last step still depends on it.
 */
#include "frame/TransitionSceneManager.h"

#include "core/Log.h"
#include "engine/Runtime.h"
#include "frame/BackKeyManager.h"
#include "frame/MostFrontCanvasController.h"
#include "frame/SceneUtility.h"
#include "frame/ScreenScenes.h"
#include "frame/SoundManager.h"

namespace koikoi {

std::string TransitionSceneManager::Resolve(const std::string& sceneName) {
    if (engine::SceneManager::IsRegistered(sceneName)) return sceneName;
    Log::Error("Scene \"" + sceneName + "\" is not registered; changing to \"" + std::string(SceneName::Top) +
               "\" instead");
    return std::string(SceneName::Top);
}

bool TransitionSceneManager::TransitionScene(const std::string& sceneName, bool /*isPushScene*/) {
    return TransitionSceneCore(sceneName, nullptr);
}

bool TransitionSceneManager::TransitionSceneCore(const std::string& sceneName,
                                                 std::shared_ptr<engine::SceneLoadOperation> asyncOperation) {
    return Change(sceneName, std::move(asyncOperation), TransitionSpriteType::Default);
}

void TransitionSceneManager::TransitionSceneImmediate(const std::string& sceneName) {
    Change(sceneName, {}, TransitionSpriteType::ChangeSceneImmediate);
}

bool TransitionSceneManager::Change(const std::string& sceneName,
                                    std::shared_ptr<engine::SceneLoadOperation> asyncOperation,
                                    TransitionSpriteType type) {
    // A load that is already under way keeps its own name; replacing it by Top would make the
    // recorded name disagree with the scene being loaded.
    const std::string target = asyncOperation ? sceneName : Resolve(sceneName);
    // Runs later, perhaps after this manager is gone, so it holds a checked reference and its own
    // copies of the name and the operation.
    auto covered = [ref = engine::Ref<TransitionSceneManager>(this), target, asyncOperation, type] {
        if (TransitionSceneManager* self = ref.Get()) self->OnCovered(target, asyncOperation, type);
    };
    MostFrontCanvasController* canvas = MostFrontCanvasController::Instance();
    // With no canvas there is nothing to fade, so the change starts at once and the result is
    // false, as for a change without a fade.
    if (!canvas) {
        covered();
        return false;
    }
    return canvas->ModalFadeIn(type, std::move(covered));
}

void TransitionSceneManager::OnCovered(const std::string& sceneName,
                                       std::shared_ptr<engine::SceneLoadOperation> asyncOperation,
                                       TransitionSpriteType type) {
    // The names move on only when the screen is covered. While the mask is still closing,
    // GetCurrentSceneName gives the scene being left.
    _preSceneName = _currentSceneName;
    _currentSceneName = sceneName;
    // Every scene of the game runs single-touch: the primary pointer follows one finger.
    SceneUtility::LoadScene(*this, sceneName, std::move(asyncOperation),
                            [ref = engine::Ref<TransitionSceneManager>(this), type](engine::Scene& scene) {
                                if (TransitionSceneManager* self = ref.Get()) self->OnLoaded(scene, type);
                            });
}

void TransitionSceneManager::OnLoaded(engine::Scene& scene, TransitionSpriteType type) {
    // An immediate change skips this step, so the sound bank is not updated for it here.
    if (type != TransitionSpriteType::ChangeSceneImmediate) NotifyChangeScene();
    // Screens open the mask from their own controllers; any other scene would stay covered unless
    // it were adopted here.
    if (!ScreenScenes::IsScreen(scene.Name())) AdoptDeveloperScene(scene);
}

void TransitionSceneManager::AdoptDeveloperScene(engine::Scene& scene) {
    // A scene of the engine knows nothing of the frame: open the mask for it and let the back key
    // lead back to the title.
    engine::Node& node = scene.CreateNode("(frame) back to title");
    // The observer's node belongs to the loaded scene, so it goes when that scene is unloaded and
    // does not catch the back key on the next screen.
    node.AddComponent<BackKeyObserver>([ref = engine::Ref<TransitionSceneManager>(this)] {
        if (TransitionSceneManager* self = ref.Get()) self->TransitionScene(std::string(SceneName::Top));
    });
    NotifyChangeSceneFinish();
}

bool TransitionSceneManager::IsChanging() const {
    return SceneUtility::IsLoading(*this);
}

void TransitionSceneManager::NotifyChangeSceneFinish(CommonData::VoidCallback callback) {
    // The front-most canvas draws on the overlay layer, above every scene's camera and canvases, so
    // the resident camera needs no place in the new scene's camera stack.
    MostFrontCanvasController* canvas = MostFrontCanvasController::Instance();
    // Without a mask the screen counts as open already, so the callback, which may be empty, runs
    // at once.
    if (!canvas) {
        if (callback) callback();
        return;
    }
    canvas->ModalFadeOut(std::move(callback));
}

void TransitionSceneManager::NotifyChangeScene() {
    if (SoundManager* sound = SoundManager::Instance()) sound->UpdateSceneSeBank();
}

}  // namespace koikoi
