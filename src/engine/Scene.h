// Scenes: named trees of nodes built by registered builder functions, loaded additively.
//
//     SceneManager::Register("Title", [](Scene& scene) {
//         Node& root = scene.CreateNode("Title");
//         root.AddComponent<TitleController>();
//     });
//     runtime.Scenes().Load("Title");
//
// Unloading destroys the scene's tree at the end of the frame; the scene stops being reported as
// loaded at once. Nodes marked with DontDestroyOnLoad move to a persistent scene that is never
// unloaded and is not listed among the loaded scenes. Registration is explicit (call your register
// function from main): self-registering objects in static libraries would be dropped by the linker.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Node.h"

namespace koikoi::engine {

class Runtime;
class Scene;

using SceneBuilder = std::function<void(Scene&)>;

// A scene load spread over frames: on the frame after the request progress reaches 0.9 and waits
// there until allowSceneActivation is set; on the next frame after that the scene is built (scene
// set, progress 1, done).
struct SceneLoadOperation {
    std::string name;
    float progress = 0;
    bool allowSceneActivation = true;
    bool isDone = false;
    Scene* scene = nullptr;  // once done; null when the build found no such scene
};

class Scene {
public:
    Scene(Runtime& runtime, std::string name, int handle);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& Name() const { return _name; }
    // Unique per load, so two loads of one scene can be told apart.
    int Handle() const { return _handle; }
    bool IsLoaded() const { return _loaded; }
    Runtime& GetRuntime() const { return _runtime; }

    Node& CreateNode(std::string name);
    size_t RootCount() const { return _roots.size(); }
    Node& Root(size_t index) const { return *_roots[index]; }
    // A node by path of names from the roots ("Canvas/Panel/Button"); null when there is none.
    Node* Find(std::string_view path) const;

private:
    friend class Node;
    friend class SceneManager;
    friend class Runtime;

    Runtime& _runtime;
    std::string _name;
    int _handle;
    bool _loaded = true;
    std::vector<std::unique_ptr<Node>> _roots;
};

class SceneManager {
public:
    // The process-wide table of scene builders. Registering a name again replaces its builder.
    static void Register(std::string name, SceneBuilder builder);
    static bool IsRegistered(std::string_view name);
    static std::vector<std::string> RegisteredNames();

    explicit SceneManager(Runtime& runtime);
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;
    ~SceneManager();

    // Builds the registered scene additively; null (and an error in the log) for an unknown name.
    // The first scene loaded becomes the active scene.
    Scene* Load(std::string_view name);
    // The same, over the next frames (see SceneLoadOperation); null for an unknown name.
    std::shared_ptr<SceneLoadOperation> LoadAsync(std::string_view name, bool allowSceneActivation = true);
    // Creates an empty scene (for tests and tools).
    Scene& CreateEmpty(std::string name);
    // Unloads the first loaded scene of this name; false when none is loaded.
    bool Unload(std::string_view name);
    void Unload(Scene& scene);

    Scene* Find(std::string_view name) const;
    bool IsLoaded(std::string_view name) const { return Find(name) != nullptr; }
    size_t LoadedCount() const { return _scenes.size(); }
    Scene& LoadedAt(size_t index) const { return *_scenes[index]; }

    // The scene new nodes go to by default; the persistent scene when nothing is loaded.
    Scene& Active() const;
    void SetActive(Scene& scene);

    Scene& Persistent() const { return *_persistent; }
    // Moves the node's root to the persistent scene so that it survives every unload.
    void DontDestroyOnLoad(Node& node);

private:
    friend class Runtime;
    // Frees unloaded scenes whose nodes are gone (end of frame).
    size_t CollectUnloaded();  // how many unloaded scenes are gone for good
    // Moves the asynchronous loads on (start of frame).
    void AdvanceLoads();
    void DestroyAllNow();

    Runtime& _runtime;
    std::unique_ptr<Scene> _persistent;
    std::vector<std::unique_ptr<Scene>> _scenes;
    std::vector<std::unique_ptr<Scene>> _unloading;
    std::vector<std::shared_ptr<SceneLoadOperation>> _loads;
    Scene* _active = nullptr;
    int _nextHandle = 1;
};

}  // namespace koikoi::engine
