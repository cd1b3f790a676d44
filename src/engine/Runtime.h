// The engine's runtime: time, input, scenes, the component lifecycle and routines of one run.
//
// The App owns one Runtime and calls Tick once per frame, then Render. Tests create a Runtime of
// their own and tick it with a chosen delta time; nothing here needs a window. Runtime::Current() is
// the most recently created runtime that still exists.
//
// One frame (Tick):
//   clock advance -> asynchronous scene loads -> Start pass -> Update pass -> routines -> tweens -> frame
//   hooks -> LateUpdate
//   -> end-of-frame destruction
// The Start and Update passes see the components that existed when the pass began; components added
// during a pass start on the next frame.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/SystemLanguage.h"
#include "engine/AssetCache.h"
#include "engine/Audio.h"
#include "engine/FrameDigest.h"
#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Texture.h"
#include "engine/Tween.h"

namespace koikoi::engine {

class Component;
class Drawable;
class ScaledCopyCache;
struct RenderContext;

struct FrameTime {
    double time = 0;              // scaled seconds since the start, this frame included
    double unscaledTime = 0;      // real seconds since the start, this frame included
    float deltaTime = 0;          // scaled duration of this frame
    float unscaledDeltaTime = 0;  // real duration of this frame
    float timeScale = 1;          // 0 pauses scaled time
    std::int64_t frameCount = 0;  // number of the frame being run, from 0
};

// SceneUnloaded: an unloaded scene's nodes are gone (end of a frame); what only it used can be released.
enum class AppEvent { Pause, Resume, Quit, LowMemory, SceneUnloaded };

class Runtime {
public:
    Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;
    ~Runtime();

    static Runtime& Current();
    static bool HasCurrent();

    // One frame of updates. `unscaledDelta` is the real duration of the frame in seconds.
    void Tick(double unscaledDelta);
    // Draws every active drawable in order.
    void Render(RenderContext& context);
    // What Render would draw into `context`, fingerprinted (FrameDigest.h): the ambient drawables
    // apart from all others. Draws nothing; `context.digest` is used for the pass.
    FrameDigests Digest(RenderContext& context);
    // From inside a Draw: draws again every drawable that comes before `self` this frame (into
    // whatever target is current), for effects that need the picture behind them, like a blur.
    void RenderBelow(RenderContext& context, const Drawable& self);
    // Calls OnApplicationQuit and the quit listeners, then destroys every scene and empties the
    // asset caches.
    void Shutdown();

    const FrameTime& Time() const { return _time; }
    void SetTimeScale(float scale);
    Input& GetInput() { return _input; }
    const Input& GetInput() const { return _input; }
    SceneManager& Scenes() { return *_scenes; }
    RoutineScheduler& Routines() { return _routines; }
    TweenManager& Tweens() { return _tweens; }
    AudioDevice& Audio() { return _audio; }
    AssetCache& Assets() { return _assets; }
    ScreenInfo& Screen() { return _screen; }
    const ScreenInfo& Screen() const { return _screen; }

    // Application notifications, to every component and to the listeners.
    using AppListener = std::function<void(AppEvent)>;
    int AddAppListener(AppListener listener);
    void RemoveAppListener(int id);
    void NotifyPause(bool paused);
    void NotifyQuit();
    void NotifyLowMemory();
    bool IsPaused() const { return _paused; }

    // Called once per frame after the routine and tween passes.
    using FrameHook = std::function<void(const FrameTime&)>;
    int AddFrameHook(FrameHook hook);
    void RemoveFrameHook(int id);

