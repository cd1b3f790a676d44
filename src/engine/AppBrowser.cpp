// The App's browser side: the frame loop and the safe-area insets come from the page. The page may not
// be blocked, so the browser calls one frame per animation frame, and the run ends by leaving the
// runtime (the page then shows that the game stopped).
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "engine/App.h"

namespace koikoi::engine {

namespace {

void BrowserFrame(void* self) {
    auto* app = static_cast<App*>(self);
    if (app->RunFrame()) return;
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
    // The page keeps Module.koikoiSafeArea (left, top, right, bottom in canvas pixels) up to date.
    SafeAreaInsets insets;
    insets.left = EM_ASM_INT({ return (Module.koikoiSafeArea || [0])[0] | 0; });
    insets.top = EM_ASM_INT({ return (Module.koikoiSafeArea || [0, 0])[1] | 0; });
    insets.right = EM_ASM_INT({ return (Module.koikoiSafeArea || [0, 0, 0])[2] | 0; });
    insets.bottom = EM_ASM_INT({ return (Module.koikoiSafeArea || [0, 0, 0, 0])[3] | 0; });
    return insets;
}

}  // namespace koikoi::engine
#endif
