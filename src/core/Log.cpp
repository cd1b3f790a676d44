#include "core/Log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <mutex>

#include "core/OwnerOnlyFiles.h"

namespace koikoi {

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "DEBUG";
        case LogLevel::Info: return "INFO";
        case LogLevel::Warning: return "WARN";
        case LogLevel::Error: return "ERROR";
    }
    return "?";
}

namespace {

struct LogState {
    std::mutex mutex;
    // Held while listeners run, and by RemoveListener: a listener is never called once removed, nor by
    // two threads at once. Recursive, so that a listener may log.
    std::recursive_mutex dispatch;
    LogLevel minLevel = LogLevel::Debug;
    bool console = true;
    // The log file, opened for appending; -1 when there is none.
    int file = -1;
    bool fileOpen = false;
    std::map<int, Log::Listener> listeners;
    int nextId = 1;
};

LogState& State() {
    static LogState state;
    return state;
}

std::string Timestamp() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d.%03d", tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms));
    return buf;
}

// One write per line, so that the lines of two processes never interleave. A failed write has
// nowhere left to be reported; the console has the line.
void WriteLine(int fd, const std::string& line) {
    size_t done = 0;
    while (done < line.size()) {
        const ssize_t n = ::write(fd, line.data() + done, line.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += static_cast<size_t>(n);
    }
}

}  // namespace

namespace Log {

void Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    std::lock_guard dispatch(s.dispatch);
    std::map<int, Listener> listeners;
    {
        std::lock_guard lock(s.mutex);
        if (level < s.minLevel) return;
        if (s.console || s.fileOpen) {
            std::string line = Timestamp();
            line += ' ';
            line += LogLevelName(level);
            line += ' ';
            line += message;
            line += '\n';
            if (s.console) std::fwrite(line.data(), 1, line.size(), stderr);
            if (s.fileOpen) WriteLine(s.file, line);
        }
        if (s.listeners.empty()) return;
        listeners = s.listeners;
    }
    // Listeners run outside the lock so that they may log themselves.
    for (auto& [id, listener] : listeners) listener(level, message);
}

void SetMinLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().minLevel = level;
}

LogLevel MinLevel() {
    std::lock_guard lock(State().mutex);
    return State().minLevel;
}

void SetConsole(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().console = enabled;
}

namespace {
void CloseFileLocked(LogState& s) {
    if (s.file >= 0) ::close(s.file);
    s.file = -1;
    s.fileOpen = false;
}
}  // namespace

bool OpenFile(const std::filesystem::path& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    CloseFileLocked(s);
    if (path.has_parent_path()) {
        if (auto error = CreateOwnerOnlyDirectories(path.parent_path())) {
            std::fprintf(stderr, "log: %s\n", error->c_str());
            return false;
        }
    }
    // Owner-only like the stores; a symbolic link in its place is refused, not followed, so that the
    // log never appends to a file somebody else chose.
    s.file = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (s.file < 0) {
        const int error = errno;
        const std::string file = path.string();
        if (error == ELOOP)
            std::fprintf(stderr, "log: %s is a symbolic link; not followed, no log file is written\n",
                         file.c_str());
        else
            std::fprintf(stderr, "log: cannot open log file %s: %s\n", file.c_str(), std::strerror(error));
        return false;
    }
    s.fileOpen = true;
    return true;
}

void CloseFile() {
    std::lock_guard lock(State().mutex);
    CloseFileLocked(State());
}

int AddListener(Listener listener) {
    std::lock_guard lock(State().mutex);
    const int id = State().nextId++;
    State().listeners.emplace(id, std::move(listener));
    return id;
}

void RemoveListener(int id) {
    std::lock_guard dispatch(State().dispatch);
    std::lock_guard lock(State().mutex);
    State().listeners.erase(id);
}

}  // namespace Log

// Registered once the lines exist: another thread may log at once.
LogCapture::LogCapture() {
    _id = Log::AddListener([this](LogLevel level, std::string_view message) {
        std::lock_guard lock(_mutex);
        _lines.emplace_back(message);
        _levels.push_back(level);
    });
}

LogCapture::~LogCapture() { Log::RemoveListener(_id); }

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

int LogCapture::Count(std::string_view text) const {
    std::lock_guard lock(_mutex);
    int n = 0;
    for (const auto& line : _lines)
        if (line.find(text) != std::string::npos) ++n;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(_mutex);
    _lines.clear();
    _levels.clear();
}

}  // namespace koikoi
