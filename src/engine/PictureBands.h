// Pictures of any pixel format read as ARGB8888 a band of rows at a time, and resampled from there:
// a large decoded picture (often palette or RGB pixels) is never copied whole into the texture
// format on top of itself and the texture made from it.
#pragma once

#include <cstdint>

struct SDL_Surface;

namespace koikoi::engine {

// Rows of `source` converted into ARGB8888, `rows` of them at a time (colour-keyed pixels become
// transparent). The source is read as it is, alpha included, and left as it was.
class PictureBands {
public:
    explicit PictureBands(SDL_Surface* source, int rows = 64);
    PictureBands(const PictureBands&) = delete;
    PictureBands& operator=(const PictureBands&) = delete;
    ~PictureBands();

    bool Valid() const { return _band != nullptr; }
    // Converts the band that starts at source row `first`; false when SDL cannot.
    bool Load(int first);
    int First() const { return _first; }
    int Rows() const { return _rows; }  // rows of the band loaded (fewer at the picture's foot)
    // A row of the band loaded (First() <= y < First() + Rows()), `width` pixels.
    const std::uint32_t* Row(int y) const;
    // The loaded band: its first row's pixels and the bytes from one row to the next.
    const void* Pixels() const;
    int Pitch() const;

private:
    SDL_Surface* _source;
    SDL_Surface* _band = nullptr;
    int _first = 0, _rows = 0;
    int _blendMode = 0;  // the source's, given back at the end
};

// A new ARGB8888 picture of `width` x `height` with `source` resampled linearly: each pixel from
// the 2x2 source pixels about its centre (at exactly half the size, a 2x2 box). Null when SDL
// cannot make the surfaces.
SDL_Surface* StretchLinear(SDL_Surface* source, int width, int height);

}  // namespace koikoi::engine
