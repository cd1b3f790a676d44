#include "engine/ui/BackgroundBlur.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "core/Log.h"
#include "engine/RenderContext.h"
#include "engine/Runtime.h"
#include "engine/Texture.h"

namespace koikoi::engine {

namespace {

// Copies `from` over the whole of the current target, shifted by (dx, dy) target pixels.
void Copy(SDL_Renderer* r, SDL_Texture* from, int w, int h, float dx, float dy, Uint8 alpha,
          SDL_BlendMode mode) {
    SDL_SetTextureBlendMode(from, mode);
    SDL_SetTextureAlphaMod(from, alpha);
    SDL_SetTextureColorMod(from, 255, 255, 255);
    const SDL_FRect dst{dx, dy, static_cast<float>(w), static_cast<float>(h)};
    SDL_RenderCopyF(r, from, nullptr, &dst);
}

}  // namespace

BackgroundBlur::BackgroundBlur() {
    SetLayer(DrawLayer::kUi);
    SetOrder(0);
}

void BackgroundBlur::OnDestroy() {
    _scene.reset();
    for (Level& l : _levels) l = {};
}

bool BackgroundBlur::EnsureTargets(int width, int height) {
    if (_width == width && _height == height && _levels[0].image) return true;
    if (_failed && _width == width && _height == height) return false;
    _width = width;
    _height = height;
    _failed = false;
    const Graphics& graphics = GetRuntime().GetGraphics();
    std::string error;
    _scene.reset();
    int w = width, h = height;
    for (Level& level : _levels) {
        w = std::max(1, (w + 1) / 2);
        h = std::max(1, (h + 1) / 2);
        level.width = w;
        level.height = h;
        level.image = Texture::CreateTarget(graphics, w, h, error);
        level.scratch = level.image ? Texture::CreateTarget(graphics, w, h, error) : nullptr;
        if (!level.image || !level.scratch) {
            Log::Warning("Background blur switched off: no render target (" + error + ")");
            _failed = true;
            for (Level& l : _levels) l = {};
            return false;
        }
    }
    return true;
}

// A 4-tap box over diagonal neighbours, half a pixel out each way: with linear filtering every tap
// already averages four pixels. Each tap is blended over the running average with 1/n weight.
void BackgroundBlur::Smooth(RenderContext& context, int index) {
    Level& level = _levels[static_cast<size_t>(index)];
    SDL_Renderer* r = context.renderer;
    const int w = level.width, h = level.height;
    static constexpr float kTaps[4][2] = {{0.5f, 0.5f}, {-0.5f, -0.5f}, {0.5f, -0.5f}, {-0.5f, 0.5f}};
    for (int pass = 0; pass < passes; ++pass) {
        if (!context.PushTarget(*level.scratch)) return;
        for (int t = 0; t < 4; ++t) {
            const float spread = 1.0f + static_cast<float>(pass);
            Copy(r, level.image->Get(), w, h, kTaps[t][0] * spread, kTaps[t][1] * spread,
                 static_cast<Uint8>(255 / (t + 1)), t == 0 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        }
        context.PopTarget();
        std::swap(level.image, level.scratch);
    }
}

void BackgroundBlur::Draw(RenderContext& context) {
    _lastLevels = 0;
    if (!blur || !context.renderer || context.width <= 0 || context.height <= 0) return;
    const float a = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f;
    if (a <= 0.001f) return;
    if (!EnsureTargets(context.width, context.height)) return;

    // How far down the levels to go: 0..kLevels, the fraction cross-fades into the next level.
    const float depth = a * kLevels;
    const int needed = std::min(kLevels, static_cast<int>(std::ceil(depth)));
    SDL_Renderer* r = context.renderer;

    // The picture behind: the current target when it is a texture, else drawn once more.
    SDL_Texture* source = context.CurrentTarget();
    if (!source) {
        if (!_scene) {
            std::string error;
            _scene = Texture::CreateTarget(GetRuntime().GetGraphics(), context.width, context.height, error);
            if (!_scene) return;
        }
        if (!context.PushTarget(*_scene)) return;
        const Color c = GetRuntime().ClearColor();
        SDL_SetRenderDrawColor(r, ColorByte(c.r), ColorByte(c.g), ColorByte(c.b), 255);
        SDL_RenderClear(r);
        GetRuntime().RenderBelow(context, *this);
        context.PopTarget();
        source = _scene->Get();
    }
    SDL_Texture* previous = source;
    for (int i = 0; i < needed; ++i) {
        Level& level = _levels[static_cast<size_t>(i)];
        if (!context.PushTarget(*level.image)) return;
        Copy(r, previous, level.width, level.height, 0, 0, 255, SDL_BLENDMODE_NONE);
        context.PopTarget();
        Smooth(context, i);
        previous = level.image->Get();
    }
    _lastLevels = needed;

    // Back over the screen: the deepest full level, then the next one faded in by the fraction.
    const int full = static_cast<int>(std::floor(depth));
    const float fraction = depth - static_cast<float>(full);
    if (full > 0)
        Copy(r, _levels[static_cast<size_t>(full - 1)].image->Get(), context.width, context.height, 0, 0, 255,
             SDL_BLENDMODE_BLEND);
    if (full < kLevels && fraction > 0.002f)
        Copy(r, _levels[static_cast<size_t>(full)].image->Get(), context.width, context.height, 0, 0,
             static_cast<Uint8>(std::lround(fraction * 255)), SDL_BLENDMODE_BLEND);
}

}  // namespace koikoi::engine
