// What a Drawable draws with: the SDL renderer, the size of the current target in pixels, and a
// stack of render targets (draw into a texture, then return to the screen).
//
// With `digest` set the frame is only fingerprinted: a drawable adds to the digest what it would
// draw (textures, vertices, rectangles, colours, clips) and submits nothing to the renderer, changes
// none of its state and pushes no target (FrameDigest.h). Everything else about the pass is as in a
// real one, so a drawable's own bookkeeping runs the same either way.
#pragma once

#include <array>

struct SDL_Renderer;
struct SDL_Texture;

namespace koikoi::engine {

class FrameDigest;
class Runtime;
class ScaledCopyCache;
class Texture;

struct RenderContext {
    SDL_Renderer* renderer = nullptr;  // null when nothing is drawn (tests without a window)
    int width = 0;                     // size of the current target in pixels
    int height = 0;
    Runtime* runtime = nullptr;
    FrameDigest* digest = nullptr;     // set: fingerprint only, draw nothing
    ScaledCopyCache* scaledCopies = nullptr;  // the frame's kept stretched copies (software renderer)

    // The target the frame is drawn into (null: the window).
    void SetBaseTarget(SDL_Texture* target) { _current = target; }
    SDL_Texture* CurrentTarget() const { return _current; }
    // Draws into `target` (made with Texture::CreateTarget) until PopTarget. False when it is not
    // a render target, the renderer refuses, or kMaxDepth targets are pushed already.
    static constexpr int kMaxDepth = 8;
    bool PushTarget(Texture& target);
    void PopTarget();

private:
    struct Saved {
        SDL_Texture* target;
        int width, height;
    };
    // Fixed storage: a context is made every frame, and pushing must not allocate.
    std::array<Saved, kMaxDepth> _stack{};
    int _depth = 0;
    SDL_Texture* _current = nullptr;
};

}  // namespace koikoi::engine
