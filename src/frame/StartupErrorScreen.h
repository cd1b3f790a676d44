// The screen shown instead of the title when a file the game cannot run without is missing or
// damaged (StartupFailure): what is wrong and the fix (reinstall), in Japanese and in English, and
// the file on disk. Its texts come from the message files where they can be read, else from the
// built-in ones, so the screen speaks even when a message file is what is missing; without the fonts
// it draws with the glyphs built into the program (FallbackText). Any key or a tap
// quits with exit status kExitCode; an unattended (headless) run quits by itself after a second.
#pragma once

#include <string>

#include "core/SystemLanguage.h"
#include "engine/Component.h"
#include "frame/StartupFailure.h"

namespace koikoi {

class StartupErrorScreen : public engine::Component {
public:
    static constexpr int kExitCode = 3;
    static constexpr double kUnattendedSeconds = 1.0;

    // Builds the screen in `scene` and logs its message once.
    static StartupErrorScreen& Show(engine::Scene& scene, const StartupFailure& failure);
    // Runs without anybody to press a key (headless): quit after kUnattendedSeconds.
    static void SetUnattended(bool unattended);

    // The screen's text of `key` ("startup_error_title", "startup_error_body", "startup_error_quit")
    // in `language`: the message file's entry, else the built-in one.
    static std::string Text(SystemLanguage language, std::string_view key);
    // The one-line message of the log and the console.
    static std::string LogMessage(const StartupFailure& failure);

protected:
    void Update() override;

private:
    double _shown = 0;
};

}  // namespace koikoi