    // Requests to the host application (the App applies them between frames).
    void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }
    int TargetFrameRate() const { return _targetFrameRate; }
    // How often a real-time App draws when only ambient drawables change (Drawable::SetAmbient).
    void SetAmbientFrameRate(int fps) { _ambientFrameRate = fps; }
    int AmbientFrameRate() const { return _ambientFrameRate; }
    // Ignored once the scale is pinned (a scale given on the command line holds for the run).
    void SetRenderScale(float scale);
    void PinRenderScale() { _renderScalePinned = true; }
    bool IsRenderScalePinned() const { return _renderScalePinned; }
    float RequestedRenderScale() const { return _requestedRenderScale; }
    void SetFullscreen(bool fullscreen) { _requestedFullscreen = fullscreen; }
    bool RequestedFullscreen() const { return _requestedFullscreen; }
    void Quit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }
    // Quits with a failure: the App's run returns `exitCode` (the highest one asked for wins).
    void QuitWithError(int exitCode) {
        _quitRequested = true;
        if (exitCode > _exitCode) _exitCode = exitCode;
    }
    int ExitCode() const { return _exitCode; }

    // The renderer textures are made for (none in tests without a window).
    const Graphics& GetGraphics() const { return _graphics; }
    void SetGraphics(Graphics graphics) { _graphics = std::move(graphics); }
    void InvalidateGraphics();
    // Stretched copies kept for the software renderer (ScaledCopyCache.h).
    const ScaledCopyCache& ScaledCopies() const { return *_scaledCopies; }

    // Every live component in creation order (null entries are destroyed ones).
    const std::vector<Component*>& Components() const { return _components; }

    SystemLanguage Language() const { return _language; }
    void SetLanguage(SystemLanguage language) { _language = language; }
    const std::filesystem::path& DataDir() const { return _dataDir; }
    void SetDataDir(std::filesystem::path dir) { _dataDir = std::move(dir); }
    Color ClearColor() const { return _clearColor; }
    void SetClearColor(Color color) { _clearColor = color; }

    // New root node in the active scene.
    Node& CreateNode(std::string name);

    // The first live component of type T in the loaded scenes (and the persistent scene), in order
    // of creation; inactive ones only when asked for.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* c : _components)
            if (T* t = Match<T>(c, includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        for (Component* c : _components)
            if (T* t = Match<T>(c, includeInactive)) found.push_back(t);
        return found;
    }

    // Deferred destruction (end of frame).
    void Destroy(Node& node);
    void Destroy(Component& component);
    // Runs the pending destructions now (the end of every Tick does this).
    void FlushDestroyed();

    // Lifecycle plumbing used by Node and SceneManager.
    void RegisterComponent(Component& component);
    void OnActiveChanged(Node& node);
    void BeginBuild() { ++_building; }
    void EndBuild();

private:
    template <class T>
    static T* Match(Component* c, bool includeInactive);
    static bool IsLive(const Component& c, bool includeInactive);

    void ActivateComponent(Component& c);
    void DeactivateComponent(Component& c);
    void StartPass();
    void UpdatePass(bool late);
    size_t CollectDrawList(RenderContext& context);
    void DestroyNodeNow(Node& node);
    void DestroyComponentNow(Component& component);
    void RunDestroyCallbacks(Node& node);
    void RunDestroyCallbacks(Component& component);
    void Unregister(Component& component);
    void CompactRegistry();

    FrameTime _time;
    float _timeScale = 1;
    Input _input;
    RoutineScheduler _routines;
    TweenManager _tweens;
    AudioDevice _audio;
    AssetCache _assets{*this};
    ScreenInfo _screen;
    std::unique_ptr<SceneManager> _scenes;
    std::unique_ptr<ScaledCopyCache> _scaledCopies;  // ScaledCopyCache.h; emptied with the renderer

    std::vector<Component*> _components;  // registry in creation order; null after destruction
    bool _registryHasHoles = false;
    std::vector<Ref<Component>> _pendingStart;
    std::vector<Ref<Component>> _pendingStartNext;
    std::vector<Ref<Component>> _pendingActivation;
    int _building = 0;

    struct PendingDestroy {
        Ref<Node> node;
        Ref<Component> component;
    };
    std::vector<PendingDestroy> _destroyQueue;
    std::vector<PendingDestroy> _destroyWork;
    std::vector<Drawable*> _drawList;

    struct Listener {
        int id;
        AppListener fn;
    };
    std::vector<Listener> _appListeners;
    struct Hook {
        int id;
        FrameHook fn;
    };
    std::vector<Hook> _frameHooks;
    int _nextListenerId = 1;
    bool _paused = false;
    bool _quitNotified = false;

    int _targetFrameRate = 60;
    int _ambientFrameRate = 3;
    float _requestedRenderScale = 1;
    bool _renderScalePinned = false;
    bool _requestedFullscreen = false;
    bool _quitRequested = false;
    int _exitCode = 0;
    SystemLanguage _language = SystemLanguage::English;
    std::filesystem::path _dataDir;
    Color _clearColor = Color::Black();
    Graphics _graphics;
    int _renderBelowDepth = 0;
    Runtime* _previousCurrent = nullptr;
};

template <class T>
T* Runtime::Match(Component* c, bool includeInactive) {
    if (!c || !IsLive(*c, includeInactive)) return nullptr;
    return dynamic_cast<T*>(c);
}

}  // namespace koikoi::engine
