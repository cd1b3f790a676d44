/*
 * Runs the game's window, renderer, input and frame loop on SDL around the shared _runtime. Init
 * must succeed before Run, which loads the start scene, repeats RunFrame until it returns false
 * and lets Finish work out the exit code. A frame feeds SDL and script events into the runtime's
 * Input, carries out requested window changes, ticks the runtime, draws if there is reason to, and
 * then waits out its time. UpdateScreenInfo keeps the screen and window sizes that pointer mapping
 * and drawing both rely on, so it has to follow each change of size, scale or display.
 */
#include "engine/App.h"

#include <SDL.h>
#include <SDL_image.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "core/Log.h"
#include "core/OwnerOnlyFiles.h"
#include "engine/FrameDigest.h"
#include "engine/RenderContext.h"

namespace koikoi::engine {

namespace {

constexpr double kMaxFrameDelta = 0.25;  // a long stall must not make everything jump
constexpr double kHiddenFrameTime = 0.1;  // a hidden window's frames: updates go on, slowly

// Copies the text at once, because SDL keeps it in a buffer that a later error overwrites.
std::string SdlError() {
    return SDL_GetError();
}

// Buttons other than right and middle, such as the extra side buttons, count as left.
MouseButton ToMouseButton(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_RIGHT:
            return MouseButton::Right;
        case SDL_BUTTON_MIDDLE:
            return MouseButton::Middle;
        default:
            return MouseButton::Left;
    }
}

// The SDL render drivers of this build.
std::vector<std::string> RenderDriverNames() {
    std::vector<std::string> names;
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0) names.emplace_back(info.name);
    }
    return names;
}

bool HasRenderDriver(const std::string& name) {
    const auto names = RenderDriverNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

// Starts nothing: SDL is first touched in Init, which can report failure by its result.
App::App(AppOptions options, AppIdentity identity)
    : _options(std::move(options)), _identity(std::move(identity)) {}

App::~App() {
    // Comes first because SaveWindowState still asks the living window for its flags.
    if (_remembersWindow && _window) SaveWindowState();
    // Scenes and cached resources go before the renderer their textures belong to.
    _runtime.Shutdown();
    _runtime.InvalidateGraphics();
    _runtime.Audio().Close();
    _gamepads.Close();
    // Taken down in reverse order of creation: texture, renderer, window, then the libraries. The
    // tests let this run after an Init that stopped halfway.
    if (_renderTarget) SDL_DestroyTexture(_renderTarget);
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_window) SDL_DestroyWindow(_window);
    if (_imageStarted) IMG_Quit();
    if (_sdlStarted) SDL_Quit();
}

