/*
 * Appends analytics events as JSON lines to a local log file and gives the printable names of the
 * dependency states. The dependency check makes the same open that a write makes, so it answers
 * from a real attempt and creates the log if it is absent. Collection starts disabled, so events
 * are dropped until SetAnalyticsCollectionEnabled(true) is called. The log is opened and closed
 * again for each event; between events only the settings and the session times stay in memory.
 */
#include "services/LocalAnalytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <nlohmann/json.hpp>

#include "core/Log.h"
#include "core/OwnerOnlyFiles.h"

namespace koikoi {

namespace {

// The file descriptor of the log opened for appending, created owner-only (its directories too);
// -1 and what went wrong on failure. A symbolic link in its place is refused, never followed.
int OpenForAppend(const std::filesystem::path& file, std::string& error) {
    if (file.has_parent_path()) {
        if (auto problem = CreateOwnerOnlyDirectories(file.parent_path())) {
            error = *problem;
            return -1;
        }
    }
    // O_NOFOLLOW makes open fail with ELOOP when the last path component is a symbolic link. The
    // mode 0600 takes effect only when this call creates the file; an existing log keeps its
    // permissions.
    const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) error = errno == ELOOP ? "it is a symbolic link, which is not followed" : std::strerror(errno);
    return fd;
}

std::string IsoTime(std::int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

}  // namespace

std::string_view DependencyStatusName(IAnalyticsService::DependencyStatus status) {
    using S = IAnalyticsService::DependencyStatus;
    switch (status) {
        case S::Available:
            return "Available";
        case S::UnavailableDisabled:
            return "UnavailableDisabled";
        case S::UnavailableInvalid:
            return "UnavailableInvalid";
        case S::UnavailableMissing:
            return "UnavailableMissing";
        case S::UnavailablePermission:
            return "UnavailablePermission";
        case S::UnavailableUpdating:
            return "UnavailableUpdating";
        case S::UnavailableUpdaterequired:
            return "UnavailableUpdaterequired";
        case S::UnavailableOther:
            return "UnavailableOther";
    }
    // Reached only by a value outside the enumerators, such as one cast from an int.
    return "UnavailableOther";
}

LocalAnalytics::LocalAnalytics(std::filesystem::path logFile, Clock clock)
    : _file(std::move(logFile)), _clock(std::move(clock)) {}

std::int64_t LocalAnalytics::SystemClock() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

bool LocalAnalytics::CanAppend() const {
    std::string error;
    const int fd = OpenForAppend(_file, error);
    if (fd < 0) {
        Log::Warning("the analytics log " + _file.string() + " cannot be written: " + error);
        return false;
    }
    ::close(fd);
    return true;
}

// Calls `done` before returning, so the caller's state must be ready before this call.
void LocalAnalytics::CheckAndFixDependencies(DependencyCallback done) {
    const DependencyStatus status =
        CanAppend() ? DependencyStatus::Available : DependencyStatus::UnavailablePermission;
    if (done) done(status);
}

// Gives the session of an event at `now` and moves the idle timer forward, so call it once per
// event. With a timeout of 1800, events at 1000 and 2800 share session 1000, since a gap equal to
// the timeout still belongs; one at 4601 comes 1801 seconds later and starts session 4601.
std::int64_t LocalAnalytics::SessionAt(std::int64_t now) {
    if (!_inSession || now - _lastEvent > _sessionTimeout) _session = now;
    _inSession = true;
    _lastEvent = now;
    return _session;
}

void LocalAnalytics::LogEvent(std::string_view name) {
    // Returning before SessionAt keeps dropped events from starting or prolonging a session.
    if (!_enabled) return;
    // One clock reading serves both fields, so the first event of a session has a "time" that
    // matches its "session".
    const std::int64_t now = _clock();
    nlohmann::ordered_json line;
    line["time"] = IsoTime(now);
    line["event"] = std::string(name);
    line["session"] = SessionAt(now);
    const std::string text = line.dump() + "\n";

    std::string error;
    const int fd = OpenForAppend(_file, error);
    bool written = fd >= 0;
    // One write call per line, so that lines of two processes never interleave.
    if (written) {
        written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
        if (!written) error = std::strerror(errno);
        ::close(fd);
    }
    if (!written)
        Log::Warning("the analytics event " + std::string(name) + " was not written to " + _file.string() +
                     ": " + error);
}

}  // namespace koikoi
