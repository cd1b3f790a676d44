// The game's one logger: levels, timestamps, the console and an optional file.
#pragma once

#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace koikoi {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

std::string_view LogLevelName(LogLevel level);

namespace Log {

void Write(LogLevel level, std::string_view message);
inline void Debug(std::string_view message) { Write(LogLevel::Debug, message); }
inline void Info(std::string_view message) { Write(LogLevel::Info, message); }
inline void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
inline void Error(std::string_view message) { Write(LogLevel::Error, message); }

// Lines below this level are dropped (listeners included). Default: Debug.
void SetMinLevel(LogLevel level);
LogLevel MinLevel();

// Console output goes to stderr. Default: on.
void SetConsole(bool enabled);

// Appends every line to the file as well; false (and a console error) when it cannot be opened. A
// new file and its missing directories are made owner-only; a symbolic link at `path` is refused.
bool OpenFile(const std::filesystem::path& path);
void CloseFile();

// Listeners see every line that passes the level filter (the message without timestamp).
using Listener = std::function<void(LogLevel, std::string_view)>;
int AddListener(Listener listener);
void RemoveListener(int id);

}  // namespace Log

// Collects the log lines written during its lifetime, by any thread; for tests. Lines() and Levels()
// are for when no other thread logs; Contains, Count and Clear may be used at any time.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return _lines; }
    const std::vector<LogLevel>& Levels() const { return _levels; }
    // True when some line contains the text.
    bool Contains(std::string_view text) const;
    // Number of lines that contain the text.
    int Count(std::string_view text) const;
    void Clear();

private:
    int _id = 0;
    mutable std::mutex _mutex;  // the lines, against a listener call from another thread
    std::vector<std::string> _lines;
    std::vector<LogLevel> _levels;
};

}  // namespace koikoi