// Stops at the first step that fails and returns false; what was already started is left for the
// destructor. The order matters: hints before SDL_Init, the data directory before the window, the
// window before the renderer, and both before the screen sizes are read.
bool App::Init() {
#if defined(__GLIBC__)
    // Large blocks (decoded pictures, the software renderer's and Mesa's textures) get pages of
    // their own, given back when freed. Otherwise glibc raises this threshold after the first such
    // free and later ones stay in the heap, so the memory of a screen's pictures outlives the screen.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    // Every thread that allocates would get a heap of its own (Mesa's rasteriser threads, the
    // sound decoder), each keeping the pages freed in it; two are enough for this game's threads.
    mallopt(M_ARENA_MAX, 2);
#endif
    // SDL picks its video and audio drivers while starting, so these hints would come too late
    // after SDL_Init.
    if (_options.headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    }
    if (!_options.renderer.empty()) SDL_SetHint(SDL_HINT_RENDER_DRIVER, _options.renderer.c_str());
    // A software renderer draws into the window's own surface; without this SDL would put an OpenGL
    // context behind that surface (and its driver would load, for nothing).
    if (_options.renderer == "software") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive once, as touches
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // HiDPI on Windows as on macOS: windows sized in points, drawn at the display's pixels (else
    // Windows stretches a small picture). Other systems ignore these.
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_SCALING, "1");

    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        Log::Error("SDL could not start: " + SdlError());
        return false;
    }
    _sdlStarted = true;
    _runtime.Audio().Open();  // without a device the game runs silently
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        Log::Error("PNG support missing: " + std::string(IMG_GetError()));
        return false;
    }
    _imageStarted = true;

    if (!SetupDataDir()) return false;
    // Headless, fixed-step and scripted runs neither restore nor save the window's place, so an
    // earlier session cannot change their size and they do not overwrite the player's.
    _remembersWindow = !_options.headless && !_options.fixedDt && _options.scriptPath.empty();
    const std::optional<WindowState> restored = _remembersWindow ? RestoredWindow() : std::nullopt;
    Uint32 windowFlags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    // The window is created with the remembered normal size plus these flags, so leaving the
    // maximised or full-screen state has a sensible size to return to.
    if (restored && restored->maximized) windowFlags |= SDL_WINDOW_MAXIMIZED;
    if (restored && restored->fullscreen) windowFlags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    _window = restored ? SDL_CreateWindow(_identity.title.c_str(), restored->x, restored->y, restored->width,
                                          restored->height, windowFlags)
                       : SDL_CreateWindow(_identity.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          _options.width, _options.height, windowFlags);
    if (!_window) {
        Log::Error("Window could not be created: " + SdlError());
        return false;
    }
    SDL_SetWindowMinimumSize(_window, kMinWindowWidth, kMinWindowHeight);
    // RememberWindow ignores a maximised or full-screen window, so the normal place must be
    // carried over from the restored state; otherwise a session spent maximised would have none to
    // save.
    if (restored) _windowState = *restored;
    if (_remembersWindow && !restored) RememberWindow();

    // An unknown name in the driver hint does not make SDL fail; it falls back to another driver.
    // The warning tells the user why the choice had no effect.
    if (!_options.renderer.empty() && !HasRenderDriver(_options.renderer)) {
        std::string names;
        for (const std::string& name : RenderDriverNames()) names += (names.empty() ? "" : ", ") + name;
        Log::Warning("Renderer '" + _options.renderer + "' is not available here (available: " + names +
                     "); using the best available one");
    }
    // Index -1 lets SDL choose the driver, taking the hint above into account. Target textures are
    // asked for here and in the fallback because Render draws into one whenever the render size
    // differs from the window's.
    _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!_renderer) {
        Log::Info("No accelerated renderer (" + SdlError() + "); using the software renderer");
        _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (!_renderer) {
        Log::Error("Renderer could not be created: " + SdlError());
        return false;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(_renderer, &info) == 0) _rendererName = info.name;
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    _runtime.SetGraphics(Graphics(_renderer));
    Log::Info("Renderer: " + _rendererName);
    // HasRenderDriver is false for an empty or unknown name, so this speaks up just when a driver
    // that does exist was passed over, and the warning above is not repeated.
    if (HasRenderDriver(_options.renderer) && _rendererName != _options.renderer)
        Log::Warning("Renderer '" + _options.renderer + "' could not be used; using " + _rendererName);

    SetupLanguage();
    // A script that cannot be loaded ends Init rather than letting the run go on without its
    // input.
    if (!_options.scriptPath.empty()) {
        InputScript::Error error;
        _script = InputScript::Load(_options.scriptPath, error);
        if (!_script) {
            Log::Error("Input script: " + error.message);
            return false;
        }
    }
    _gamepads.Open(_runtime.DataDir() / "gamecontrollerdb.txt");
    // The virtual pad is attached just for scripts that use one, so other runs see no additional
    // controller.
    if (_script && _script->UsesPad() && !_gamepads.AttachVirtual()) return false;
    if (_options.renderScale) {
        _runtime.SetRenderScale(*_options.renderScale);
        _runtime.PinRenderScale();
    }
    // Needs the window, the renderer and the requested render scale, so it follows all three.
    UpdateScreenInfo();
    // ApplyRequests switches whenever the request differs from the screen; making them equal here
    // gives it nothing to do on the first frame.
    _runtime.SetFullscreen(_runtime.Screen().fullscreen);  // a window restored full screen stays so
    // Fixed-step, scripted and screenshot runs draw without comparing frames: a screenshot is
    // taken only in a frame that is drawn, so a skipped one would lose it.
    _skipUnchanged = !_options.headless && !_options.fixedDt && _options.scriptPath.empty() &&
                     _options.screenshots.empty() && !_options.drawUnchanged;
    return true;
}

