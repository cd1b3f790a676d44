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

// Draws `from` (fromW x fromH pixels) over the whole current target (w x h) as the mean of four
// copies shifted diagonally by `spread` source pixels; with linear filtering each copy already
// averages four pixels. Each copy is blended over the running mean with weight 1/n.
void FourTap(SDL_Renderer* r, SDL_Texture* from, int fromW, int fromH, int w, int h, float spread) {
    static constexpr float kTaps[4][2] = {{1, 1}, {-1, -1}, {1, -1}, {-1, 1}};
    const float sx = spread * static_cast<float>(w) / static_cast<float>(std::max(1, fromW));
    const float sy = spread * static_cast<float>(h) / static_cast<float>(std::max(1, fromH));
    for (int t = 0; t < 4; ++t)
        Copy(r, from, w, h, kTaps[t][0] * sx, kTaps[t][1] * sy, static_cast<Uint8>(255 / (t + 1)),
             t == 0 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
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

void BackgroundBlur::Smooth(RenderContext& context, int index, int count) {
    Level& level = _levels[static_cast<size_t>(index)];
    for (int pass = 0; pass < count; ++pass) {
        if (!context.PushTarget(*level.scratch)) return;
        FourTap(context.renderer, level.image->Get(), level.width, level.height, level.width, level.height,
                0.5f + static_cast<float>(pass));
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
    const int full = static_cast<int>(std::floor(depth));
    const auto shown = [&](int i) { return i == full || i == full - 1; };
    SDL_Renderer* r = context.renderer;

    // Level 0, half the size: the current target shrunk with four taps when it is a texture, else
    // the drawables before this one drawn again straight into it (and smoothed if it is shown).
    SDL_Texture* source = context.CurrentTarget();
    Level& first = _levels[0];
    if (!context.PushTarget(*first.image)) return;
    if (source) {
        // The frame's own target is drawn on after this (and stretched to the window at the end):
        // it gets back the blend and alpha it had, or everything would come out faded from now on.
        SDL_BlendMode mode = SDL_BLENDMODE_NONE;
        Uint8 alpha = 255, red = 255, green = 255, blue = 255;
        SDL_GetTextureBlendMode(source, &mode);
        SDL_GetTextureAlphaMod(source, &alpha);
        SDL_GetTextureColorMod(source, &red, &green, &blue);
        FourTap(r, source, context.width, context.height, first.width, first.height, 1);
        SDL_SetTextureBlendMode(source, mode);
        SDL_SetTextureAlphaMod(source, alpha);
        SDL_SetTextureColorMod(source, red, green, blue);
    } else {
        const Color c = GetRuntime().ClearColor();
        SDL_SetRenderDrawColor(r, ColorByte(c.r), ColorByte(c.g), ColorByte(c.b), 255);
        SDL_RenderClear(r);
        GetRuntime().RenderBelow(context, *this);
    }
    context.PopTarget();
    if (shown(0)) Smooth(context, 0, std::max(source ? 0 : 1, passes));
    // Each further level: the one above halved with four taps, in one pass (every target switch
    // makes the renderer finish the one before, which is what costs).
    for (int i = 1; i < needed; ++i) {
        Level& level = _levels[static_cast<size_t>(i)];
        const Level& above = _levels[static_cast<size_t>(i - 1)];
        if (!context.PushTarget(*level.image)) return;
        FourTap(r, above.image->Get(), above.width, above.height, level.width, level.height, 1);
        context.PopTarget();
        if (shown(i)) Smooth(context, i, passes);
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
