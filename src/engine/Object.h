// Base of nodes and components: an identity that weak references can watch.
//
// A Ref<T> is a non-owning pointer that turns null once the object has really been destroyed (at the
// end of the frame in which Destroy was asked for). Tweens, routines and timers hold Refs so that they
// never touch an object that is gone.
#pragma once

#include <memory>

namespace koikoi::engine {

class Object {
public:
    Object() : _alive(std::make_shared<char>(0)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

protected:
    // Makes every Ref to this object null right away (just before the memory goes).
    void ReleaseRefs() { _alive.reset(); }

private:
    template <class T>
    friend class Ref;
    std::shared_ptr<char> _alive;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* object) : _object(object) {  // NOLINT: implicit by design, like a pointer
        if (object) _alive = static_cast<const Object*>(object)->_alive;
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

    // The object, or null when it has been destroyed (or the Ref was empty).
    T* Get() const { return _alive.expired() ? nullptr : _object; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // True for a Ref that once pointed at an object that is now gone.
    bool Expired() const { return _object != nullptr && _alive.expired(); }
    void Reset() {
        _object = nullptr;
        _alive.reset();
    }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }

private:
    T* _object = nullptr;
    std::weak_ptr<char> _alive;
};

}  // namespace koikoi::engine
