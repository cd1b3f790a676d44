/*
 * Keeps one stored screen size, refreshed from the window whenever a size is initialised or asked
 * for, and passes the render scale to the current runtime. Setting or resetting the scale leaves
 * the stored size alone.
 */
#include "frame/ScreenLowResolution.h"

#include <SDL.h>

#include <algorithm>

#include "engine/Runtime.h"

namespace koikoi {

namespace {

// These values stand until a runtime with a non-empty window is found.
ScreenResolution& StoredSize() {
    static ScreenResolution stored{1280, 720, 60};
    return stored;
}

int DisplayRefreshRate() {
    // The display can only be queried once SDL's video subsystem is up. SDL reports a rate of 0
    // when it is unknown, so that falls back to 60 too.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return 60;
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(0, &mode) != 0 || mode.refresh_rate <= 0) return 60;
    return mode.refresh_rate;
}

// The window's size now (desktop windows are resized), else the stored one.
void RefreshFromWindow() {
    if (!engine::Runtime::HasCurrent()) return;
    const engine::ScreenInfo& screen = engine::Runtime::Current().Screen();
    if (screen.windowWidth > 0 && screen.windowHeight > 0) {
        StoredSize().width = screen.windowWidth;
        StoredSize().height = screen.windowHeight;
    }
}

}  // namespace

void ScreenLowResolution::InitScreenResolution() {
    RefreshFromWindow();
    StoredSize().refreshRate = DisplayRefreshRate();
}

void ScreenLowResolution::SetScreenLowResolution(float rate) {
    rate = std::max(rate, kMinRate);
    if (engine::Runtime::HasCurrent()) engine::Runtime::Current().SetRenderScale(rate);
}

ScreenResolution ScreenLowResolution::GetScreenLowResolution(float rate) {
    RefreshFromWindow();
    const ScreenResolution& s = StoredSize();
    // The casts cut off fractions: 0.75 of 1366 x 768 gives 1024 x 576.
    return {static_cast<int>(rate * static_cast<float>(s.width)),
            static_cast<int>(rate * static_cast<float>(s.height)), s.refreshRate};
}

void ScreenLowResolution::ResetScreenResolution() {
    if (engine::Runtime::HasCurrent()) engine::Runtime::Current().SetRenderScale(1.0f);
}

ScreenResolution ScreenLowResolution::Stored() {
    return StoredSize();
}

}  // namespace koikoi
