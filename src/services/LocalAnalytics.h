// The analytics service of the desktop: events are appended as JSON lines to a log file in the data
// directory, and never leave the machine. One line per event:
//     {"time":"2026-12-23T02:00:15Z","event":"app_open","session":1797991215}
// "session" names the session by the time (seconds since 1970, UTC) of its first event: a new session
// starts with the first event of a run and after the session timeout without events.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>

#include "services/IAnalyticsService.h"

namespace koikoi {

class LocalAnalytics : public IAnalyticsService {
public:
    static constexpr std::string_view kFileName = "analytics.jsonl";
    // Seconds since 1970-01-01 00:00:00 UTC.
    using Clock = std::function<std::int64_t()>;

    explicit LocalAnalytics(std::filesystem::path logFile, Clock clock = SystemClock);

    // Available when the log file can be opened for appending (creating it owner-only).
    void CheckAndFixDependencies(DependencyCallback done) override;
    void SetAnalyticsCollectionEnabled(bool enabled) override { _enabled = enabled; }
    void SetSessionTimeoutDuration(int seconds) override { _sessionTimeout = seconds; }
    // Appends the event while collection is enabled; a write failure is logged and the event dropped.
    void LogEvent(std::string_view name) override;

    const std::filesystem::path& File() const { return _file; }
    static std::int64_t SystemClock();

private:
    bool CanAppend() const;
    std::int64_t SessionAt(std::int64_t now);

    std::filesystem::path _file;
    Clock _clock;
    bool _enabled = false;
    int _sessionTimeout = 30 * 60;
    bool _inSession = false;
    std::int64_t _session = 0;
    std::int64_t _lastEvent = 0;
};

}  // namespace koikoi
