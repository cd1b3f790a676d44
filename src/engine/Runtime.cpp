/*
 * Drives the frames of the component world and keeps the order in which lifecycle callbacks run.
 * Tick goes through starts, updates, routines, tweens, hooks and late updates, then destroys what
 * was asked to go and tidies the registry. RegisterComponent fills the _components list that the
 * update passes, the notifications and the draw list walk. Destroy only marks and queues;
 * FlushDestroyed runs the callbacks and frees the memory. Render and Digest build the same sorted
 * draw list, one to draw it and the other to fingerprint it.
 */
#include "engine/Runtime.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/Log.h"
#include "engine/Component.h"
#include "engine/Drawable.h"
#include "engine/RenderContext.h"
#include "engine/ScaledCopyCache.h"

namespace koikoi::engine {

namespace {

Runtime* g_current = nullptr;

// Lifecycle callbacks run guarded: a throwing component is logged and the frame goes on.
template <class F>
void Guarded(const Component& c, const char* what, F&& f) {
    // The log message reads the component's node after the callback has thrown, so the component
    // must outlive the call. Destroy is deferred, which keeps that true when a callback destroys
    // its own component.
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error(std::string(what) + " of " + c.GetNode().Path() + " failed: " + e.what());
    } catch (...) {
        Log::Error(std::string(what) + " of " + c.GetNode().Path() + " failed");
    }
}

constexpr int kMaxDestroyRounds = 64;

}  // namespace

Runtime::Runtime()
    : _scenes(std::make_unique<SceneManager>(*this)), _scaledCopies(std::make_unique<ScaledCopyCache>()) {
    // Runtimes may nest: the destructor makes the earlier one current again.
    _previousCurrent = g_current;
    g_current = this;
    _components.reserve(256);
    _pendingStart.reserve(64);
    _pendingStartNext.reserve(64);
    _destroyQueue.reserve(32);
    _destroyWork.reserve(32);
    _drawList.reserve(64);
}

Runtime::~Runtime() {
    _tweens.KillAll();
    _scenes->DestroyAllNow();
    // Destroying components stops the routines they own; this also ends those started without an
    // owner.
    _routines.StopAll();
    _scenes.reset();
    _assets.CacheClear();
    _audio.Close();
    if (g_current == this) g_current = _previousCurrent;
}

Runtime& Runtime::Current() {
    if (!g_current) throw std::logic_error("no engine runtime exists");
    return *g_current;
}

bool Runtime::HasCurrent() {
    return g_current != nullptr;
}

void Runtime::SetTimeScale(float scale) {
    // A negative scale becomes 0, which pauses scaled time; NaN or infinity becomes 1.
    _timeScale = std::isfinite(scale) ? std::max(scale, 0.0f) : 1.0f;
    _time.timeScale = _timeScale;
}

void Runtime::SetRenderScale(float scale) {
    if (_renderScalePinned) return;
    _requestedRenderScale = std::isfinite(scale) ? std::clamp(scale, 0.25f, 1.0f) : 1.0f;
}

void Runtime::Tick(double unscaledDelta) {
    // A negative or non-finite step counts as no time, so neither clock runs backwards or turns
    // into NaN.
    if (!std::isfinite(unscaledDelta) || unscaledDelta < 0) unscaledDelta = 0;
    _time.timeScale = _timeScale;
    _time.unscaledDeltaTime = static_cast<float>(unscaledDelta);
    // With a time scale of 0.5, a step of 0.1 s gives a deltaTime of 0.05 while unscaledTime still
    // grows by 0.1.
    _time.deltaTime = static_cast<float>(unscaledDelta * _timeScale);
    _time.unscaledTime += unscaledDelta;
    _time.time += unscaledDelta * _timeScale;
    _routines.SetClock(_time.frameCount, _time.time, _time.unscaledTime);

    _scenes->AdvanceLoads();
    // Starts come before updates, so a component started here gets its first Update in the same
    // frame.
    StartPass();
    UpdatePass(false);
    _routines.Step();
    _tweens.Update(_time.deltaTime, _time.unscaledDeltaTime);
    for (size_t i = 0; i < _frameHooks.size(); ++i) _frameHooks[i].fn(_time);
    UpdatePass(true);
    FlushDestroyed();
    const bool unloaded = _scenes->CollectUnloaded() > 0;
    CompactRegistry();
    // Raised only after the passes, so all of them see the same frame number as the routine clock.
    ++_time.frameCount;
    if (unloaded) {
        // Listeners are called from a copy, so one may add or remove listeners meanwhile. They
        // hear of the unload after the registry has been tidied.
        const auto listeners = _appListeners;
        for (const auto& l : listeners) l.fn(AppEvent::SceneUnloaded);
    }
}

