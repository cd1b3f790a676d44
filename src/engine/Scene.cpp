/*
 * Keeps the scenes of a run, from a registered builder function to the destruction of their last
 * node. Loading by name creates an empty scene and lets its builder fill it, at once or through an
 * operation that AdvanceLoads carries forward over several calls. Unloading only queues the roots
 * with the Runtime and sets the scene aside; CollectUnloaded frees it once its root list is empty.
 * A separate persistent scene takes in node trees that must outlive the others.
 */
#include "engine/Scene.h"

#include <algorithm>
#include <map>

#include "core/Log.h"
#include "engine/Runtime.h"

namespace koikoi::engine {

namespace {
// Built on first use, so registration works even from another file's static initialisers. The
// transparent std::less<> lets find take a string_view without building a string.
std::map<std::string, SceneBuilder, std::less<>>& Builders() {
    static std::map<std::string, SceneBuilder, std::less<>> builders;
    return builders;
}
}  // namespace

Scene::Scene(Runtime& runtime, std::string name, int handle)
    : _runtime(runtime), _name(std::move(name)), _handle(handle) {}

Scene::~Scene() = default;

Node& Scene::CreateNode(std::string name) {
    auto node = std::make_unique<Node>(Node::Key{}, *this, nullptr, std::move(name));
    Node& result = *node;
    _roots.push_back(std::move(node));
    return result;
}

// Resolves one segment per level: "Table/Deck/Card" picks a root named "Table" and asks it for
// "Deck/Card". Roots may share a name, so a failed search goes on to the next match.
Node* Scene::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (const auto& root : _roots) {
        if (root->Name() != first || root->IsDestroying()) continue;
        if (slash == std::string_view::npos) return root.get();
        if (Node* found = root->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

void SceneManager::Register(std::string name, SceneBuilder builder) {
    Builders()[std::move(name)] = std::move(builder);
}

bool SceneManager::IsRegistered(std::string_view name) {
    return Builders().find(name) != Builders().end();
}

std::vector<std::string> SceneManager::RegisteredNames() {
    std::vector<std::string> names;
    for (const auto& [name, builder] : Builders()) names.push_back(name);
    return names;
}

// The persistent scene stays out of _scenes, so Find and Unload never reach it.
SceneManager::SceneManager(Runtime& runtime)
    : _runtime(runtime), _persistent(std::make_unique<Scene>(runtime, "DontDestroyOnLoad", 0)) {}

SceneManager::~SceneManager() = default;

Scene& SceneManager::CreateEmpty(std::string name) {
    _scenes.push_back(std::make_unique<Scene>(_runtime, std::move(name), _nextHandle++));
    Scene& scene = *_scenes.back();
    if (!_active) _active = &scene;
    return scene;
}

// Adds to the scenes already loaded, and becomes active only if none was. Null means an
// unregistered name; a builder that throws a std::exception still yields the scene, with whatever
// it had built.
Scene* SceneManager::Load(std::string_view name) {
    const auto it = Builders().find(name);
    if (it == Builders().end()) {
        Log::Error("Scene '" + std::string(name) + "' is not registered");
        return nullptr;
    }
    const SceneBuilder builder = it->second;  // a builder may register scenes itself
    Scene& scene = CreateEmpty(std::string(name));
    _runtime.BeginBuild();
    try {
        builder(scene);
    } catch (const std::exception& e) {
        Log::Error("Scene '" + std::string(name) + "' failed to build: " + e.what());
    }
    // Also reached after a caught exception, keeping the Runtime's build count balanced.
    _runtime.EndBuild();
    return &scene;
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadAsync(std::string_view name,
                                                            bool allowSceneActivation) {
    if (!IsRegistered(name)) {
        Log::Error("Scene '" + std::string(name) + "' is not registered");
        return nullptr;
    }
    auto op = std::make_shared<SceneLoadOperation>();
    op->name = std::string(name);
    op->allowSceneActivation = allowSceneActivation;
    _loads.push_back(op);
    return op;
}

void SceneManager::AdvanceLoads() {
    if (_loads.empty()) return;
    const auto loads = _loads;  // a builder may start further loads
    for (const auto& op : loads) {
        // Reaching 0.9 and building take separate calls; without allowSceneActivation the
        // operation waits at 0.9.
        if (op->progress < 0.9f) {
            op->progress = 0.9f;
        } else if (op->allowSceneActivation) {
            op->scene = Load(op->name);
            op->progress = 1;
            op->isDone = true;
        }
    }
    std::erase_if(_loads, [](const auto& op) { return op->isDone; });
}

void SceneManager::Unload(Scene& scene) {
    const auto it =
        std::find_if(_scenes.begin(), _scenes.end(), [&](const auto& s) { return s.get() == &scene; });
    // Scenes already unloading, and the persistent one, end here.
    if (it == _scenes.end()) return;
    scene._loaded = false;
    for (auto& root : scene._roots) _runtime.Destroy(*root);
    // Only the owning pointer moves, so `scene` stays valid below and its nodes keep their scene
    // until they are destroyed.
    _unloading.push_back(std::move(*it));
    _scenes.erase(it);
    if (_active == &scene) _active = _scenes.empty() ? nullptr : _scenes.front().get();
}

bool SceneManager::Unload(std::string_view name) {
    Scene* scene = Find(name);
    if (!scene) return false;
    Unload(*scene);
    return true;
}

Scene* SceneManager::Find(std::string_view name) const {
    for (const auto& s : _scenes)
        if (s->Name() == name) return s.get();
    return nullptr;
}

Scene& SceneManager::Active() const {
    return _active ? *_active : *_persistent;
}

void SceneManager::SetActive(Scene& scene) {
    if (scene.IsLoaded() && &scene != _persistent.get()) _active = &scene;
}

// Moves the whole tree that holds the node, ancestors and siblings included.
void SceneManager::DontDestroyOnLoad(Node& node) {
    Node* root = &node;
    while (root->Parent()) root = root->Parent();
    if (&root->GetScene() == _persistent.get()) return;
    std::unique_ptr<Node> owned = root->TakeFromOwner();
    root->SetSceneRecursive(*_persistent);
    _persistent->_roots.push_back(std::move(owned));
}

size_t SceneManager::CollectUnloaded() {
    for (auto& scene : _unloading) {
        // Nodes created in an unloaded scene after the unload began are destroyed as well.
        for (auto& root : scene->_roots)
            if (!root->IsDestroying()) _runtime.Destroy(*root);
    }
    return std::erase_if(_unloading, [](const auto& s) { return s->_roots.empty(); });
}

void SceneManager::DestroyAllNow() {
    while (!_scenes.empty()) Unload(*_scenes.back());
    for (auto& root : _persistent->_roots) _runtime.Destroy(*root);
    // Must come before the clear, so that queued nodes are destroyed while their scenes still
    // exist.
    _runtime.FlushDestroyed();
    _unloading.clear();
}

}  // namespace koikoi::engine
