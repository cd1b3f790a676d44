#include "engine/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/PictureBands.h"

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
    bool ok = texture != nullptr;
    {
        PictureBands bands(surface, kBandRows);
        for (int y = 0; ok && y < surface->h; y += kBandRows) {
            ok = bands.Load(y);
            const SDL_Rect to{0, y, surface->w, bands.Rows()};
            ok = ok && SDL_UpdateTexture(texture, &to, bands.Pixels(), bands.Pitch()) == 0;
        }
    }
    if (ok) return texture;
    if (texture) SDL_DestroyTexture(texture);
    return SDL_CreateTextureFromSurface(renderer, surface);
}

// The first halved level of `surface` (half as high, and half as wide unless `heightOnly`), made
// straight from the picture in whatever format it is; null when SDL cannot.
SDL_Surface* FirstLevel(SDL_Surface* surface, bool heightOnly = false) {
    return StretchLinear(surface, heightOnly ? surface->w : surface->w / 2, surface->h / 2);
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

// floor(log2) gives the level: 5 gives 2, so _mips[1] at quarter size, still larger than the
// drawing at a fifth. The negated test also sends NaN to the full texture, and min stops at the
// smallest level there is.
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
        SDL_Surface* level = FirstLevel(surface);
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
    SDL_Surface* level = surface->w >= 16 && surface->h >= 16 ? FirstLevel(surface) : nullptr;
    texture->AddLevels(level, graphics, false);
    return texture;
}

void Texture::AddLevels(SDL_Surface* level, const Graphics& graphics, bool heightOnly) {
    if (!level) return;
    size_t before = _mips.size();
    AddMip(level, graphics);
    while (_mips.size() > before && level->h >= 16 && (heightOnly || level->w >= 16)) {
        before = _mips.size();
        if (!HalveLevel(level, heightOnly)) break;
        AddMip(level, graphics);
    }
    SDL_FreeSurface(level);
}

std::shared_ptr<Texture> Texture::LoadAtHeight(const Graphics& graphics, const std::filesystem::path& file,
                                               std::string& error, int height) {
    SDL_Surface* surface = LoadSurface(graphics, file, error);
    if (!surface) return nullptr;
    // Drawn at more than 2/3 of its rows, the picture is kept whole: two resamplings one after the
    // other would soften its finest detail, for little memory.
    if (height > 0 && surface->h * 2 > height * 3) {
        const int width = std::max(1, static_cast<int>(std::lround(static_cast<double>(surface->w) * height / surface->h)));
        if (SDL_Surface* fitted = StretchLinear(surface, width, height)) {
            SDL_FreeSurface(surface);
            surface = fitted;
        }
    }
    auto texture = FromSurface(graphics, surface, error);
    SDL_FreeSurface(surface);
    return texture;
}

std::shared_ptr<Texture> Texture::LoadRows(const Graphics& graphics, const std::filesystem::path& file,
                                           std::string& error, float top, float bottom) {
    SDL_Surface* surface = LoadSurface(graphics, file, error);
    if (!surface) return nullptr;
    const auto row = [&](float at) {
        return std::clamp(static_cast<int>(std::lround(std::clamp(at, 0.0f, 1.0f) * static_cast<float>(surface->h))), 0,
                          surface->h);
    };
    const int first = std::min(row(top), surface->h - 1), rows = std::max(1, row(bottom) - first);
    std::shared_ptr<Texture> texture;
    if (SDL_Surface* band = RowsOf(surface, first, rows)) {
        texture = FromSurface(graphics, band, error);
        SDL_FreeSurface(band);
    } else {
        error = "rows not read: " + std::string(SDL_GetError());
    }
    SDL_FreeSurface(surface);
    return texture;
}

std::shared_ptr<Texture> Texture::LoadForFloor(const Graphics& graphics, const std::filesystem::path& file,
                                               std::string& error) {
    SDL_Surface* surface = LoadSurface(graphics, file, error);
    if (!surface) return nullptr;
    auto texture = FloorFromSurface(graphics, surface, error);
    SDL_FreeSurface(surface);
    return texture;
}

std::shared_ptr<Texture> Texture::FloorFromSurface(const Graphics& graphics, SDL_Surface* surface,
                                                   std::string& error) {
    auto texture = FromSurface(graphics, surface, error);
    if (!texture) return texture;
    texture->_choice = MipChoice::Height;
    texture->AddLevels(surface->h >= 16 ? FirstLevel(surface, true) : nullptr, graphics, true);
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
