// The application: the SDL window and renderer, the frame loop and the Runtime it drives.
//
//     AppOptions options;  // from ParseAppOptions
//     App app(options);
//     if (!app.Init()) return 1;
//     return app.Run("Title");
//
// Each frame: input is collected (SDL events, then the script's events of that frame), the Runtime
// ticks, the drawables render (into a smaller target that is stretched to the window when the render
// scale is below 1), requested screenshots are saved, the frame is presented, and the loop waits for
// the target frame rate (not in headless runs). F11 and Alt+Enter toggle fullscreen. Minimising the
// window or sending the app to the background notifies a pause; closing it notifies quit.
//
// A real-time window (not headless, no --fixed-dt, --script or --screenshot, no --draw-unchanged)
// draws only the frames whose picture differs from the one on screen (RedrawPolicy.h) and nothing
// while it is hidden or minimised; between such frames the loop sleeps in SDL's event wait, so an
// input event starts the next frame at once.
//
// Such a window is also remembered (WindowState.h, "window.json" in the data directory): the next
// start opens it at the same size and place (put back onto what the displays show then), maximised
// or full screen as it was; --size overrides the size. The window asks for the display's real
// pixels (HiDPI): the screen size the game sees is in pixels, pointer positions are converted.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/AppOptions.h"
#include "engine/Gamepads.h"
#include "engine/InputScript.h"
#include "engine/RedrawPolicy.h"
#include "engine/Runtime.h"
#include "engine/WindowMetrics.h"
#include "engine/WindowState.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace koikoi::engine {

struct AppIdentity {
    std::string title = "koikoi";
    std::string organization = "koikoi";  // for the platform's data directory
    std::string application = "koikoi";
};

class App {
public:
    explicit App(AppOptions options, AppIdentity identity = {});
    App(const App&) = delete;
    App& operator=(const App&) = delete;
    ~App();

    // Creates the window and renderer and applies the options; false (with a logged error) when
    // the display cannot be opened or an option cannot be honoured (unreadable script, data dir).
    bool Init();
    // Loads the start scene and runs until quit or --frames. Returns the exit code: the one given to
    // Runtime::QuitWithError if any, else 0, 1 when something failed (for example a screenshot), 2 for
    // an unknown scene.
    int Run(const std::string& startScene);
    // One frame: input, update, render, present. False once the run should end.
    bool RunFrame();
    // After the last frame: shuts the runtime down and returns Run's exit code.
    int Finish();
    // Whether the frames that show nothing new are left out (see above), and how many were.
    bool SkipsUnchangedFrames() const { return _skipUnchanged; }
    std::int64_t SkippedFrames() const { return _skippedFrames; }

    Runtime& GetRuntime() { return _runtime; }
    SDL_Window* Window() const { return _window; }
    SDL_Renderer* Renderer() const { return _renderer; }
    const AppOptions& Options() const { return _options; }
    // Name of the SDL render driver in use ("opengl", "software", ...).
    const std::string& RendererName() const { return _rendererName; }

    // Saves what the window shows now as a PNG.
    bool SaveScreenshot(const std::string& path);

private:
    void HandleEvent(const SDL_Event& event);
    void ApplyScriptEvents(std::int64_t frame);
    // The script's pad events of the frame, through the virtual pad; true when there were any.
    bool ApplyScriptPad(std::int64_t frame);
    void ApplyRequests();
    void UpdateScreenInfo();
    void Render();
    void TakeScreenshots(std::int64_t frame);
    bool ShouldDraw(std::int64_t frame) const;
    bool Visible() const;
    FrameDigests DigestFrame();
    void NoteWindowEvent(const SDL_Event& event);
    std::optional<WindowState> RestoredWindow() const;
    void RememberWindow();
    void SaveWindowState() const;
    void Pace(std::uint64_t frameStart, bool idle);
    // In a browser the page calls RunFrame once per animation frame (AppBrowser.cpp); never returns.
    void RunInBrowser();
    // In a browser: the page's CSS safe-area insets in canvas pixels (AppBrowser.cpp).
    static SafeAreaInsets BrowserSafeArea();
    Vec2 WindowToScreen(float x, float y) const;
    bool SetupDataDir();
    void SetupLanguage();

    AppOptions _options;
    AppIdentity _identity;
    Runtime _runtime;
    std::optional<InputScript> _script;
    Gamepads _gamepads;
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    SDL_Texture* _renderTarget = nullptr;
    int _targetWidth = 0, _targetHeight = 0;
    std::string _rendererName;
    bool _sdlStarted = false;
    bool _imageStarted = false;
    bool _minimized = false;
    bool _failed = false;
    WindowMetrics _windowMetrics{1280, 720, 1280, 720};  // the window in points and pixels
    std::uint64_t _lastFrameStart = 0;
    bool _skipUnchanged = false;
    bool _remembersWindow = false;
    WindowState _windowState;  // the window's last place and size when neither maximised nor full screen
    RedrawPolicy _redraw;
    std::int64_t _skippedFrames = 0;
};

}  // namespace koikoi::engine