void Runtime::StartPass() {
    for (size_t i = 0; i < _pendingStart.size(); ++i) {  // grows when a Start creates components
        Component* c = _pendingStart[i].Get();
        if (!c || c->_started || c->_destroyed) continue;
        if (!c->_awoken || !c->IsActiveAndEnabled()) {
            // Not awake or not active yet: it stays queued and is tried again next frame, so Start
            // waits for the first frame in which the component is active.
            _pendingStartNext.push_back(_pendingStart[i]);
            continue;
        }
        // Set before the call, so a Start that throws is not tried again.
        c->_started = true;
        Guarded(*c, "Start", [c] { c->Start(); });
    }
    _pendingStart.clear();
    std::swap(_pendingStart, _pendingStartNext);
}

void Runtime::UpdatePass(bool late) {
    // The count is taken once and slots are read by index, because an Update may register
    // components and make the vector reallocate. Newcomers wait until a later pass.
    const size_t count = _components.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = _components[i];
        if (!c || !c->_started || c->_destroyed || !c->IsActiveAndEnabled()) continue;
        if (late) {
            Guarded(*c, "LateUpdate", [c] { c->LateUpdate(); });
        } else {
            Guarded(*c, "Update", [c] { c->Update(); });
        }
    }
}

size_t Runtime::CollectDrawList(RenderContext& context) {
    _drawList.clear();
    for (Component* c : _components) {
        if (!c || c->_destroyed || !c->_awoken || !c->IsActiveAndEnabled()) continue;
        if (Drawable* d = c->AsDrawable()) _drawList.push_back(d);
    }
    // std::sort does not keep equal elements in order, so the registry slot settles ties: at the
    // same layer and order, the component registered earlier is drawn first.
    std::sort(_drawList.begin(), _drawList.end(), [](Drawable* a, Drawable* b) {
        if (a->Layer() != b->Layer()) return a->Layer() < b->Layer();
        if (a->Order() != b->Order()) return a->Order() < b->Order();
        return static_cast<Component*>(a)->_registryIndex < static_cast<Component*>(b)->_registryIndex;
    });
    context.runtime = this;
    // What the last opaque cover hides is not drawn at all.
    for (size_t i = _drawList.size(); i-- > 0;)
        if (_drawList[i]->CoversBelow(context)) return i;
    return 0;
}

void Runtime::InvalidateGraphics() {
    _scaledCopies->Clear();
    _graphics.Invalidate();
}

void Runtime::Render(RenderContext& context) {
    // A pass that only fingerprints leaves the kept copies and their frame count alone.
    if (context.renderer && !context.digest) {
        _scaledCopies->BeginFrame(context.renderer);
        context.scaledCopies = _scaledCopies.get();
    }
    for (size_t i = CollectDrawList(context); i < _drawList.size(); ++i) {
        Drawable* d = _drawList[i];
        Guarded(*d, "Draw", [&] { d->Draw(context); });
    }
}

FrameDigests Runtime::Digest(RenderContext& context) {
    FrameDigest main, ambient;
    const size_t first = CollectDrawList(context);
    for (size_t i = first; i < _drawList.size(); ++i) {
        Drawable* d = _drawList[i];
        // Ambient drawables have a digest of their own, so that RedrawPolicy can hold their
        // changes back without delaying others.
        FrameDigest& digest = d->Ambient() ? ambient : main;
        digest.AddValue(i - first);  // where it comes among what is drawn (what a cover hides is not)
        context.digest = &digest;
        Guarded(*d, "Draw", [&] { d->Draw(context); });
    }
    // Cleared so that the same context can be used for real drawing afterwards.
    context.digest = nullptr;
    return {main.Value(), ambient.Value()};
}

void Runtime::RenderBelow(RenderContext& context, const Drawable& self) {
    // Five nested calls draw; a sixth returns at once. Guarded catches what Draw throws, so the
    // depth always comes down again.
    if (_renderBelowDepth > 4) return;  // effects inside effects: stop somewhere
    ++_renderBelowDepth;
    // Walks the list left by the latest CollectDrawList, from its very start, and so belongs
    // inside a Draw called by Render or Digest.
    for (Drawable* d : _drawList) {
        if (d == &self) break;
        Guarded(*d, "Draw", [&] { d->Draw(context); });
    }
    --_renderBelowDepth;
}

void Runtime::Shutdown() {
    // Components hear of the quit while they still exist. NotifyQuit acts once, so an earlier call
    // is not repeated here.
    NotifyQuit();
    _tweens.KillAll();
    _scenes->DestroyAllNow();
    _assets.CacheClear();
    _scaledCopies->Clear();
}

