#include "engine/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace koikoi::engine {

namespace {
std::uint64_t NextSerial() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

std::shared_ptr<Texture> Wrap(const Graphics& graphics, SDL_Texture* texture, std::string& error) {
    if (!texture) {
        error = SDL_GetError();
        return nullptr;
    }
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return std::make_shared<Texture>(texture, w, h, graphics);
}

// Replaces `level` (ARGB8888) by itself halved with linear filtering (a 2x2 box on the source, or a
// 2-row box with `heightOnly`); false, with `level` unchanged, when SDL cannot make or fill the
// smaller surface.
bool HalveLevel(SDL_Surface*& level, bool heightOnly = false) {
    SDL_Surface* half = SDL_CreateRGBSurfaceWithFormat(0, heightOnly ? level->w : level->w / 2, level->h / 2, 32,
                                                       SDL_PIXELFORMAT_ARGB8888);
    if (!half || SDL_SoftStretchLinear(level, nullptr, half, nullptr) != 0) {
        if (half) SDL_FreeSurface(half);
        return false;
    }
    SDL_FreeSurface(level);
    level = half;
    return true;
}

// A texture of `surface`'s pixels. A picture in another format than the texture's is converted a
// band of rows at a time: SDL_CreateTextureFromSurface would first make a converted copy of the
// whole picture, as large as the texture, on top of the decoded picture and the texture itself.
SDL_Texture* CreateTextureFrom(SDL_Renderer* renderer, SDL_Surface* surface) {
    constexpr int kBandRows = 64;
    if (surface->format->format == SDL_PIXELFORMAT_ARGB8888 || surface->h <= kBandRows)
        return SDL_CreateTextureFromSurface(renderer, surface);
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, surface->w, surface->h);
    SDL_Surface* band = SDL_CreateRGBSurfaceWithFormat(0, surface->w, kBandRows, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetSurfaceBlendMode(surface, &mode);
    SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);  // copied as they are, alpha included
    bool ok = texture && band;
    for (int y = 0; ok && y < surface->h; y += kBandRows) {
        const int rows = std::min(kBandRows, surface->h - y);
        SDL_Rect from{0, y, surface->w, rows};
        SDL_FillRect(band, nullptr, 0);  // colour-keyed pixels stay transparent
        ok = SDL_BlitSurface(surface, &from, band, nullptr) == 0;
        const SDL_Rect to{0, y, surface->w, rows};
        ok = ok && SDL_UpdateTexture(texture, &to, band->pixels, band->pitch) == 0;
    }
    SDL_SetSurfaceBlendMode(surface, mode);
    if (band) SDL_FreeSurface(band);
    if (ok) return texture;
    if (texture) SDL_DestroyTexture(texture);
    return SDL_CreateTextureFromSurface(renderer, surface);
}

}  // namespace

Texture::Texture(SDL_Texture* texture, int width, int height, const Graphics& graphics)
    : _texture(texture), _width(width), _height(height), _graphics(graphics.Token()) {
    Uint32 format = 0;
    int access = 0;
    if (texture && SDL_QueryTexture(texture, &format, &access, nullptr, nullptr) == 0)
        _target = access == SDL_TEXTUREACCESS_TARGET;
    MarkChanged();
}

void Texture::MarkChanged() {
    _serial = NextSerial();
    if (_texture) SDL_SetTextureUserData(_texture, reinterpret_cast<void*>(static_cast<std::uintptr_t>(_serial)));
}

std::uint64_t Texture::SerialOf(SDL_Texture* texture) {
    if (!texture) return 0;
    if (void* data = SDL_GetTextureUserData(texture)) return reinterpret_cast<std::uintptr_t>(data);
    return reinterpret_cast<std::uintptr_t>(texture) | (std::uint64_t{1} << 63);
}

Texture::~Texture() {
    if (_texture && RendererAlive()) SDL_DestroyTexture(_texture);
}

const Texture& Texture::ForMinification(float minification) const {
    if (_mips.empty() || !(minification >= 2)) return *this;
    const int level =
        std::min(static_cast<int>(std::floor(std::log2(minification))), static_cast<int>(_mips.size()));
    return *_mips[static_cast<size_t>(level - 1)];
}

const Texture& Texture::ForMinification(float shrinkU, float shrinkV) const {
    // A level early: from a shrink of 2^0.3 (about 1.23) on, the next smaller level is drawn.
    constexpr float kEarly = 0.7f;
    switch (_choice) {
        case MipChoice::Sharp: return ForMinification(std::min(shrinkU, shrinkV));
        case MipChoice::Smooth: return ForMinification(std::max(shrinkU, shrinkV) * std::exp2(kEarly));
        case MipChoice::Height: return ForMinification(shrinkV * std::exp2(kEarly));
    }
    return *this;
}

void Texture::AddMip(SDL_Surface* level, const Graphics& graphics) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(graphics.Renderer(), level);
    if (!t) return;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    _mips.push_back(std::make_unique<Texture>(t, level->w, level->h, graphics));
}

namespace {
// The picture of `file`, or null with the error (also when there is nothing to draw it with).
SDL_Surface* LoadSurface(const Graphics& graphics, const std::filesystem::path& file, std::string& error) {
    if (!graphics.Renderer()) {
        error = "no renderer";
        return nullptr;
    }
    SDL_Surface* surface = IMG_Load(file.string().c_str());
    if (!surface) error = IMG_GetError();
    return surface;
}
}  // namespace

