// Start-up timing and the log file of the game.
#pragma once

#include <chrono>
#include <filesystem>

namespace koikoi::engine {
class Runtime;
}

namespace koikoi::app {

// Appends the log to "koikoi.log" in the data directory (a log above 1 MB is kept once as
// "koikoi.log.1" and started afresh).
void OpenLogFile(const std::filesystem::path& dataDir);

// Logs how long after launch the title was first drawn: covered by the transition mask, and open.
class LaunchReport {
public:
    using Clock = std::chrono::steady_clock;
    static Clock::time_point Now() { return Clock::now(); }

    LaunchReport(engine::Runtime& runtime, Clock::time_point launch);
    ~LaunchReport();
    LaunchReport(const LaunchReport&) = delete;
    LaunchReport& operator=(const LaunchReport&) = delete;

private:
    engine::Runtime& _runtime;
    Clock::time_point _launch;
    int _hook = 0;
    bool _loaded = false;
    bool _shown = false;
};

}  // namespace koikoi::app