// A directory given in the options must be usable, or Init fails. Without one, the platform's
// directory is used, and if SDL cannot supply that, the current directory with a warning.
bool App::SetupDataDir() {
    std::filesystem::path dir;
    if (!_options.dataDir.empty()) {
        dir = _options.dataDir;
        // Owner-only, as the platform's directory is: the stores keep private data.
        if (auto error = CreateOwnerOnlyDirectories(dir)) {
            Log::Error(*error);
            return false;
        }
        _runtime.SetDataDir(dir);
        return true;
    }
    // An empty XDG_DATA_HOME counts as unset (the XDG rule); SDL would take it for the root.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && !*xdg) ::unsetenv("XDG_DATA_HOME");
    // SDL creates the directory if needed and hands over a string the caller must free, which is
    // done once the path has copied it.
    if (char* pref = SDL_GetPrefPath(_identity.organization.c_str(), _identity.application.c_str())) {
        dir = pref;
        SDL_free(pref);
    } else {
        Log::Warning("No data directory from the platform (" + SdlError() + "); using the current directory");
        dir = std::filesystem::current_path();
    }
    _runtime.SetDataDir(dir);
    return true;
}

// The language option wins; otherwise the user's first preferred locale decides, and Unknown is
// passed on when the system names none.
void App::SetupLanguage() {
    if (_options.language) {
        _runtime.SetLanguage(*_options.language);
        return;
    }
    SystemLanguage language = SystemLanguage::Unknown;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        // SDL ends the list with an entry whose language is null, so an empty list is caught by
        // this test. The list is one block and needs a single SDL_free.
        if (locales[0].language) language = SystemLanguageFromLocale(locales[0].language);
        SDL_free(locales);
    }
    _runtime.SetLanguage(language);
}

// Reads the window's real state afresh and derives the screen from it, so it can be called at any
// time once the window and renderer exist. Pointer positions are converted with the sizes stored
// here and would miss their targets if a size change were not followed by this call.
void App::UpdateScreenInfo() {
    ScreenInfo& screen = _runtime.Screen();
    WindowMetrics& window = _windowMetrics;
    // Points and pixels differ on dense displays: a window of 1280x720 points may have 2560x1440
    // pixels.
    SDL_GetWindowSize(_window, &window.pointWidth, &window.pointHeight);
    if (SDL_GetRendererOutputSize(_renderer, &window.pixelWidth, &window.pixelHeight) != 0)
        window.pixelWidth = window.pixelHeight = 0;
    // The desktop flag contains the plain full-screen bit, so the non-zero test is true for both
    // kinds of full screen.
    screen.fullscreen = (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    // Display modes are in points where windows are (macOS, Windows with DPI scaling).
    int displayHeight = 0;
    // Takes the tallest desktop among the displays; one that cannot be queried is passed over, and
    // the height stays 0 if none answers.
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_DisplayMode mode;
        if (SDL_GetDesktopDisplayMode(i, &mode) == 0) displayHeight = std::max(displayHeight, mode.h);
    }
    // Insets given in the options take precedence, also in the browser.
    SafeAreaInsets insets = _options.safeArea.value_or(SafeAreaInsets{});
#ifdef __EMSCRIPTEN__
    if (!_options.safeArea) insets = BrowserSafeArea();
#endif
    ApplyWindowMetrics(screen, window, _runtime.RequestedRenderScale(), insets, displayHeight);
    // Follows ApplyWindowMetrics because the scale is worked out from the screen values just set;
    // script positions are converted through Input.
    _runtime.GetInput().SetReferenceScale(screen.ReferenceScale());
}

// Expects window points, the unit of SDL's mouse events, and is right only for the sizes last read
// by UpdateScreenInfo.
Vec2 App::WindowToScreen(float x, float y) const {
    return WindowPointToScreen(_runtime.Screen(), _windowMetrics, {x, y});
}

