// Stretched copies kept for SDL's software renderer.
//
// That renderer draws a scaled texture copy by stretching the source into a temporary picture of
// the destination's size (allocated, cleared, filled and freed for every copy) and blending that.
// Most copies on a table keep their size from frame to frame (the felt, cards lying or sliding), so
// this keeps the stretched picture of a copy drawn at the same size in two frames running, and
// draws it unscaled: the same stretch of the same pixels, blended the same way, so the same picture.
// Copies that change size every frame (a card growing) are drawn as before. A kept copy goes when a
// frame passes without it, or when its texture's pixels change (Texture::SerialOf). A large kept copy
// with no transparent pixel (the felt) is drawn onto the window without blending, which gives the
// same colours and spares reading the window back.
//
//   cache.BeginFrame(renderer);              // once per drawn frame
//   if (!cache.Copy(renderer, texture, src, dst)) SDL_RenderCopyF(renderer, texture, &src, &dst);
#pragma once

#include <SDL.h>

#include <cstdint>
#include <cstddef>
#include <tuple>
#include <vector>

namespace koikoi::engine {

class ScaledCopyCache {
public:
    // Copies followed at once; beyond them a copy is drawn as it comes. Fixed, so that frames allocate
    // nothing.
    static constexpr std::size_t kCapacity = 256;

    ScaledCopyCache() { _entries.reserve(kCapacity); }
    ScaledCopyCache(const ScaledCopyCache&) = delete;
    ScaledCopyCache& operator=(const ScaledCopyCache&) = delete;
    ~ScaledCopyCache() { Clear(); }

    // Starts a frame drawn with `renderer`: copies not drawn in the frame before go. Only SDL's
    // software renderer keeps copies (the others stretch for free).
    void BeginFrame(SDL_Renderer* renderer);
    // Draws `src` of `texture` (with its colour, alpha and blend modes) at `dst`, as SDL_RenderCopyF
    // would; false when it did not (the caller then draws it itself).
    bool Copy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst);
    void Clear();
    std::size_t Size() const { return _entries.size(); }
    std::size_t KeptPictures() const;

private:
    // texture, its serial, source rectangle, destination size
    using Key = std::tuple<SDL_Texture*, std::uint64_t, int, int, int, int, int, int>;
    struct Entry {
        Key key;
        SDL_Texture* stretched = nullptr;  // made at the second frame the copy is drawn
        bool opaque = false;               // every pixel of it is: a plain copy draws it as blending would
        std::int64_t lastFrame = 0;
    };
    bool Usable(SDL_Renderer* renderer, const SDL_Rect& dst) const;
    SDL_Texture* Stretch(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& src, int w, int h,
                         bool& opaque) const;

    std::vector<Entry> _entries;
    SDL_Renderer* _renderer = nullptr;
    bool _software = false;
    std::int64_t _frame = 0;
};

// Draws `src` of `texture` at `dst` tinted by `color` (then mirrored by `flip`, SDL_RendererFlip), from
// the kept copies when there are (`cache` may be null), and leaves the texture's modulation as it was.
void DrawTextureCopy(SDL_Renderer* renderer, ScaledCopyCache* cache, SDL_Texture* texture, const SDL_Rect& src,
                     const SDL_FRect& dst, SDL_Color color, int flip = SDL_FLIP_NONE);

}  // namespace koikoi::engine
