/*
 * Opens the log file, moving a large one aside first, and times the start-up with a frame hook.
 * The hook logs two moments, each once: the title scene being loaded, and the transition mask no
 * longer covering it.
 */
#include "app/koikoi/LaunchReport.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include "core/Format.h"
#include "core/Log.h"
#include "engine/Runtime.h"
#include "frame/MostFrontCanvasController.h"
#include "frame/ScreenScenes.h"

namespace koikoi::app {

void OpenLogFile(const std::filesystem::path& dataDir) {
    const std::filesystem::path file = dataDir / "koikoi.log";
    std::error_code ec;
    // For a missing file file_size returns the largest value and sets ec, so the size test alone
    // would pass; `!ec`, read after the call, stops the rename.
    if (std::filesystem::file_size(file, ec) > 1024 * 1024 && !ec)
        std::filesystem::rename(file, dataDir / "koikoi.log.1", ec);
    Log::OpenFile(file);
}

LaunchReport::LaunchReport(engine::Runtime& runtime, Clock::time_point launch)
    : _runtime(runtime), _launch(launch) {
    // Frame hooks run after the frame's updates; the frame is drawn right after them.
    _hook = runtime.AddFrameHook([this](const engine::FrameTime& time) {
        if (std::getenv("KOIKOI_LAUNCH_TRACE") && time.frameCount < 20)
            Log::Info(Format("frame {0} {1:f1} ms", time.frameCount,
                             std::chrono::duration<double, std::milli>(Clock::now() - _launch).count()));
        if (_shown || !_runtime.Scenes().IsLoaded(SceneName::Top)) return;
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - _launch).count();
        if (!_loaded) {
            _loaded = true;
            Log::Info(
                Format("Start-up: \"Top\" loaded at frame {0}, {1:f1} ms after launch", time.frameCount, ms));
        }
        const MostFrontCanvasController* canvas = MostFrontCanvasController::Instance();
        // No canvas counts as no mask. While the mask is up, _shown stays false and the next frame
        // tests again.
        if (canvas && canvas->IsFadeModalEnable()) return;
        _shown = true;
        Log::Info(
            Format("Start-up: \"Top\" shown at frame {0}, {1:f1} ms after launch", time.frameCount, ms));
    });
}

LaunchReport::~LaunchReport() {
    // The hook captures `this`, so it must not outlive the report, and the runtime must still
    // exist here.
    _runtime.RemoveFrameHook(_hook);
}

}  // namespace koikoi::app