// Turns one SDL event into input or a runtime notice. A full-screen switch is merely requested
// here and carried out by ApplyRequests once the frame's events are done.
void App::HandleEvent(const SDL_Event& e) {
    Input& input = _runtime.GetInput();
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            _runtime.Quit();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            _runtime.NotifyPause(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            _runtime.NotifyPause(false);
            break;
        case SDL_APP_LOWMEMORY:
            _runtime.NotifyLowMemory();
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                // SDL sends this for changes made by the program as well as by the user, so one
                // case covers both.
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_DISPLAY_CHANGED:  // another display may have another pixel density
                    UpdateScreenInfo();
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    _minimized = true;
                    _runtime.NotifyPause(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    // These events also arrive without a minimise before them, for example when a
                    // maximised window goes back to normal; the flag keeps those from ending a
                    // pause that minimising did not start.
                    if (_minimized) {
                        _minimized = false;
                        _runtime.NotifyPause(false);
                    }
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // Keys released while another window has the focus send no event here and
                    // would otherwise stay held.
                    input.ReleaseAll();
                    break;
                default:
                    break;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = e.type == SDL_KEYDOWN;
            const SDL_Keycode key = e.key.keysym.sym;
            const bool altEnter =
                (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT);
            // Repeats are left out, or holding F11 would flip the mode again and again. The key
            // still reaches the input below like any other.
            if (down && !e.key.repeat && (key == SDLK_F11 || altEnter))
                _runtime.SetFullscreen(!_runtime.Screen().fullscreen);
            input.FeedKey(key, down, e.key.repeat != 0);
            break;
        }
        case SDL_TEXTINPUT:
            input.FeedText(e.text.text);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Mouse events that SDL makes out of touches are dropped here and in the next two
            // cases, since the finger events already report them and a tap would count twice.
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            input.FeedMouseButton(
                ToMouseButton(e.button.button), e.type == SDL_MOUSEBUTTONDOWN,
                WindowToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            input.FeedMouseMotion(
                WindowToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            // The precise values keep the fractions that trackpads and smooth wheels send.
            input.FeedWheel({e.wheel.preciseX, e.wheel.preciseY});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const ScreenInfo& screen = _runtime.Screen();
            // Finger positions run from 0 to 1 across the window, so they are multiplied by the
            // screen size instead of going through WindowToScreen: x 0.5 on a 1920 wide screen is
            // 960.
            const Vec2 p{e.tfinger.x * screen.width, e.tfinger.y * screen.height};
            const TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                                     : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                              : TouchPhase::Moved;
            input.FeedTouch(static_cast<std::int64_t>(e.tfinger.fingerId), phase, p);
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERAXISMOTION:
            _gamepads.HandleEvent(e, input);
            break;
        default:
            break;
    }
}

// First of two passes over the frame's script events, dealing with the pad alone. It peeks, so
// that ApplyScriptEvents still finds the same frame's events later. Returns whether the pad was
// moved.
bool App::ApplyScriptPad(std::int64_t frame) {
    if (!_script) return false;
    bool any = false;
    _script->ForFrame(frame, [&](const ScriptEvent& e) {
        switch (e.kind) {
            case ScriptEvent::Kind::PadDown:
            case ScriptEvent::Kind::PadUp:
                _gamepads.SetVirtualButton(e.key, e.kind == ScriptEvent::Kind::PadDown);
                any = true;
                break;
            case ScriptEvent::Kind::Stick:
                _gamepads.SetVirtualAxis(SDL_CONTROLLER_AXIS_LEFTX, e.position.x);
                _gamepads.SetVirtualAxis(SDL_CONTROLLER_AXIS_LEFTY, e.position.y);
                any = true;
                break;
            default:
                break;
        }
    }, /*peek=*/true);
    return any;
}

// Second pass over the script, run after the real events of the frame have been handled; it feeds
// the same Input methods that HandleEvent uses.
void App::ApplyScriptEvents(std::int64_t frame) {
    if (!_script) return;
    Input& input = _runtime.GetInput();
    _script->ForFrame(frame, [&](const ScriptEvent& e) {
        // Converted anew for each event, so positions after a Resize in the same frame use the new
        // scale. Wheel and Resize read e.position directly, because there it holds an amount or a
        // size and not a place.
        const Vec2 p = input.FromReference(e.position);
        switch (e.kind) {
            case ScriptEvent::Kind::PointerDown:
                // Moves the pointer before pressing, so the press does not happen with the pointer
                // still at its old place.
                input.FeedMouseMotion(p);
                input.FeedMouseButton(MouseButton::Left, true, p);
                break;
            case ScriptEvent::Kind::PointerMove:
                input.FeedMouseMotion(p);
                break;
            case ScriptEvent::Kind::PointerUp:
                input.FeedMouseButton(MouseButton::Left, false, p);
                break;
            case ScriptEvent::Kind::KeyDown:
            case ScriptEvent::Kind::KeyUp: {
                const bool down = e.kind == ScriptEvent::Kind::KeyDown;
                if (down && e.key == SDLK_F11) _runtime.SetFullscreen(!_runtime.Screen().fullscreen);
                input.FeedKey(e.key, down);
                break;
            }
            case ScriptEvent::Kind::Text:
                input.FeedText(e.text);
                break;
            case ScriptEvent::Kind::Wheel:
                input.FeedWheel(e.position);
                break;
            case ScriptEvent::Kind::Resize:
                if (_runtime.Screen().fullscreen) SDL_SetWindowFullscreen(_window, 0);
                SDL_SetWindowSize(_window, static_cast<int>(e.position.x), static_cast<int>(e.position.y));
                // Done at once, since the window's own size event is not polled before the next
                // frame and this frame's tick and drawing need the new size.
                UpdateScreenInfo();
                break;
            case ScriptEvent::Kind::Background:
                _runtime.NotifyPause(true);
                break;
            case ScriptEvent::Kind::Foreground:
                _runtime.NotifyPause(false);
                break;
            case ScriptEvent::Kind::LowMemory:
                _runtime.NotifyLowMemory();
                break;
            case ScriptEvent::Kind::Quit:
                _runtime.Quit();
                break;
            case ScriptEvent::Kind::PadDown:
            case ScriptEvent::Kind::PadUp:
            case ScriptEvent::Kind::Stick:
                break;  // ApplyScriptPad moved the virtual pad before the frame's events
        }
    });
}

// Brings the window in line with what the runtime asked for. RunFrame calls it before Tick, so
// update and drawing see the same sizes; a request made during Tick waits for the next frame.
void App::ApplyRequests() {
    ScreenInfo& screen = _runtime.Screen();
    if (_runtime.RequestedFullscreen() != screen.fullscreen) {
        const bool want = _runtime.RequestedFullscreen();
        if (SDL_SetWindowFullscreen(_window, want ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
            Log::Warning("Fullscreen switch failed: " + SdlError());
        }
        UpdateScreenInfo();
        // Writing the outcome back also ends a failed request, which would otherwise be tried
        // again every frame.
        _runtime.SetFullscreen(screen.fullscreen);  // what really happened
    }
    if (_runtime.RequestedRenderScale() != screen.renderScale) UpdateScreenInfo();
}

// Draws straight to the window when the sizes match, else into a texture of the render size that
// is then stretched over the window. A window of 1920x1080 with a screen of 960x540 is thus drawn
// at half size and enlarged.
void App::Render() {
    const ScreenInfo& screen = _runtime.Screen();
    const bool scaled = screen.width != screen.windowWidth || screen.height != screen.windowHeight;
    // The texture is kept between frames and made again when the render size changes.
    if (scaled && (!_renderTarget || _targetWidth != screen.width || _targetHeight != screen.height)) {
        if (_renderTarget) SDL_DestroyTexture(_renderTarget);
        _renderTarget = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                          screen.width, screen.height);
        _targetWidth = screen.width;
        _targetHeight = screen.height;
        if (!_renderTarget) Log::Warning("Render target could not be created: " + SdlError());
    }
    // Without a texture the scene is drawn directly at window size, so a failed creation costs the
    // scaling and not the picture.
    const bool useTarget = scaled && _renderTarget;
    SDL_SetRenderTarget(_renderer, useTarget ? _renderTarget : nullptr);
    const Color c = _runtime.ClearColor();
    SDL_SetRenderDrawColor(_renderer, ColorByte(c.r), ColorByte(c.g), ColorByte(c.b), 255);
    SDL_RenderClear(_renderer);
    RenderContext context;
    context.renderer = _renderer;
    context.SetBaseTarget(useTarget ? _renderTarget : nullptr);
    // Must describe the surface actually drawn to, which is the window when the texture is not in
    // use.
    context.width = useTarget ? screen.width : screen.windowWidth;
    context.height = useTarget ? screen.height : screen.windowHeight;
    _runtime.Render(context);
    if (useTarget) {
        // The window has to be the target again before the copy, and it stays so for the
        // screenshot and the present that follow. Null rectangles copy the whole texture over the
        // whole window.
        SDL_SetRenderTarget(_renderer, nullptr);
        SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
        SDL_RenderClear(_renderer);
        SDL_RenderCopy(_renderer, _renderTarget, nullptr, nullptr);
    }
}

// Reads the renderer's current output, so it must run after Render and before SDL_RenderPresent,
// after which the back buffer's content is undefined. The picture has the window's pixel size,
// also when the scene was drawn smaller.
bool App::SaveScreenshot(const std::string& path) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(_renderer, &w, &h) != 0) return false;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        Log::Error("Screenshot " + path + ": " + SdlError());
        return false;
    }
    // Asks for the same pixel format the surface was made with, so the rows can be written
    // straight into it at its own pitch.
    bool ok = SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels,
                                   surface->pitch) == 0;
    if (!ok) Log::Error("Screenshot " + path + ": cannot read the frame: " + SdlError());
    if (ok) {
        std::error_code ec;
        const auto parent = std::filesystem::path(path).parent_path();
        // The error code is not looked at: if the directory is missing afterwards, writing the PNG
        // fails and is logged.
        if (!parent.empty()) std::filesystem::create_directories(parent, ec);
        ok = IMG_SavePNG(surface, path.c_str()) == 0;
        if (!ok) Log::Error("Screenshot " + path + " could not be written: " + std::string(IMG_GetError()));
    }
    SDL_FreeSurface(surface);
    if (ok) Log::Info("Screenshot saved: " + path);
    return ok;
}

