/*
 * Builds each log line in the shared buffer _line and hands it to WriteLine, which adds the
 * newline and writes it out. A failed write only sets _failed, so the caller learns of it from
 * Finish. Without an open file the writing methods do nothing.
 */
#include "match/ActionLogFile.h"

#include <cerrno>
#include <cstring>

#include "match/GameActionJson.h"

namespace koikoi {

bool ActionLogFile::Open(const std::string& path, std::string& error, Mode mode) {
    _file.reset(std::fopen(path.c_str(), "wb"));
    _mode = mode;
    _failed = false;
    if (!_file) {
        error = "cannot write '" + path + "': " + std::strerror(errno);
        return false;
    }
    return true;
}

void ActionLogFile::Write(const GameAction& action, bool prelude) {
    if (!_file) return;
    _line.clear();
    AppendJsonLine(action, _line);
    // Position 1 is just after the opening brace, so {"Kind":"TurnOver"} becomes
    // {"Prelude":true,"Kind":"TurnOver"}.
    if (prelude) _line.insert(1, "\"Prelude\":true,");
    WriteLine();
}

void ActionLogFile::MarkResume(long long resume) {
    if (!_file) return;
    _line.assign(kPreludeMark).append(",\"Resume\":").append(std::to_string(resume)).append("}");
    WriteLine();
}

void ActionLogFile::MarkNewGame(long long startTime) {
    if (!_file) return;
    _line.assign(kPreludeMark).append(",\"NewGame\":").append(std::to_string(startTime)).append("}");
    WriteLine();
}

void ActionLogFile::WriteLine() {
    _line += '\n';
    if (std::fwrite(_line.data(), 1, _line.size(), _file.get()) != _line.size()) _failed = true;
    if (_mode == Mode::WriteThrough && std::fflush(_file.get()) != 0) _failed = true;
}

bool ActionLogFile::Finish() {
    if (!_file) return !_failed;
    // Releasing the pointer keeps Closer from closing the file a second time, and the result of
    // fclose shows whether the last buffered bytes could be written.
    const bool closed = std::fclose(_file.release()) == 0;
    return closed && !_failed;
}

}  // namespace koikoi
