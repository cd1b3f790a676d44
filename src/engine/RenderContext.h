// What a Drawable draws with: the SDL renderer and the size of the current target in pixels.
#pragma once

struct SDL_Renderer;

namespace koikoi::engine {

class Runtime;

struct RenderContext {
    SDL_Renderer* renderer = nullptr;  // null when nothing is drawn (tests without a window)
    int width = 0;                     // size of the screen (the render size) in pixels
    int height = 0;
    Runtime* runtime = nullptr;
};

}  // namespace koikoi::engine
