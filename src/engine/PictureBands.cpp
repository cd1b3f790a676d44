#include "engine/PictureBands.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace koikoi::engine {

PictureBands::PictureBands(SDL_Surface* source, int rows) : _source(source) {
    if (!source || rows <= 0) return;
    _band = SDL_CreateRGBSurfaceWithFormat(0, source->w, std::min(rows, std::max(source->h, 1)), 32,
                                           SDL_PIXELFORMAT_ARGB8888);
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetSurfaceBlendMode(source, &mode);
    _blendMode = static_cast<int>(mode);
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);  // copied as they are, alpha included
}

PictureBands::~PictureBands() {
    if (_source) SDL_SetSurfaceBlendMode(_source, static_cast<SDL_BlendMode>(_blendMode));
    if (_band) SDL_FreeSurface(_band);
}

bool PictureBands::Load(int first) {
    if (!_band || first < 0 || first >= _source->h) return false;
    _first = first;
    _rows = std::min(_band->h, _source->h - first);
    SDL_Rect from{0, first, _source->w, _rows};
    SDL_FillRect(_band, nullptr, 0);  // colour-keyed pixels stay transparent
    return SDL_BlitSurface(_source, &from, _band, nullptr) == 0;
}

const std::uint32_t* PictureBands::Row(int y) const {
    return reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(_band->pixels) +
                                                  static_cast<size_t>(y - _first) * static_cast<size_t>(_band->pitch));
}

const void* PictureBands::Pixels() const { return _band ? _band->pixels : nullptr; }

int PictureBands::Pitch() const { return _band ? _band->pitch : 0; }

namespace {
// The two source pixels about a target pixel's centre along one side, and the weight (of 256) of
// the second: target i of n covers source (i + 0.5) * from / n - 0.5.
struct Tap {
    int first, second, weight;
};

std::vector<Tap> Taps(int n, int from) {
    std::vector<Tap> taps(static_cast<size_t>(n));
    const double scale = static_cast<double>(from) / n;
    for (int i = 0; i < n; ++i) {
        const double at = std::max(0.0, (i + 0.5) * scale - 0.5);
        const int first = std::min(static_cast<int>(at), from - 1);
        const int second = std::min(first + 1, from - 1);
        taps[static_cast<size_t>(i)] = {first, second, static_cast<int>(std::lround((at - first) * 256))};
    }
    return taps;
}

std::uint32_t Blend(std::uint32_t a, std::uint32_t b, int weight) {  // per byte, weight of 256 on b
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const int ca = static_cast<int>((a >> shift) & 0xff), cb = static_cast<int>((b >> shift) & 0xff);
        out |= static_cast<std::uint32_t>((ca * (256 - weight) + cb * weight + 128) >> 8) << shift;
    }
    return out;
}
}  // namespace

SDL_Surface* StretchLinear(SDL_Surface* source, int width, int height) {
    if (!source || source->w <= 0 || source->h <= 0 || width <= 0 || height <= 0) return nullptr;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!target) return nullptr;
    if (source->format->format == SDL_PIXELFORMAT_ARGB8888) {  // nothing to convert: SDL's own
        if (SDL_SoftStretchLinear(source, nullptr, target, nullptr) == 0) return target;
        SDL_FreeSurface(target);
        return nullptr;
    }
    PictureBands bands(source);
    if (!bands.Valid()) {
        SDL_FreeSurface(target);
        return nullptr;
    }
    const std::vector<Tap> columns = Taps(width, source->w), rows = Taps(height, source->h);
    for (int y = 0; y < height; ++y) {
        const Tap& row = rows[static_cast<size_t>(y)];
        // Rows only go down the picture: a band is loaded again from the first row it needs.
        if (bands.Rows() == 0 || row.second >= bands.First() + bands.Rows())
            if (!bands.Load(row.first)) {
                SDL_FreeSurface(target);
                return nullptr;
            }
        const std::uint32_t* top = bands.Row(row.first);
        const std::uint32_t* bottom = bands.Row(row.second);
        auto* out = reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(target->pixels) +
                                                     static_cast<size_t>(y) * static_cast<size_t>(target->pitch));
        for (int x = 0; x < width; ++x) {
            const Tap& c = columns[static_cast<size_t>(x)];
            out[x] = Blend(Blend(top[c.first], top[c.second], c.weight),
                           Blend(bottom[c.first], bottom[c.second], c.weight), row.weight);
        }
    }
    return target;
}

}  // namespace koikoi::engine
