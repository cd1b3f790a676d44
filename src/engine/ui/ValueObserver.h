// Per-frame observation of a value: a function runs whenever the watched value has changed.
//
//     ObserveEveryValueChanged(*this, [&] { return slider.Value(); },
//                              [&](float v) { option.SetBgmVolume(v); });
//
// The value is read once per frame (in the Update pass, while the owner's node is active) and
// compared with the last one read; the first reading only sets the start value unless
// `notifyFirst` is given. The observation ends with the owner (or with Dispose()).
#pragma once

#include <functional>
#include <utility>

#include "engine/Component.h"
#include "engine/Object.h"

namespace koikoi::engine {

class ValueObserver : public Component {
public:
    // Ends the observation (at the end of the frame); the callback is not called again.
    void Dispose() {
        _disposed = true;
        Destroy();
    }
    bool IsDisposed() const { return _disposed; }
    // Compares now instead of waiting for the next frame.
    void CheckNow() {
        if (!_disposed) Check();
    }

protected:
    explicit ValueObserver(Component& owner) : _owner(&owner) {}
    void Update() override {
        if (_disposed) return;
        if (!_owner) {
            Dispose();
            return;
        }
        Check();
    }
    virtual void Check() = 0;

private:
    Ref<Component> _owner;
    bool _disposed = false;
};

template <class T>
class ValueObserverOf final : public ValueObserver {
public:
    ValueObserverOf(Component& owner, std::function<T()> get, std::function<void(const T&)> changed,
                    bool notifyFirst)
        : ValueObserver(owner),
          _get(std::move(get)),
          _changed(std::move(changed)),
          _notifyFirst(notifyFirst) {}

protected:
    void Check() override {
        T value = _get();
        if (!_haveValue) {
            _haveValue = true;
            _last = value;
            if (_notifyFirst) _changed(_last);
            return;
        }
        if (value == _last) return;
        _last = std::move(value);
        _changed(_last);
    }

private:
    std::function<T()> _get;
    std::function<void(const T&)> _changed;
    bool _notifyFirst;
    bool _haveValue = false;
    T _last{};
};

template <class Get, class Changed>
ValueObserver& ObserveEveryValueChanged(Component& owner, Get&& get, Changed&& changed,
                                        bool notifyFirst = false) {
    using T = std::decay_t<std::invoke_result_t<Get&>>;
    auto& observer = owner.GetNode().AddComponent<ValueObserverOf<T>>(
        owner, std::function<T()>(std::forward<Get>(get)),
        std::function<void(const T&)>(std::forward<Changed>(changed)), notifyFirst);
    // Read the start value now, so that a change made before the first frame is reported.
    observer.CheckNow();
    return observer;
}

}  // namespace koikoi::engine
