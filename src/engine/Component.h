// Behaviour attached to a Node, with the engine's lifecycle:
//
//   Awake            once, when the component exists on an active node (a scene's components are all
//                    created before any Awake runs)
//   OnEnable         after Awake, and whenever the component or its node becomes active again
//   Start            once, before its first Update (on the next frame's start pass)
//   Update           every frame, while active and enabled
//   LateUpdate       every frame after all Updates, routines and tweens
//   OnDisable        when it or its node becomes inactive, and before OnDestroy
//   OnDestroy        once, when it is destroyed (only if Awake ran)
//   OnApplicationPause(paused), OnApplicationQuit   application notifications to every component
//
// Components are constructed with AddComponent; the constructor may take settings but must not use
// the node (use Awake). Routines and delayed calls started by a component end with it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace koikoi::engine {

class Drawable;
class Runtime;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    Node& GetNode() const { return *_node; }
    Runtime& GetRuntime() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return _enabled && _node && _node->ActiveInHierarchy(); }

    template <class T>
    T* GetComponent() const {
        return _node->GetComponent<T>();
    }

    // Destroys this component (not its node) at the end of the frame.
    void Destroy();
    bool IsDestroying() const { return _destroying; }

    // Starts a routine owned by this component. Refused, with a warning, while the node is inactive.
    RoutineHandle StartRoutine(Routine routine, std::string name = {});
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    // Calls `action` once after `seconds` (scaled time unless `unscaled`), unless this component is
    // destroyed or deactivated first.
    RoutineHandle DelayedCall(double seconds, std::function<void()> action, bool unscaled = false);

    // Non-null for components that draw; see Drawable.
    virtual Drawable* AsDrawable() { return nullptr; }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class Node;
    friend class Runtime;

    Node* _node = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enableCalled = false;  // OnEnable ran and OnDisable has not yet
    bool _destroying = false;
    bool _destroyed = false;
    bool _activationDeferred = false;  // created during a scene build; Awake waits for its end
    size_t _registryIndex = 0;
};

}  // namespace koikoi::engine