int Runtime::AddAppListener(AppListener listener) {
    _appListeners.push_back({_nextListenerId, std::move(listener)});
    // Frame hooks draw their ids from the same counter, so no id names both a listener and a hook.
    return _nextListenerId++;
}

void Runtime::RemoveAppListener(int id) {
    std::erase_if(_appListeners, [id](const Listener& l) { return l.id == id; });
}

void Runtime::NotifyPause(bool paused) {
    // Repeating the present state tells nobody, so callbacks see only real changes.
    if (_paused == paused) return;
    _paused = paused;
    const size_t count = _components.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = _components[i];
        // Disabled and inactive components are told too, as long as their Awake has run.
        if (c && c->_awoken && !c->_destroyed)
            Guarded(*c, "OnApplicationPause", [c, paused] { c->OnApplicationPause(paused); });
    }
    const auto listeners = _appListeners;
    for (const auto& l : listeners) l.fn(paused ? AppEvent::Pause : AppEvent::Resume);
}

void Runtime::NotifyQuit() {
    if (_quitNotified) return;
    _quitNotified = true;
    const size_t count = _components.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = _components[i];
        if (c && c->_awoken && !c->_destroyed)
            Guarded(*c, "OnApplicationQuit", [c] { c->OnApplicationQuit(); });
    }
    const auto listeners = _appListeners;
    for (const auto& l : listeners) l.fn(AppEvent::Quit);
}

void Runtime::NotifyLowMemory() {
    const auto listeners = _appListeners;
    for (const auto& l : listeners) l.fn(AppEvent::LowMemory);
}

int Runtime::AddFrameHook(FrameHook hook) {
    _frameHooks.push_back({_nextListenerId, std::move(hook)});
    return _nextListenerId++;
}

void Runtime::RemoveFrameHook(int id) {
    std::erase_if(_frameHooks, [id](const Hook& h) { return h.id == id; });
}

Node& Runtime::CreateNode(std::string name) {
    return _scenes->Active().CreateNode(std::move(name));
}

bool Runtime::IsLive(const Component& c, bool includeInactive) {
    // An object asked to be destroyed stops counting as live at once, although its memory stays
    // until FlushDestroyed.
    if (c._destroying || c._destroyed || !c._node || c._node->IsDestroying()) return false;
    return includeInactive || c._node->ActiveInHierarchy();
}

// --- lifecycle ---

void Runtime::RegisterComponent(Component& c) {
    c._registryIndex = _components.size();
    _components.push_back(&c);
    _pendingStart.push_back(&c);
    // Destroy has already walked this node, so a latecomer is marked here and goes with it.
    if (c._node->IsDestroying()) c._destroying = true;
    // During a build, Awake and OnEnable wait until the outermost EndBuild, when the components to
    // come are in place.
    if (_building > 0) {
        c._activationDeferred = true;
        _pendingActivation.push_back(&c);
    } else {
        ActivateComponent(c);
    }
}

void Runtime::EndBuild() {
    if (--_building > 0) return;
    for (size_t i = 0; i < _pendingActivation.size(); ++i) {
        if (Component* c = _pendingActivation[i].Get()) {
            // ActivateComponent returns early while this flag is set, so it is cleared first.
            c->_activationDeferred = false;
            ActivateComponent(*c);
        }
    }
    _pendingActivation.clear();
}

void Runtime::ActivateComponent(Component& c) {
    if (c._destroyed || c._activationDeferred || !c._node->ActiveInHierarchy()) return;
    if (!c._awoken) {
        c._awoken = true;
        Guarded(c, "Awake", [&c] { c.Awake(); });
    }
    // Checked anew because Awake may have disabled or deactivated the component, or a nested
    // activation may have called OnEnable already.
    if (c._enabled && !c._enableCalled && !c._destroyed && c._node->ActiveInHierarchy()) {
        c._enableCalled = true;
        Guarded(c, "OnEnable", [&c] { c.OnEnable(); });
    }
}

void Runtime::DeactivateComponent(Component& c) {
    // OnDisable runs only to match an earlier OnEnable, and once for each.
    if (!c._enableCalled) return;
    c._enableCalled = false;
    Guarded(c, "OnDisable", [&c] { c.OnDisable(); });
}