// Thins out drawing in headless runs alone. With drawEvery 10, frames 0, 10 and 20 are drawn, and
// also frame 7 if a screenshot of it is wanted.
bool App::ShouldDraw(std::int64_t frame) const {
    if (!_options.headless || _options.drawEvery <= 1 || frame % _options.drawEvery == 0) return true;
    for (const auto& shot : _options.screenshots)
        if (shot.frame == frame) return true;
    return false;
}

// A failed screenshot does not stop the run; Finish turns _failed into exit code 1.
void App::TakeScreenshots(std::int64_t frame) {
    for (const auto& shot : _options.screenshots)
        if (shot.frame == frame && !SaveScreenshot(shot.path)) _failed = true;
}

// A paused runtime counts as not visible even if the window is still shown.
bool App::Visible() const {
    const Uint32 flags = SDL_GetWindowFlags(_window);
    return !_minimized && !_runtime.IsPaused() && (flags & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) == 0;
}

// The events after which the picture on screen is not known any more, and those that move or size
// the window (remembered for the next start).
void App::NoteWindowEvent(const SDL_Event& e) {
    // After a reset, the contents of target textures or the whole device may be lost, so an equal
    // digest no longer proves that the picture is still there.
    if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) _redraw.Invalidate();
    if (e.type != SDL_WINDOWEVENT) return;
    if (e.window.event == SDL_WINDOWEVENT_MOVED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) RememberWindow();
    switch (e.window.event) {
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            _redraw.Invalidate();
            break;
        default:
            break;
    }
}

