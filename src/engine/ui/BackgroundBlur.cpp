#include "engine/ui/BackgroundBlur.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "core/Log.h"
#include "engine/FrameDigest.h"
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
    Forget();
}

void BackgroundBlur::Forget() {
    _held = 0;
    _peak = 0;
    _composed = -1;
    for (Level& l : _levels) l.smoothed = false;
}

bool BackgroundBlur::EnsureTargets(int width, int height) {
    if (_width == width && _height == height && _levels[0].image) return true;
    if (_failed && _width == width && _height == height) return false;
    Forget();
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
        for (auto* texture : {&level.image, &level.smooth, &level.mix}) {
            *texture = Texture::CreateTarget(graphics, w, h, error);
            if (*texture) continue;
            Log::Warning("Background blur switched off: no render target (" + error + ")");
            _failed = true;
            for (Level& l : _levels) l = {};
            return false;
        }
    }
    return true;
}

// Level 0, half the size: the current target shrunk with four taps when it is a texture, else the
// drawables before this one drawn again straight into it and smoothed once.
bool BackgroundBlur::TakePicture(RenderContext& context) {
    SDL_Renderer* r = context.renderer;
    SDL_Texture* source = context.CurrentTarget();
    Level& first = _levels[0];
    if (!context.PushTarget(*first.image)) return false;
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
        context.PopTarget();
        return true;
    }
    const Color c = GetRuntime().ClearColor();
    SDL_SetRenderDrawColor(r, ColorByte(c.r), ColorByte(c.g), ColorByte(c.b), 255);
    SDL_RenderClear(r);
    GetRuntime().RenderBelow(context, *this);
    context.PopTarget();
    if (!context.PushTarget(*first.mix)) return false;
    FourTap(r, first.image->Get(), first.width, first.height, first.width, first.height, 0.5f);
    context.PopTarget();
    std::swap(first.image, first.mix);
    return true;
}

// A further level: the one above halved with four taps, in one pass (every target switch makes the
// renderer finish the one before, which is what costs).
bool BackgroundBlur::MakeLevel(RenderContext& context, int index) {
    Level& level = _levels[static_cast<size_t>(index)];
    const Level& above = _levels[static_cast<size_t>(index - 1)];
    if (!context.PushTarget(*level.image)) return false;
    FourTap(context.renderer, above.image->Get(), above.width, above.height, level.width, level.height, 1);
    context.PopTarget();
    return true;
}

// The level as it is shown: smoothed `passes` more times (made once per picture).
Texture* BackgroundBlur::Shown(RenderContext& context, int index) {
    Level& level = _levels[static_cast<size_t>(index)];
    if (passes <= 0) return level.image.get();
    if (!level.smoothed) {
        for (int pass = 0; pass < passes; ++pass) {
            Texture& from = pass == 0 ? *level.image : *level.smooth;
            Texture& to = pass == 0 ? *level.smooth : *level.mix;
            if (!context.PushTarget(to)) return nullptr;
            FourTap(context.renderer, from.Get(), level.width, level.height, level.width, level.height,
                    0.5f + static_cast<float>(pass));
            context.PopTarget();
            if (pass > 0) std::swap(level.smooth, level.mix);
        }
        level.smoothed = true;
    }
    return level.smooth.get();
}

// The picture for `depth` (0..kLevels, the fraction cross-fades into the next level) and the alpha
// it goes over the screen with: the deepest full level with the next one faded into it (mixed at the
// smaller size), or level 0 faded over the sharp picture. Makes the levels it needs.
Texture* BackgroundBlur::Compose(RenderContext& context, float depth, float& alpha) {
    const int needed = std::min(kLevels, static_cast<int>(std::ceil(depth)));
    const int full = static_cast<int>(std::floor(depth));
    for (; _held < needed; ++_held)
        if (!MakeLevel(context, _held)) return nullptr;
    _lastLevels = needed;
    const float fraction = depth - static_cast<float>(full);
    alpha = 1;
    if (full == 0) {
        alpha = fraction;
        return Shown(context, 0);
    }
    Texture* base = Shown(context, full - 1);
    if (!base || full >= kLevels || fraction <= 0.002f) return base;
    Level& level = _levels[static_cast<size_t>(full - 1)];
    if (_composed == depth) return level.mix.get();
    Texture* next = Shown(context, full);
    if (!next || !context.PushTarget(*level.mix)) return base;
    const auto byte = [](float f) { return static_cast<Uint8>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255)); };
    Copy(context.renderer, base->Get(), level.width, level.height, 0, 0, 255, SDL_BLENDMODE_NONE);
    Copy(context.renderer, next->Get(), level.width, level.height, 0, 0, byte(fraction), SDL_BLENDMODE_BLEND);
    context.PopTarget();
    _composed = depth;
    return level.mix.get();
}

float BackgroundBlur::ClampedAmount() const {
    return std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f;
}

bool BackgroundBlur::CoversBelow(const RenderContext& context) const {
    if (!blur || _held == 0 || !context.renderer || !Continues(GetRuntime().Time().frameCount) ||
        context.width != _width || context.height != _height)
        return false;
    // Rising or steady from at least one full level on: drawn opaque (see Draw and Compose).
    const float depth = ClampedAmount() * kLevels;
    return depth >= _peak && depth >= 1;
}

void BackgroundBlur::Draw(RenderContext& context) {
    // A frame in which the blur was neither drawn nor fingerprinted ends the held picture.
    const std::int64_t frame = GetRuntime().Time().frameCount;
    if (!Continues(frame)) Forget();
    _lastFrame = frame;
    const float a = ClampedAmount();
    const bool shown = blur && context.renderer && context.width > 0 && context.height > 0 && a > 0.001f;
    if (!shown) Forget();
    if (context.digest) {
        // What the real pass would show: the amount, the deepest blur shown, whether a picture is
        // held (else one is taken from what is drawn before, which the digest has then).
        if (!shown) return;
        const float state[3] = {a, std::max(a * kLevels, _peak), static_cast<float>(passes)};
        context.digest->AddValue(state);
        const int size[3] = {context.width, context.height, _held > 0};
        context.digest->AddValue(size);
        return;
    }
    _lastLevels = 0;
    if (!shown) return;
    if (!EnsureTargets(context.width, context.height)) return;
    if (_held == 0) {
        if (!TakePicture(context)) return;
        _held = 1;
    }

    // Rising or steady: the blur the amount asks for. Falling: the deepest blur shown fades out.
    const float depth = a * kLevels;
    float fade = 1;
    if (depth >= _peak)
        _peak = depth;
    else
        fade = depth / _peak;
    float alpha = 1;
    Texture* picture = Compose(context, _peak, alpha);
    if (!picture) return;
    Copy(context.renderer, picture->Get(), context.width, context.height, 0, 0,
         static_cast<Uint8>(std::lround(std::clamp(alpha * fade, 0.0f, 1.0f) * 255)), SDL_BLENDMODE_BLEND);
}

}  // namespace koikoi::engine
