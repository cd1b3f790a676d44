// Scene loading of the frame: the resident scene once, and the change of the screen scene (unload
// every scene but the resident one, clean up, load the next one additively).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Scene.h"

namespace koikoi {

class SceneUtility {
public:
    static constexpr std::string_view ResidentSystemSceneName = "ResidentSystem";

    // Runs `callback` at once when the resident scene is loaded, else loads it and runs `callback`
    // once it is there.
    static void LoadResidentScene(engine::Component& host, std::function<void()> callback);

    // Unloads every scene except the resident one (frame by frame until they are gone), kills all
    // tweens, sets the time scale to 1, then loads `sceneName` additively with its activation held
    // back until the load halts at 0.9 (or goes on with the load `asyncOperation` the caller has
    // started), makes it the active scene and runs `completeCb` with it. Runs as a routine of
    // `host`; a new call on the same host stops an unfinished earlier one, so two changes never
    // both load.
    static void LoadScene(engine::Component& host, std::string sceneName,
                          std::shared_ptr<engine::SceneLoadOperation> asyncOperation,
                          std::function<void(engine::Scene&)> completeCb);
    // Whether `host` has a change under way.
    static bool IsLoading(const engine::Component& host);

private:
    static engine::Routine LoadSceneRoutine(engine::Component& host, std::string sceneName,
                                            std::shared_ptr<engine::SceneLoadOperation> asyncOperation,
                                            std::function<void(engine::Scene&)> completeCb,
                                            std::shared_ptr<engine::SceneLoadOperation> superseded);
};

}  // namespace koikoi