// The remembered window put onto the displays there are now; nothing when none is remembered.
std::optional<WindowState> App::RestoredWindow() const {
    const auto remembered = WindowState::Load(_runtime.DataDir() / WindowState::kFileName);
    std::vector<DisplayArea> displays;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect r;
        // Usable bounds leave out areas such as taskbars and docks, so a restored window is not
        // placed beneath them.
        if (SDL_GetDisplayUsableBounds(i, &r) == 0) displays.push_back({r.x, r.y, r.w, r.h});
    }
    // With nothing remembered or no display reported, Init falls back to a centred window of the
    // size in the options.
    if (!remembered || displays.empty()) return std::nullopt;
    WindowState s = *remembered;
    // A size given for this start replaces the remembered one, while the position and the
    // maximised and full-screen flags are kept. Place comes afterwards, so it works with the final
    // size.
    if (_options.sizeGiven) {
        s.width = _options.width;
        s.height = _options.height;
    }
    s = Place(s, displays, kMinWindowWidth, kMinWindowHeight);
    Log::Info("Window restored: " + std::to_string(s.width) + "x" + std::to_string(s.height) + " at " +
              std::to_string(s.x) + "," + std::to_string(s.y) + " on display " + std::to_string(s.display) +
              (s.maximized ? ", maximised" : "") + (s.fullscreen ? ", full screen" : ""));
    return s;
}

// The place and size of the window while it is neither maximised nor full screen.
void App::RememberWindow() {
    const Uint32 flags = SDL_GetWindowFlags(_window);
    if (flags & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED | SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP))
        return;
    SDL_GetWindowPosition(_window, &_windowState.x, &_windowState.y);
    SDL_GetWindowSize(_window, &_windowState.width, &_windowState.height);
    // SDL returns a negative index on failure; display 0 stands in for it.
    _windowState.display = std::max(0, SDL_GetWindowDisplayIndex(_window));
}

