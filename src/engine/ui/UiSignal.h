// A list of listeners that a widget calls when something happens (a value changed, a page settled).
//
//     slider.onValueChanged.AddListener([](float v) { ... });
//
// Listeners run in the order they were added. A listener may add or remove listeners (itself
// included) while the signal runs: removals take effect at once for the listeners not yet called
// and the entries are dropped when the call is over; listeners added during a call are first
// called by the next one. Calling allocates nothing.
#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace koikoi::engine {

template <class... Args>
class UiSignal {
public:
    using Listener = std::function<void(Args...)>;

    int AddListener(Listener listener) {
        const int id = _nextId++;
        _listeners.push_back({id, std::move(listener), false});
        return id;
    }
    void RemoveListener(int id) {
        for (Entry& e : _listeners)
            if (e.id == id) e.removed = true;
        Compact();
    }
    void RemoveAllListeners() {
        for (Entry& e : _listeners) e.removed = true;
        Compact();
    }
    size_t ListenerCount() const {
        return static_cast<size_t>(
            std::count_if(_listeners.begin(), _listeners.end(), [](const Entry& e) { return !e.removed; }));
    }

    void Invoke(Args... args) {
        ++_depth;
        // By index: the vector may grow while a listener runs (new entries wait for the next call).
        const size_t count = _listeners.size();
        for (size_t i = 0; i < count && i < _listeners.size(); ++i) {
            if (_listeners[i].removed) continue;
            // The entry stays in place until the call is over, so its function may run to its end.
            _listeners[i].fn(args...);
        }
        --_depth;
        Compact();
    }

private:
    struct Entry {
        int id;
        Listener fn;
        bool removed;
    };
    void Compact() {
        if (_depth == 0) std::erase_if(_listeners, [](const Entry& e) { return e.removed; });
    }

    std::vector<Entry> _listeners;
    int _nextId = 1;
    int _depth = 0;
};

}  // namespace koikoi::engine
