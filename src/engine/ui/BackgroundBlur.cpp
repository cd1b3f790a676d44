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

    // Level 0, half the size: the current target scaled down when it is a texture, else the
    // drawables before this one drawn again straight into it.
    SDL_Texture* source = context.CurrentTarget();
    Level& first = _levels[0];
    if (!context.PushTarget(*first.image)) return;
    if (source) {
        Copy(r, source, first.width, first.height, 0, 0, 255, SDL_BLENDMODE_NONE);
    } else {
        const Color c = GetRuntime().ClearColor();
        SDL_SetRenderDrawColor(r, ColorByte(c.r), ColorByte(c.g), ColorByte(c.b), 255);
        SDL_RenderClear(r);
        GetRuntime().RenderBelow(context, *this);
    }
    context.PopTarget();
    // Only the levels that reach the screen are smoothed; the halving between them already
    // averages, and smoothing the big levels costs the most.
    const int full = static_cast<int>(std::floor(depth));
    const auto shown = [&](int i) { return i == full || i == full - 1; };
    if (shown(0)) Smooth(context, 0);
    for (int i = 1; i < needed; ++i) {
        Level& level = _levels[static_cast<size_t>(i)];
        if (!context.PushTarget(*level.image)) return;
        Copy(r, _levels[static_cast<size_t>(i - 1)].image->Get(), level.width, level.height, 0, 0, 255,
             SDL_BLENDMODE_NONE);
        context.PopTarget();
        if (shown(i)) Smooth(context, i);
    }
    _lastLevels = needed;

    // Back over the screen in one stretched copy: the deepest full level with the next one faded
    // into it by the fraction (mixed at the smaller size), or level 0 faded over the sharp picture.
    const float fraction = depth - static_cast<float>(full);
    const auto alphaOf = [](float f) {
        return static_cast<Uint8>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255));
    };
    if (full == 0) {
        Copy(r, first.image->Get(), context.width, context.height, 0, 0, alphaOf(fraction),
             SDL_BLENDMODE_BLEND);
        return;
    }
    Level& base = _levels[static_cast<size_t>(full - 1)];
    SDL_Texture* result = base.image->Get();
    if (full < kLevels && fraction > 0.002f) {
        if (context.PushTarget(*base.scratch)) {
            Copy(r, base.image->Get(), base.width, base.height, 0, 0, 255, SDL_BLENDMODE_NONE);
            Copy(r, _levels[static_cast<size_t>(full)].image->Get(), base.width, base.height, 0, 0,
                 alphaOf(fraction), SDL_BLENDMODE_BLEND);
            context.PopTarget();
            result = base.scratch->Get();
        }
    }
    Copy(r, result, context.width, context.height, 0, 0, 255, SDL_BLENDMODE_BLEND);
}

}  // namespace koikoi::engine