void App::SaveWindowState() const {
    // Joins the last normal place and size with the flags of this moment: a window of 1280x720
    // that is now maximised is saved as 1280x720 plus maximised.
    WindowState s = _windowState;
    const Uint32 flags = SDL_GetWindowFlags(_window);
    s.maximized = (flags & SDL_WINDOW_MAXIMIZED) != 0;
    s.fullscreen = (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
    // A size of zero means that no normal place was recorded, so the file is left as it is.
    if (s.width <= 0 || s.height <= 0) return;
    if (!s.Save(_runtime.DataDir() / WindowState::kFileName))
        Log::Warning("The window's place could not be saved in " + _runtime.DataDir().string());
}

// What Render would draw, fingerprinted, with what the App itself draws (the clear, the target size).
FrameDigests App::DigestFrame() {
    // Sizes are chosen as in Render, because the digest has to change whenever Render's picture
    // would. A change to what Render itself draws needs a matching value here.
    const ScreenInfo& screen = _runtime.Screen();
    const bool scaled = screen.width != screen.windowWidth || screen.height != screen.windowHeight;
    RenderContext context;
    context.renderer = _renderer;
    context.width = scaled ? screen.width : screen.windowWidth;
    context.height = scaled ? screen.height : screen.windowHeight;
    FrameDigests digests = _runtime.Digest(context);
    FrameDigest frame;
    frame.AddValue(digests.main);
    // The window size is included since the same scene, stretched over another window, is another
    // picture.
    const int size[4] = {context.width, context.height, screen.windowWidth, screen.windowHeight};
    frame.AddValue(size);
    frame.AddValue(_runtime.ClearColor());
    digests.main = frame.Value();
    return digests;
}

// Waits until the frame has lasted its share of time, counted from frameStart, so the work already
// done is subtracted. Headless runs and a frame rate of 0 or less do not wait.
void App::Pace(std::uint64_t frameStart, bool idle) {
    const int fps = _runtime.TargetFrameRate();
#ifdef __EMSCRIPTEN__
    return;  // the browser paces the frames (requestAnimationFrame); waiting here would block the page
#endif
    if (_options.headless || fps <= 0) return;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    // An idle frame in a hidden window lasts at least 0.1 seconds: at 60 fps the larger of 0.1 and
    // 0.0167 is taken, giving about ten updates a second.
    const double target = idle && !Visible() ? std::max(kHiddenFrameTime, 1.0 / fps) : 1.0 / fps;
    while (true) {
        const double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / frequency;
        const double remaining = target - elapsed;
        if (remaining <= 0) break;
        if (idle) {
            // Nothing new was drawn: sleep until the frame's time or the next event, whichever is first.
            const int ms = static_cast<int>(remaining * 1000);
            // The null argument leaves the event in the queue for the next frame's polling. Less
            // than a whole millisecond is not waited for, as the cast turns it into 0.
            if (ms <= 0 || SDL_WaitEventTimeout(nullptr, ms) == 1) break;
        } else if (remaining > 0.002) {
            // Wakes a millisecond early because SDL_Delay may sleep longer than asked: with 10 ms
            // left it sleeps 9. The last 2 ms pass in zero-length delays that check the clock each
            // time.
            SDL_Delay(static_cast<Uint32>((remaining - 0.001) * 1000));
        } else {
            SDL_Delay(0);
        }
    }
}

// Runs one pass of input, update, drawing and waiting; false ends the loop in Run. The order is
// part of the behaviour: input is complete before Tick, and drawing shows the state Tick left.
bool App::RunFrame() {
    const std::uint64_t frameStart = SDL_GetPerformanceCounter();
    // The first frame has no predecessor to measure from, so it takes the target frame time, or
    // 1/60 second when no rate is set.
    double delta = 1.0 / std::max(1, _runtime.TargetFrameRate() > 0 ? _runtime.TargetFrameRate() : 60);
    if (_options.fixedDt) {
        delta = *_options.fixedDt;
    } else if (_lastFrameStart != 0) {
        delta = static_cast<double>(frameStart - _lastFrameStart) /
                static_cast<double>(SDL_GetPerformanceFrequency());
        // After a stall of 3 seconds the game advances by 0.25.
        delta = std::min(delta, kMaxFrameDelta);
    }
    _lastFrameStart = frameStart;

    // Read before Tick, so that the script, the drawing decision and the screenshots of this pass
    // all use the same number.
    const std::int64_t frame = _runtime.Time().frameCount;
    Input& input = _runtime.GetInput();
    // Must come before anything is fed, so that what arrives below belongs to the new frame.
    input.BeginFrame();
    // The script's pad is moved first, so its device events come with this frame's other events.
    ApplyScriptPad(frame);
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // Runs for each event ahead of HandleEvent and reads the window directly, so it does not
        // depend on the screen sizes HandleEvent updates.
        NoteWindowEvent(event);
        HandleEvent(event);
    }
    ApplyScriptEvents(frame);
    _gamepads.Update(delta, input);
    ApplyRequests();

    _runtime.Tick(delta);
    bool drawn = false;
    if (ShouldDraw(frame)) {
        drawn = true;
        if (_skipUnchanged) {
            // Only a frame that shows something new is drawn (RedrawPolicy.h).
            const double now = static_cast<double>(SDL_GetPerformanceCounter()) /
                               static_cast<double>(SDL_GetPerformanceFrequency());
            const int ambientFps = _runtime.AmbientFrameRate();
            FrameDigests digests;
            if (!Visible()) {
                // What a hidden window shows is not relied on: forgetting it makes the first
                // visible frame count as new.
                _redraw.Invalidate();
                drawn = false;
            } else {
                digests = DigestFrame();
                // The third argument is the ambient interval in seconds: a rate of 10 gives 0.1,
                // and a rate of 0 or less gives 0.0.
                drawn = _redraw.ShouldDraw(digests, now, ambientFps > 0 ? 1.0 / ambientFps : 0.0);
            }
            // Recorded only for frames that get drawn, so the next comparison is with the picture
            // on screen and not with a skipped one.
            if (drawn) _redraw.Drawn(digests, now);
            if (!drawn) ++_skippedFrames;
        }
        if (drawn) {
            Render();
            // Between Render and the present, as SaveScreenshot needs the finished but not yet
            // presented frame.
            TakeScreenshots(frame);
            SDL_RenderPresent(_renderer);
        }
    }
    // Idle means the picture was compared and not drawn; that wait may be cut short by an event,
    // while other frames wait their full time.
    Pace(frameStart, _skipUnchanged && !drawn);

    if (_runtime.QuitRequested()) return false;
    // Checked after the tick: with a limit of 3, the loop ends once the frame count has reached 3.
    return !(_options.frames && _runtime.Time().frameCount >= *_options.frames);
}

