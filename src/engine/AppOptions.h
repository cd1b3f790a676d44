// The command-line options of the engine (both "--name value" and "--name=value" are accepted):
//
//   --headless               SDL's offscreen video driver and dummy audio; no pacing, no real window
//   --fixed-dt S             every frame lasts S seconds (deterministic runs)
//   --frames N               stop after N frames
//   --screenshot FRAME:PATH  save frame FRAME as a PNG (repeatable)
//   --data-dir DIR           directory of the preferences and files (else the platform's)
//   --lang ja|en             language (else the system's preferred locale)
//   --safe-area L,T,R,B      safe-area insets in window pixels (desktops have none)
//   --script FILE            timed input events (see InputScript.h)
//   --scene NAME             start scene
//   --size WxH               window size (default 1280x720, at least 960x540)
//   --render-scale F         render at F (0.25 to 1) of the window size and stretch (for the whole
//                            run: the game's own resolution setting does not change it)
//   --renderer NAME          SDL render driver ("software", "opengl", ...); default the best one
//   --draw-unchanged         a real-time window draws every frame, also those that show nothing new
//   --help                   print the options
// Arguments it does not know are kept in `extra`, for the game's own options.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/SystemLanguage.h"
#include "engine/Screen.h"

namespace koikoi::engine {

struct ScreenshotRequest {
    std::int64_t frame = 0;
    std::string path;
};

struct AppOptions {
    bool headless = false;
    std::optional<double> fixedDt;
    std::optional<std::int64_t> frames;
    std::vector<ScreenshotRequest> screenshots;
    std::string dataDir;
    std::optional<SystemLanguage> language;
    std::optional<SafeAreaInsets> safeArea;
    std::string scriptPath;
    std::string scene;
    int width = 1280;
    int height = 720;
    bool sizeGiven = false;  // --size was given: it wins over the remembered window (WindowState.h)
    // Given on the command line: the render scale of the run, whatever the game asks for.
    std::optional<float> renderScale;
    // Headless only: draw every Nth frame (and every screenshot frame); long checked runs go faster.
    int drawEvery = 1;
    std::string renderer;
    // A real-time window leaves out frames that would show the picture already on screen
    // (RedrawPolicy.h); with this it draws every frame, as headless and fixed-step runs do.
    bool drawUnchanged = false;
    bool help = false;
    std::vector<std::string> extra;
};

inline constexpr int kMinWindowWidth = 960;
inline constexpr int kMinWindowHeight = 540;

// Parses the arguments (without the program name). On a bad value returns false and a message such
// as "--frames: 'x' is not a whole number".
bool ParseAppOptions(std::span<const std::string> args, AppOptions& options, std::string& error);

std::string AppOptionsUsage();

}  // namespace koikoi::engine
