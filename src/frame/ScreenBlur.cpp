#include "frame/ScreenBlur.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/RenderContext.h"
#include "engine/Runtime.h"

namespace koikoi {

namespace {

// Draws `source` over the whole current target as the mean of four samples offset by half a
// source pixel diagonally (the first replaces what is there, the others blend in at 1/2, 1/3, 1/4).
void FourTap(SDL_Renderer* renderer, const engine::Texture& source, int targetW, int targetH) {
    SDL_Texture* tex = source.Get();
    const float ox = 0.5f * static_cast<float>(targetW) / static_cast<float>(source.Width());
    const float oy = 0.5f * static_cast<float>(targetH) / static_cast<float>(source.Height());
    const float offsets[4][2] = {{-ox, -oy}, {ox, oy}, {ox, -oy}, {-ox, oy}};
    for (int i = 0; i < 4; ++i) {
        SDL_SetTextureBlendMode(tex, i == 0 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetTextureAlphaMod(tex, static_cast<Uint8>(std::lround(255.0f / static_cast<float>(i + 1))));
        const SDL_FRect dst{offsets[i][0], offsets[i][1], static_cast<float>(targetW),
                            static_cast<float>(targetH)};
        SDL_RenderCopyF(renderer, tex, nullptr, &dst);
    }
    SDL_SetTextureAlphaMod(tex, 255);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
}

}  // namespace

void ScreenBlur::Awake() {
    SetLayer(engine::DrawLayer::kUi);
    SetOrder(kSortOrder);
}

float ScreenBlur::Strength() const {
    if (!processing || !blur || blurAmount <= 0) return 0;
    return std::sqrt(std::min(blurAmount / kFullAmount, 1.0f));
}

bool ScreenBlur::EnsureTargets(int width, int height) {
    if (width == _width && height == _height && _levels[0] && _levels[0]->Get()) return true;
    const engine::Graphics& graphics = GetRuntime().GetGraphics();
    std::string error;
    for (int i = 0; i < kLevels; ++i) {
        const int w = std::max(1, width >> (i + 1)), h = std::max(1, height >> (i + 1));
        _levels[i] = engine::Texture::CreateTarget(graphics, w, h, error);
        if (!_levels[i]) return false;
        SDL_SetTextureScaleMode(_levels[i]->Get(), SDL_ScaleModeLinear);
    }
    _width = width;
    _height = height;
    return true;
}

void ScreenBlur::Draw(engine::RenderContext& context) {
    const float strength = Strength();
    if (strength <= 0.001f || !context.renderer || context.width <= 0 || context.height <= 0) return;
    if (!EnsureTargets(context.width, context.height)) return;
    SDL_Renderer* renderer = context.renderer;

    // The picture so far, at half size.
    engine::Texture& top = *_levels[0];
    if (!context.PushTarget(top)) return;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    GetRuntime().RenderBelow(context, *this);
    context.PopTarget();

    // Down the chain and back up, averaging four taps each way.
    for (int i = 1; i < kLevels; ++i) {
        if (!context.PushTarget(*_levels[i])) return;
        FourTap(renderer, *_levels[i - 1], _levels[i]->Width(), _levels[i]->Height());
        context.PopTarget();
    }
    for (int i = kLevels - 2; i >= 0; --i) {
        if (!context.PushTarget(*_levels[i])) return;
        FourTap(renderer, *_levels[i + 1], _levels[i]->Width(), _levels[i]->Height());
        context.PopTarget();
    }

    SDL_Texture* blurred = top.Get();
    SDL_SetTextureBlendMode(blurred, SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(blurred, static_cast<Uint8>(std::lround(255.0f * strength)));
    SDL_RenderCopy(renderer, blurred, nullptr, nullptr);
    SDL_SetTextureAlphaMod(blurred, 255);
    ++_passes;
}

}  // namespace koikoi
