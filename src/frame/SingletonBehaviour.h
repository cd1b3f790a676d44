// Base of the scene-component managers that exist once per run and are made on first use.
//
// Instance() answers the registered component; else the first T in the loaded scenes; else it creates
// a scene object named "(singleton) " + T's full type name with a T on it, which survives every scene
// change. It never answers with nothing (it needs an engine runtime). A T that is created while
// another one is registered destroys its whole scene object; the registered one marks its object to
// survive scene changes and runs Init().
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Runtime.h"
#include "frame/TypeName.h"

namespace koikoi {

template <class T, class Base = engine::Component>
class SingletonBehaviour : public Base {
public:
    static T& Instance() {
        if (T* t = Slot().Get()) return *t;
        engine::Runtime& runtime = engine::Runtime::Current();
        if (T* found = runtime.template FindObjectOfType<T>()) {
            Slot() = found;
            return *found;
        }
        engine::Node& node = runtime.Scenes().Persistent().CreateNode(ObjectName());
        T& created = node.template AddComponent<T>();
        // During a scene build the new component wakes up later; it finds itself registered then.
        Slot() = &created;
        return created;
    }
    // Whether a live instance is registered.
    static bool IsInstance() { return Slot().Get() != nullptr; }
    static std::string ObjectName() { return "(singleton) " + std::string(TypeName<T>()); }

protected:
    void Awake() final {
        T* registered = Slot().Get();
        if (registered && registered != this) {
            this->GetNode().Destroy();
            return;
        }
        Slot() = static_cast<T*>(this);
        this->GetRuntime().Scenes().DontDestroyOnLoad(this->GetNode());
        Init();
    }
    void OnDestroy() final {
        if (Slot().Get() != this) return;  // a duplicate that removed itself
        OnDestroyed();
        Slot().Reset();
    }
    virtual void Init() {}
    virtual void OnDestroyed() {}

private:
    static engine::Ref<T>& Slot() {
        static engine::Ref<T> slot;
        return slot;
    }
};

}  // namespace koikoi
