// A list of listeners that a widget calls when something happens (a value changed, a page settled).
//
//     slider.onValueChanged.AddListener([](float v) { ... });
//
// Listeners run in the order they were added. A listener may add or remove listeners, or destroy
// the widget, while it runs: the call goes over a copy.
#pragma once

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
        _listeners.push_back({id, std::move(listener)});
        return id;
    }
    void RemoveListener(int id) {
        std::erase_if(_listeners, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { _listeners.clear(); }
    size_t ListenerCount() const { return _listeners.size(); }

    void Invoke(Args... args) const {
        if (_listeners.empty()) return;
        if (_listeners.size() == 1) {
            // The common case without a copy; the function object is copied so that it may
            // remove itself.
            const Listener fn = _listeners.front().fn;
            fn(args...);
            return;
        }
        const auto copy = _listeners;
        for (const Entry& e : copy) e.fn(args...);
    }

private:
    struct Entry {
        int id;
        Listener fn;
    };
    std::vector<Entry> _listeners;
    int _nextId = 1;
};

}  // namespace koikoi::engine
