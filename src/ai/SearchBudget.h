// How long the search may think: a fixed number of sampled worlds (which makes a decision
// reproducible from its seed) and a wall-clock limit that stops it early on a slow machine.
#pragma once

#include <chrono>

namespace koikoi::ai {

struct SearchBudget {
    int worlds = 1500;       // sampled worlds; every option is played out once in each
    double maxMs = 100.0;    // 0: no time limit (fully reproducible)

    class Clock {
    public:
        explicit Clock(double maxMs) : _maxMs(maxMs), _start(std::chrono::steady_clock::now()) {}
        bool Expired() const {
            return _maxMs > 0 &&
                   std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - _start).count() >= _maxMs;
        }

    private:
        double _maxMs;
        std::chrono::steady_clock::time_point _start;
    };
};

}  // namespace koikoi::ai