void Runtime::OnActiveChanged(Node& node) {
    // Only this node's own components are handled, not its children's. The active state is read
    // again for each one, since a callback may change it.
    for (size_t i = 0; i < node._components.size(); ++i) {
        Component& c = *node._components[i];
        if (c._destroyed || c._activationDeferred) continue;
        if (node.ActiveInHierarchy()) {
            if (c._enabled) {
                ActivateComponent(c);
            } else {
                if (!c._awoken) ActivateComponent(c);  // Awake runs for disabled components too
                DeactivateComponent(c);
            }
        } else {
            DeactivateComponent(c);
            // Called whether or not OnEnable ever ran, because a disabled component can own
            // routines too.
            _routines.StopAllOf(&c);
        }
    }
}

// --- destruction ---

void Runtime::Destroy(Node& node) {
    if (node._destroying) return;
    struct Marker {
        static void Mark(Node& n) {
            n._destroying = true;
            for (auto& c : n._components) c->_destroying = true;
            for (auto& child : n._children) Mark(*child);
        }
    };
    // The whole subtree is marked at once but only its root is queued, so a later Destroy of a
    // child does nothing.
    Marker::Mark(node);
    _destroyQueue.push_back({&node, {}});
}

void Runtime::Destroy(Component& component) {
    if (component._destroying) return;
    component._destroying = true;
    _destroyQueue.push_back({{}, &component});
}

void Runtime::FlushDestroyed() {
    for (int round = 0; round < kMaxDestroyRounds && !_destroyQueue.empty(); ++round) {
        // The swap leaves an empty queue for what the callbacks ask to destroy; the next round
        // takes that. After 64 rounds the rest waits for a later flush.
        std::swap(_destroyWork, _destroyQueue);
        for (auto& item : _destroyWork) {
            // The queue holds Refs, so an item whose object is already gone is skipped.
            if (Node* n = item.node.Get()) {
                DestroyNodeNow(*n);
            } else if (Component* c = item.component.Get()) {
                DestroyComponentNow(*c);
            }
        }
        _destroyWork.clear();
    }
    if (!_destroyQueue.empty())
        Log::Warning("Destruction keeps requesting more destruction; continuing next frame");
}

void Runtime::RunDestroyCallbacks(Component& c) {
    if (c._destroyed) return;
    // Set first, so that a nested call cannot run the callbacks twice and ActivateComponent
    // refuses the component from now on.
    c._destroyed = true;
    DeactivateComponent(c);
    if (c._awoken) Guarded(c, "OnDestroy", [&c] { c.OnDestroy(); });
    // Comes after OnDestroy to catch a routine started there as well.
    _routines.StopAllOf(&c);
}

void Runtime::RunDestroyCallbacks(Node& node) {
    // A node's components go before its children's. Indexes are used because a callback may add to
    // either list.
    for (size_t i = 0; i < node._components.size(); ++i) RunDestroyCallbacks(*node._components[i]);
    for (size_t i = 0; i < node._children.size(); ++i) RunDestroyCallbacks(*node._children[i]);
}

void Runtime::Unregister(Component& c) {
    if (c._registryIndex < _components.size() && _components[c._registryIndex] == &c) {
        // A hole keeps the other slots valid: removing B from A, B, C leaves C at 2 until
        // CompactRegistry moves it to 1.
        _components[c._registryIndex] = nullptr;
        _registryHasHoles = true;
    }
}

void Runtime::DestroyNodeNow(Node& node) {
    // Callbacks run over the whole subtree before any Ref in it turns null, so an OnDestroy can
    // still reach its relatives.
    RunDestroyCallbacks(node);
    struct Releaser {
        static void Release(Runtime& rt, Node& n) {
            for (auto& c : n._components) {
                rt.Unregister(*c);
                c->ReleaseRefs();
            }
            for (auto& child : n._children) Release(rt, *child);
            n.ReleaseRefs();
        }
    };
    Releaser::Release(*this, node);
    // Ownership is taken out of the owner first, then the subtree is freed; `node` must not be
    // used after that.
    std::unique_ptr<Node> owned = node.TakeFromOwner();
    owned.reset();
}

void Runtime::DestroyComponentNow(Component& c) {
    RunDestroyCallbacks(c);
    Unregister(c);
    c.ReleaseRefs();
    auto& list = c._node->_components;
    // This frees the component, so its node's list was looked up beforehand.
    std::erase_if(list, [&c](const auto& p) { return p.get() == &c; });
}

void Runtime::CompactRegistry() {
    if (!_registryHasHoles) return;
    // Erasing keeps the remaining order, on which the tie-break of the draw list rests.
    std::erase(_components, nullptr);
    for (size_t i = 0; i < _components.size(); ++i) _components[i]->_registryIndex = i;
    _registryHasHoles = false;
}

}  // namespace koikoi::engine