// Returns the process's exit code: 1 without a successful Init, 2 for an unknown start scene,
// otherwise what Finish decides.
int App::Run(const std::string& startScene) {
    if (!_renderer) {
        Log::Error("App::Run before a successful Init");
        return 1;
    }
    if (!_runtime.Scenes().Load(startScene)) {
        std::string names;
        for (const auto& n : SceneManager::RegisteredNames()) names += (names.empty() ? "" : ", ") + n;
        Log::Error("Unknown start scene '" + startScene +
                   "'; registered: " + (names.empty() ? "none" : names));
        return 2;
    }
    // A limit of 0 frames loads the scene and finishes without running a frame, which still shows
    // whether the scene can be loaded.
    if (!_options.frames || *_options.frames > 0) {
#ifdef __EMSCRIPTEN__
        RunInBrowser();
#endif
        while (RunFrame()) {
        }
    }
    return Finish();
}

// Shuts the runtime down while the window and renderer still exist; the destructor calls Shutdown
// again, so it has to bear a second call.
int App::Finish() {
    _runtime.Shutdown();
    for (const auto& shot : _options.screenshots) {
        // Frames count from 0, so a run that ended at 60 had 59 as its last; a screenshot wanted
        // of frame 60 or later was not taken and fails the run.
        if (shot.frame >= _runtime.Time().frameCount) {
            Log::Error("Screenshot of frame " + std::to_string(shot.frame) +
                       " not taken: the run ended at frame " + std::to_string(_runtime.Time().frameCount));
            _failed = true;
        }
    }
    // An exit code set through the runtime takes precedence over the 1 for failed screenshots.
    if (_runtime.ExitCode() != 0) return _runtime.ExitCode();
    return _failed ? 1 : 0;
}

}  // namespace koikoi::engine
