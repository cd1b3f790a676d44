// Base of the plain-object managers that exist once per run and are reached through Instance().
#pragma once

#include <memory>

namespace koikoi {

template <class T>
class Singleton {
public:
    static T& Instance() { return *Slot(); }
    // Replaces the instance with a freshly constructed one (tests, and a restart of a subsystem).
    static void ResetInstance() { Slot() = std::make_unique<T>(); }

protected:
    Singleton() = default;
    ~Singleton() = default;

private:
    static std::unique_ptr<T>& Slot() {
        static std::unique_ptr<T> slot = std::make_unique<T>();
        return slot;
    }
};

}  // namespace koikoi
