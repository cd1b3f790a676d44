// Base of the scene-component managers that one scene provides (the resident scene): the first
// component of type T that is created registers itself; a second one is neither registered nor
// destroyed. Instance() answers the registered component, else the first T in the loaded scenes,
// else null.
#pragma once

#include "engine/Component.h"
#include "engine/Runtime.h"

namespace koikoi {

template <class T, class Base = engine::Component>
class OnlyOneBehavior : public Base {
public:
    static T* Instance() {
        if (T* t = Slot().Get()) return t;
        if (!engine::Runtime::HasCurrent()) return nullptr;
        T* found = engine::Runtime::Current().template FindObjectOfType<T>();
        Slot() = found;
        return found;
    }
    static bool IsInstance() { return Slot().Get() != nullptr; }

protected:
    void Awake() final {
        if (!Slot().Get()) Slot() = static_cast<T*>(this);
        OnAwake();
    }
    void OnDestroy() final {
        OnDestroyed();
        if (Slot().Get() == this) Slot().Reset();
    }
    // What the manager does when it is created and destroyed.
    virtual void OnAwake() {}
    virtual void OnDestroyed() {}

private:
    static engine::Ref<T>& Slot() {
        static engine::Ref<T> slot;
        return slot;
    }
};

}  // namespace koikoi
