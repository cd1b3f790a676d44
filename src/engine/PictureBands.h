// Pictures of any pixel format read as ARGB8888 a band of rows at a time, and resampled from there:
// a large decoded picture (often palette or RGB pixels) is never copied whole into the texture
// format on top of itself and the texture made from it.
#pragma once

#include <cstdint>

struct SDL_Surface;

namespace koikoi::engine {

// A surface over `rows` rows of `source` from row `first` (no copy: it uses the source's pixels, so
// it must go first), with the source's palette and colour key; null when SDL cannot make it.
SDL_Surface* RowsOf(SDL_Surface* source, int first, int rows);

// Rows of `source` converted into ARGB8888 as SDL converts the whole picture, `rows` of them at a time.
class PictureBands {
public:
    explicit PictureBands(SDL_Surface* source, int rows = 64) : _source(source), _rowsPerBand(rows) {}
    PictureBands(const PictureBands&) = delete;
    PictureBands& operator=(const PictureBands&) = delete;
    ~PictureBands();

    // Converts the band that starts at source row `first`; false when SDL cannot.
    bool Load(int first);
    int First() const { return _first; }
    int Rows() const { return _rows; }  // rows of the band loaded (fewer at the picture's foot)
    // A row of the band loaded (First() <= y < First() + Rows()).
    const std::uint32_t* Row(int y) const;
    // The loaded band: its first row's pixels and the bytes from one row to the next.
    const void* Pixels() const;
    int Pitch() const;

private:
    SDL_Surface* _source;
    int _rowsPerBand;
    SDL_Surface* _band = nullptr;
    int _first = 0, _rows = 0;
};

// A new ARGB8888 picture of `width` x `height` with `source` resampled linearly: each pixel from
// the 2x2 source pixels about its centre (at exactly half the size, a 2x2 box). Null when SDL
// cannot make the surfaces.
SDL_Surface* StretchLinear(SDL_Surface* source, int width, int height);

}  // namespace koikoi::engine
