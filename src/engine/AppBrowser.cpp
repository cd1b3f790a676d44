// The App's browser side: the frame loop and the safe-area insets come from the page. The page may not
// be blocked, so the browser calls one frame per animation frame, and the run ends by leaving the
// runtime (the page then shows that the game stopped).
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

#include "engine/App.h"

namespace koikoi::engine {

namespace {

// The time each of the last frames took in the game (update, drawing, submission), in ms: the browser
// test reads them (koikoi_frame_times) for the README's figures.
std::array<float, 240> frameTimes{};
std::size_t framesTimed = 0;

void BrowserFrame(void* self) {
    auto* app = static_cast<App*>(self);
    const double start = emscripten_get_now();
    const bool more = app->RunFrame();
    frameTimes[framesTimed++ % frameTimes.size()] = static_cast<float>(emscripten_get_now() - start);
    if (more) return;
    emscripten_cancel_main_loop();
    const int code = app->Finish();
    EM_ASM({ if (Module.koikoiStopped) Module.koikoiStopped($0); }, code);
    emscripten_force_exit(code);
}

}  // namespace

void App::RunInBrowser() {
    // 0: at the display's refresh rate; 1: main's stack (where the App lives) is kept, not unwound.
    emscripten_set_main_loop_arg(BrowserFrame, this, 0, 1);
}

SafeAreaInsets App::BrowserSafeArea() {
    // The page keeps Module.koikoiSafeArea (left, top, right, bottom in CSS pixels, the window points) up to date.
    SafeAreaInsets insets;
    insets.left = EM_ASM_INT({ return (Module.koikoiSafeArea || [0])[0] | 0; });
    insets.top = EM_ASM_INT({ return (Module.koikoiSafeArea || [0, 0])[1] | 0; });
    insets.right = EM_ASM_INT({ return (Module.koikoiSafeArea || [0, 0, 0])[2] | 0; });
    insets.bottom = EM_ASM_INT({ return (Module.koikoiSafeArea || [0, 0, 0, 0])[3] | 0; });
    return insets;
}

}  // namespace koikoi::engine

// The last frames' times as a JSON array of milliseconds, oldest first.
extern "C" EMSCRIPTEN_KEEPALIVE const char* koikoi_frame_times() {
    using namespace koikoi::engine;
    static std::string text;
    text = "[";
    const std::size_t count = std::min(framesTimed, frameTimes.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (i) text += ',';
        text += std::to_string(frameTimes[(framesTimed - count + i) % frameTimes.size()]);
    }
    text += ']';
    return text.c_str();
}
#endif
