#include "engine/ScaledCopyCache.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/Texture.h"

namespace koikoi::engine {

namespace {

constexpr int kOpaqueCheckPixels = 256 * 256;  // smaller copies are blended, as they come

// Every pixel of the render target (w x h) has full alpha.
bool AllOpaque(SDL_Renderer* renderer, int w, int h) {
    std::vector<Uint32> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) != 0) return false;
    return std::all_of(pixels.begin(), pixels.end(), [](Uint32 p) { return (p >> 24) == 0xff; });
}

}  // namespace

void ScaledCopyCache::BeginFrame(SDL_Renderer* renderer) {
    if (renderer != _renderer) {
        Clear();
        _renderer = renderer;
        SDL_RendererInfo info{};
        _software = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && info.name &&
                    std::strcmp(info.name, "software") == 0;
    }
    ++_frame;
    std::erase_if(_entries, [this](const Entry& e) {
        if (e.lastFrame >= _frame - 1) return false;
        if (e.stretched) SDL_DestroyTexture(e.stretched);
        return true;
    });
}

void ScaledCopyCache::Clear() {
    for (const Entry& entry : _entries)
        if (entry.stretched) SDL_DestroyTexture(entry.stretched);
    _entries.clear();
}

std::size_t ScaledCopyCache::KeptPictures() const {
    std::size_t n = 0;
    for (const Entry& entry : _entries) n += entry.stretched != nullptr;
    return n;
}

// Where the kept copy can stand in: no clip rectangle, no scale, a destination that shows on the
// target and is not much larger than it. A copy that the target's edge cuts is kept whole and cut
// when drawn (SDL would stretch only the part that shows, sampled at slightly different places).
bool ScaledCopyCache::Usable(SDL_Renderer* renderer, const SDL_Rect& dst) const {
    if (!_software || renderer != _renderer || SDL_RenderIsClipEnabled(renderer)) return false;
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer, &sx, &sy);
    if (sx != 1 || sy != 1) return false;
    SDL_Rect viewport{};
    SDL_RenderGetViewport(renderer, &viewport);
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0) return false;
    if (SDL_Texture* target = SDL_GetRenderTarget(renderer))
        if (SDL_QueryTexture(target, nullptr, nullptr, &w, &h) != 0) return false;
    if (viewport.x != 0 || viewport.y != 0 || viewport.w != w || viewport.h != h) return false;
    const bool shows = dst.x < w && dst.y < h && dst.x + dst.w > 0 && dst.y + dst.h > 0;
    return dst.w > 0 && dst.h > 0 && shows &&
           static_cast<std::int64_t>(dst.w) * dst.h <= 2 * static_cast<std::int64_t>(w) * h;
}

// The source stretched to w x h exactly as SDL stretches it before blending: same format, no
// colour or alpha modulation, no blending.
SDL_Texture* ScaledCopyCache::Stretch(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& src, int w,
                                      int h, bool& opaque) const {
    Uint32 format = 0;
    if (SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr) != 0) return nullptr;
    SDL_Texture* stretched = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!stretched) return nullptr;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(texture, &a);
    SDL_GetTextureBlendMode(texture, &blend);
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    bool ok = SDL_SetRenderTarget(renderer, stretched) == 0;
    if (ok) {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        ok = SDL_RenderCopy(renderer, texture, &src, nullptr) == 0;
        opaque = ok && w * h >= kOpaqueCheckPixels && AllOpaque(renderer, w, h);
        SDL_SetTextureColorMod(texture, r, g, b);
        SDL_SetTextureAlphaMod(texture, a);
        SDL_SetTextureBlendMode(texture, blend);
    }
    if (SDL_SetRenderTarget(renderer, previous) != 0) ok = false;
    if (!ok) {
        SDL_DestroyTexture(stretched);
        return nullptr;
    }
    return stretched;
}

bool ScaledCopyCache::Copy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst) {
    // The software renderer's own rounding of a copy's destination.
    const SDL_Rect whole{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
                         static_cast<int>(dst.h)};
    if (!texture || (whole.w == src.w && whole.h == src.h) || !Usable(renderer, whole)) return false;
    // Only textures that carry their serial: another one's address may come back for a new texture.
    const std::uint64_t serial = Texture::SerialOf(texture);
    if (serial >> 63) return false;
    const Key key{texture, serial, src.x, src.y, src.w, src.h, whole.w, whole.h};
    auto found = std::find_if(_entries.begin(), _entries.end(), [&key](const Entry& e) { return e.key == key; });
    if (found == _entries.end()) {
        if (_entries.size() >= kCapacity) return false;
        _entries.push_back(Entry{key});
        found = _entries.end() - 1;
    }
    Entry& entry = *found;
    const bool steady = entry.lastFrame == _frame - 1 && _frame > 1;
    entry.lastFrame = _frame;
    if (!entry.stretched && steady) entry.stretched = Stretch(renderer, texture, src, whole.w, whole.h, entry.opaque);
    if (!entry.stretched) return false;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(texture, &a);
    SDL_GetTextureBlendMode(texture, &blend);
    SDL_SetTextureColorMod(entry.stretched, r, g, b);
    SDL_SetTextureAlphaMod(entry.stretched, a);
    // Blending full alpha over the window's opaque picture is a plain copy.
    const bool plain = entry.opaque && a == 255 && blend == SDL_BLENDMODE_BLEND && !SDL_GetRenderTarget(renderer);
    SDL_SetTextureBlendMode(entry.stretched, plain ? SDL_BLENDMODE_NONE : blend);
    const SDL_FRect at{dst.x, dst.y, static_cast<float>(whole.w), static_cast<float>(whole.h)};
    return SDL_RenderCopyF(renderer, entry.stretched, nullptr, &at) == 0;
}

void DrawTextureCopy(SDL_Renderer* renderer, ScaledCopyCache* cache, SDL_Texture* texture, const SDL_Rect& src,
                     const SDL_FRect& dst, SDL_Color color, int flip) {
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    if (flip != SDL_FLIP_NONE || !cache || !cache->Copy(renderer, texture, src, dst))
        SDL_RenderCopyExF(renderer, texture, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
}

}  // namespace koikoi::engine
