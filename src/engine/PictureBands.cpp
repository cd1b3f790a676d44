/*
 * Reads a picture as ARGB8888 in bands and stretches it linearly from them. RowsOf wraps some
 * source rows without copying, Load converts that view into the band the object owns, and Row
 * hands out its pixels. StretchLinear works out the source pixels and weights of its columns and
 * rows beforehand, then goes down the target and loads a new band when a row needs it. A source
 * that is ARGB8888 already goes to SDL's own stretch instead.
 */
#include "engine/PictureBands.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace koikoi::engine {

SDL_Surface* RowsOf(SDL_Surface* source, int first, int rows) {
    // A surface that must be locked has no dependable pixel pointer until then, so it is refused
    // rather than wrapped.
    if (!source || SDL_MUSTLOCK(source) || first < 0 || rows <= 0 || first + rows > source->h) return nullptr;
    SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(
        static_cast<Uint8*>(source->pixels) + static_cast<size_t>(first) * static_cast<size_t>(source->pitch),
        source->w, rows, source->format->BitsPerPixel, source->pitch, source->format->format);
    if (!view) return nullptr;
    if (source->format->palette) SDL_SetSurfacePalette(view, source->format->palette);
    Uint32 key = 0;
    if (SDL_GetColorKey(source, &key) == 0) SDL_SetColorKey(view, SDL_TRUE, key);
    return view;
}

PictureBands::~PictureBands() {
    if (_band) SDL_FreeSurface(_band);
}

bool PictureBands::Load(int first) {
    if (!_source || first < 0 || first >= _source->h) return false;
    if (_band) SDL_FreeSurface(_band);
    _first = first;
    // With 100 source rows and 64 per band, a band from row 63 holds the 37 that are left.
    _rows = std::min(_rowsPerBand, _source->h - first);
    SDL_Surface* view = RowsOf(_source, first, _rows);
    _band = view ? SDL_ConvertSurfaceFormat(view, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    // The conversion copied the pixels, and freeing the view leaves the source's own pixels alone.
    if (view) SDL_FreeSurface(view);
    // Zero rows tells StretchLinear that no band is loaded.
    if (!_band) _rows = 0;
    return _band != nullptr;
}

// The pitch is in bytes and may exceed four times the width, so the step is taken on a byte
// pointer.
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
        // Halving 4 pixels to 2 gives 0.5 and 2.5: pixels 0 and 1, then 2 and 3, each with weight
        // 128. Enlarging can put the first centre below 0, hence the floor.
        const double at = std::max(0.0, (i + 0.5) * scale - 0.5);
        const int first = std::min(static_cast<int>(at), from - 1);
        // At the far edge both taps are the last pixel, so the weight no longer matters.
        const int second = std::min(first + 1, from - 1);
        taps[static_cast<size_t>(i)] = {first, second, static_cast<int>(std::lround((at - first) * 256))};
    }
    return taps;
}

// a + (b - a) * weight / 256 for each byte, two bytes at a time (each in a 16-bit lane).
std::uint32_t Blend(std::uint32_t a, std::uint32_t b, int weight) {
    const auto w = static_cast<std::uint32_t>(weight), v = 256 - w;
    // The added 0x80 rounds each lane. The largest sum, 255 * 256 + 128 = 65408, still fits 16
    // bits, so nothing carries into the neighbour.
    const std::uint32_t redBlue = (((a & 0xff00ffu) * v + (b & 0xff00ffu) * w + 0x800080u) >> 8) & 0xff00ffu;
    // These bytes were shifted down before multiplying, so the products already stand in their
    // final places and need no shift back.
    const std::uint32_t alphaGreen = (((a >> 8) & 0xff00ffu) * v + ((b >> 8) & 0xff00ffu) * w + 0x800080u) & 0xff00ff00u;
    return redBlue | alphaGreen;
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
    const std::vector<Tap> columns = Taps(width, source->w), rows = Taps(height, source->h);
    for (int y = 0; y < height; ++y) {
        // If a band holds rows 0 to 63 and this row needs 63 and 64, the next band starts at 63 so
        // that both are in it.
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