std::shared_ptr<Texture> Texture::Load(const Graphics& graphics, const std::filesystem::path& file,
                                       std::string& error, bool mipmaps, int maxHeight) {
    SDL_Surface* surface = LoadSurface(graphics, file, error);
    if (!surface) return nullptr;
    auto texture = FromSurface(graphics, surface, error, mipmaps, maxHeight);
    SDL_FreeSurface(surface);
    return texture;
}

std::shared_ptr<Texture> Texture::FromSurface(const Graphics& graphics, SDL_Surface* surface,
                                              std::string& error, bool mipmaps, int maxHeight) {
    if (!graphics.Renderer() || !surface) {
        error = graphics.Renderer() ? "no image" : "no renderer";
        return nullptr;
    }
    if (mipmaps && maxHeight > 0 && surface->h / 2 >= maxHeight && surface->w >= 16 && surface->h >= 16) {
        // Halved as the levels below are, so that the levels kept hold the same pixels.
        SDL_Surface* level = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        while (level && level->h / 2 >= maxHeight && level->w >= 16 && level->h >= 16)
            if (!HalveLevel(level)) break;
        if (level) {
            auto texture = FromSurface(graphics, level, error, true);
            SDL_FreeSurface(level);
            return texture;
        }
    }
    auto texture = Wrap(graphics, CreateTextureFrom(graphics.Renderer(), surface), error);
    if (!texture || !mipmaps) return texture;
    // Each level is the previous one halved with linear filtering (a 2x2 box on the source).
    SDL_Surface* level = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    while (level && level->w >= 16 && level->h >= 16) {
        const size_t before = texture->_mips.size();
        if (!HalveLevel(level)) break;
        texture->AddMip(level, graphics);
        if (texture->_mips.size() == before) break;
    }
    if (level) SDL_FreeSurface(level);
    return texture;
}

std::shared_ptr<Texture> Texture::LoadAtHeight(const Graphics& graphics, const std::filesystem::path& file,
                                               std::string& error, int height) {
    SDL_Surface* surface = LoadSurface(graphics, file, error);
    if (!surface) return nullptr;
    // Drawn at more than 2/3 of its rows, the picture is kept whole: two resamplings one after the
    // other would soften its finest detail, for little memory.
    if (height > 0 && surface->h * 2 > height * 3) {
        const int width = std::max(1, static_cast<int>(std::lround(static_cast<double>(surface->w) * height / surface->h)));
        SDL_Surface* source = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_Surface* fitted =
            source ? SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888) : nullptr;
        if (fitted && SDL_SoftStretchLinear(source, nullptr, fitted, nullptr) == 0) std::swap(surface, fitted);
        if (fitted) SDL_FreeSurface(fitted);
        if (source) SDL_FreeSurface(source);
    }
    auto texture = FromSurface(graphics, surface, error);
    SDL_FreeSurface(surface);
    return texture;
}

std::shared_ptr<Texture> Texture::LoadForFloor(const Graphics& graphics, const std::filesystem::path& file,
                                               std::string& error) {
    SDL_Surface* decoded = LoadSurface(graphics, file, error);
    if (!decoded) return nullptr;
    // In the levels' format at once, the decoded picture freed before the texture and its levels are
    // made: the largest picture of its screen, it would otherwise be held three times over.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
    if (surface) SDL_FreeSurface(decoded);
    else surface = decoded;
    auto texture = FloorFromSurface(graphics, surface, error);
    SDL_FreeSurface(surface);
    return texture;
}

std::shared_ptr<Texture> Texture::FloorFromSurface(const Graphics& graphics, SDL_Surface* surface,
                                                   std::string& error) {
    auto texture = FromSurface(graphics, surface, error);
    if (!texture) return texture;
    texture->_choice = MipChoice::Height;
    // The first level is halved from the picture itself when it is in the levels' format already.
    SDL_Surface* level = nullptr;
    if (surface->format->format == SDL_PIXELFORMAT_ARGB8888 && surface->h >= 16) {
        level = SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h / 2, 32, SDL_PIXELFORMAT_ARGB8888);
        if (level && SDL_SoftStretchLinear(surface, nullptr, level, nullptr) == 0) {
            texture->AddMip(level, graphics);
        } else if (level) {
            SDL_FreeSurface(level);
            level = nullptr;
        }
    }
    if (!level) level = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    while (level && level->h >= 16) {
        const size_t before = texture->_mips.size();
        if (!HalveLevel(level, true)) break;
        texture->AddMip(level, graphics);
        if (texture->_mips.size() == before) break;
    }
    if (level) SDL_FreeSurface(level);
    return texture;
}

std::shared_ptr<Texture> Texture::CreateTarget(const Graphics& graphics, int width, int height,
                                               std::string& error) {
    if (!graphics.Renderer()) {
        error = "no renderer";
        return nullptr;
    }
    if (width <= 0 || height <= 0) {
        error = "empty size";
        return nullptr;
    }
    return Wrap(graphics,
                SDL_CreateTexture(graphics.Renderer(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                  width, height),
                error);
}

std::shared_ptr<Texture> Texture::Solid(const Graphics& graphics, int width, int height, Color color,
                                        std::string& error) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_FillRect(surface, nullptr,
                 SDL_MapRGBA(surface->format, ColorByte(color.r), ColorByte(color.g), ColorByte(color.b),
                             ColorByte(color.a)));
    auto texture = FromSurface(graphics, surface, error);
    SDL_FreeSurface(surface);
    return texture;
}

}  // namespace koikoi::engine
