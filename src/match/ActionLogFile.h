// A file of game actions as JSON lines (see GameActionJson.h). Written through, every line goes to the
// system as soon as it is written, so a program that is killed leaves each line it logged complete;
// otherwise lines are buffered (for long simulations).
//
// Lines that are not plain actions start with "Prelude":true: a resumed game's replayed actions carry
// it as their first member, and marker lines ({"Prelude":true,"Resume":N}, {"Prelude":true,
// "NewGame":T}) tell where resume N happened and where a new game with start time T began. Without
// those lines the file equals that of the same games played straight through.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "match/GameAction.h"

namespace koikoi {

class ActionLogFile {
public:
    static constexpr std::string_view kPreludeMark = "{\"Prelude\":true";

    enum class Mode { WriteThrough, Buffered };
    // Creates (or empties) the file; false with `error` set when it cannot be written.
    bool Open(const std::string& path, std::string& error, Mode mode = Mode::WriteThrough);
    bool IsOpen() const { return _file != nullptr; }

    void Write(const GameAction& action, bool prelude);
    void MarkResume(long long resume);
    void MarkNewGame(long long startTime);
    // False when any write failed; closes the file.
    bool Finish();

private:
    void WriteLine();

    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::unique_ptr<std::FILE, Closer> _file;
    std::string _line;
    Mode _mode = Mode::WriteThrough;
    bool _failed = false;
};

}  // namespace koikoi
