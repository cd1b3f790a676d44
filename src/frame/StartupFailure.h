// A file of the installation that the game cannot start without, missing or damaged. The start-up
// step that finds it throws StartupAssetError; the start-up then stops and shows the error screen
// (StartupErrorScreen) instead of trying again every frame.
#pragma once

#include <stdexcept>
#include <string>

namespace koikoi {

struct StartupFailure {
    std::string file;    // the file as it is looked for on disk
    std::string reason;  // what is wrong with it ("missing or unreadable", the parser's message, ...)
};

class StartupAssetError : public std::runtime_error {
public:
    explicit StartupAssetError(StartupFailure failure)
        : std::runtime_error(failure.file + ": " + failure.reason), _failure(std::move(failure)) {}
    const StartupFailure& Failure() const { return _failure; }

private:
    StartupFailure _failure;
};

}  // namespace koikoi
