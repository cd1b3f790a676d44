/*
 * Changes scenes by means of a routine on the calling component, with one pending entry per host
 * in a shared map. LoadScene stops the host's earlier routine, takes over the load it had started
 * and launches LoadSceneRoutine. That routine waits for the inherited load, unloads everything but
 * the resident scene, resets tweens and time, and then loads and activates the next scene. The
 * entry is removed when the routine ends, whether or not the scene could be loaded.
 */
#include "frame/SceneUtility.h"

#include <map>
#include <vector>

#include "core/Log.h"
#include "engine/Runtime.h"

namespace koikoi {

namespace {

// The change under way per host component: its routine and the load it has started.
struct PendingLoad {
    // Empty until StartRoutine has returned.
    engine::RoutineHandle routine;
    std::shared_ptr<engine::SceneLoadOperation> operation;
};

std::map<const engine::Component*, PendingLoad>& Loads() {
    static std::map<const engine::Component*, PendingLoad> loads;
    return loads;
}

}  // namespace

// On failure the error is logged and the callback is not run.
void SceneUtility::LoadResidentScene(engine::Component& host, std::function<void()> callback) {
    engine::SceneManager& scenes = host.GetRuntime().Scenes();
    if (!scenes.IsLoaded(ResidentSystemSceneName) && !scenes.Load(ResidentSystemSceneName)) {
        Log::Error("The resident scene could not be loaded");
        return;
    }
    if (callback) callback();
}

bool SceneUtility::IsLoading(const engine::Component& host) {
    const auto it = Loads().find(&host);
    // An entry alone proves nothing, since it stays behind when a routine is stopped from
    // elsewhere; the routine must also still be running.
    return it != Loads().end() && host.GetRuntime().Routines().IsRunning(it->second.routine);
}

void SceneUtility::LoadScene(engine::Component& host, std::string sceneName,
                             std::shared_ptr<engine::SceneLoadOperation> asyncOperation,
                             std::function<void(engine::Scene&)> completeCb) {
    auto& loads = Loads();
    std::shared_ptr<engine::SceneLoadOperation> superseded;
    if (const auto it = loads.find(&host); it != loads.end()) {
        host.StopRoutine(it->second.routine);
        superseded = std::move(it->second.operation);
    }
    // The fresh entry has to exist before the start, because the routine may run inside
    // StartRoutine and records its load here. It may even finish there and erase the entry, so the
    // entry is looked up again before the handle is stored.
    loads[&host] = {};
    const engine::RoutineHandle handle =
        host.StartRoutine(LoadSceneRoutine(host, std::move(sceneName), std::move(asyncOperation),
                                           std::move(completeCb), std::move(superseded)),
                          "LoadScene");
    if (const auto it = loads.find(&host); handle && it != loads.end()) it->second.routine = handle;
}

engine::Routine SceneUtility::LoadSceneRoutine(engine::Component& host, std::string sceneName,
                                               std::shared_ptr<engine::SceneLoadOperation> asyncOperation,
                                               std::function<void(engine::Scene&)> completeCb,
                                               std::shared_ptr<engine::SceneLoadOperation> superseded) {
    engine::Runtime& runtime = host.GetRuntime();
    engine::SceneManager& scenes = runtime.Scenes();

    // A load that an earlier change started finishes first, so that its scene goes with the rest.
    if (superseded && !superseded->isDone) {
        // Recorded again so that a third call arriving during this wait inherits the unfinished
        // load in turn.
        if (const auto it = Loads().find(&host); it != Loads().end()) it->second.operation = superseded;
        while (!superseded->isDone) {
            // A load whose activation is held back would never become done, and this loop would
            // not end.
            superseded->allowSceneActivation = true;
            co_await engine::NextFrame();
        }
    }

    // Handles are collected first because unloading changes the list being walked; each one is
    // then looked up afresh, as indexes may have shifted.
    std::vector<int> unloading;
    for (size_t i = 0; i < scenes.LoadedCount(); ++i) {
        engine::Scene& scene = scenes.LoadedAt(i);
        if (scene.Name() != ResidentSystemSceneName) unloading.push_back(scene.Handle());
    }
    for (const int handle : unloading) {
        for (size_t i = 0; i < scenes.LoadedCount(); ++i) {
            if (scenes.LoadedAt(i).Handle() == handle) {
                scenes.Unload(scenes.LoadedAt(i));
                break;
            }
        }
    }
    // Unloaded scenes stop being reported at once; their trees go at the end of this frame, before
    // the asynchronous load below builds the next scene.
    runtime.Tweens().KillAll(false);
    // A scene left while paused or slowed down must not pass its time scale on to the next one.
    runtime.SetTimeScale(1);

    std::shared_ptr<engine::SceneLoadOperation> load =
        asyncOperation ? std::move(asyncOperation) : scenes.LoadAsync(sceneName, false);
    if (const auto it = Loads().find(&host); it != Loads().end()) it->second.operation = load;
    while (load && !load->isDone) {
        // A load with its activation held back halts at 0.9.
        if (load->progress == 0.9f) load->allowSceneActivation = true;
        co_await engine::NextFrame();
    }
    engine::Scene* scene = load ? load->scene : nullptr;
    // By now the earlier scenes are already unloaded, so a failure leaves only the resident scene,
    // and completeCb is not called.
    if (!scene) {
        Log::Error("Scene \"" + sceneName + "\" could not be loaded");
        Loads().erase(&host);
        co_return;
    }
    scenes.SetActive(*scene);
    // Erased before the callback, so that completeCb can start another change on the same host
    // without stopping the routine it is called from.
    Loads().erase(&host);
    if (completeCb) completeCb(*scene);
}

}  // namespace koikoi
