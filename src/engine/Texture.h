// GPU textures of the SDL renderer, shared by value through std::shared_ptr.
//
// A Texture remembers the renderer it was made for; when that renderer has been destroyed first
// (Graphics::Invalidate), the Texture draws nothing and releases nothing (SDL freed it with the
// renderer).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace koikoi::engine {

// The renderer textures are created on. Copies share one state: once Invalidate is called on any
// of them (just before the renderer is destroyed), every copy and every texture sees it gone.
class Graphics {
public:
    struct State {
        SDL_Renderer* renderer = nullptr;
    };

    Graphics() = default;
    explicit Graphics(SDL_Renderer* renderer) : _state(std::make_shared<State>(State{renderer})) {}
    SDL_Renderer* Renderer() const { return _state ? _state->renderer : nullptr; }
    std::weak_ptr<State> Token() const { return _state; }
    void Invalidate() {
        if (_state) _state->renderer = nullptr;
    }

private:
    std::shared_ptr<State> _state;
};

class Texture {
public:
    // How a mipmapped texture picks the level to draw from the shrink of its two sides on screen.
    //   Sharp:  by the lesser shrink, so a card seen edge-on stays sharp lengthwise (the default).
    //   Smooth: by the greater, a level early (no level is sampled at more than about 1.2 texels a
    //           pixel): fine repeating patterns, such as woven straw on a turning mat, would
    //           otherwise alias into moiré.
    //   Height: the levels are halved in height only and picked by the shrink in height, a level
    //           early: a floor seen at a grazing angle, foreshortened in depth but not in width.
    enum class MipChoice { Sharp, Smooth, Height };

    // Takes ownership of the SDL texture, made on `graphics`' renderer.
    Texture(SDL_Texture* texture, int width, int height, const Graphics& graphics);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture();

    // Null once the renderer is gone.
    SDL_Texture* Get() const { return RendererAlive() ? _texture : nullptr; }
    int Width() const { return _width; }
    int Height() const { return _height; }
    bool IsRenderTarget() const { return _target; }

    // A number no other texture of the run has had, new whenever the pixels change (MarkChanged):
    // what a frame's digest (FrameDigest.h) knows a texture by. SerialOf reads it from the SDL
    // texture (kept as its user data); a texture made elsewhere gives its address with the top bit set.
    std::uint64_t Serial() const { return _serial; }
    void MarkChanged();
    static std::uint64_t SerialOf(SDL_Texture* texture);

    // The texture to draw when each of its pixels covers `minification` of them on screen (2: drawn
    // at half size): the largest mip level that is still at least as large as the drawing, or the
    // texture itself without mipmaps. Texture coordinates are the same at every level.
    const Texture& ForMinification(float minification) const;
    // The same for a drawing that shrinks the width `shrinkU` and the height `shrinkV` times, as
    // MipChoice says.
    const Texture& ForMinification(float shrinkU, float shrinkV) const;
    size_t MipCount() const { return _mips.size(); }
    MipChoice Choice() const { return _choice; }
    // Sharp or Smooth, for a texture with levels halved both ways (Height is made by LoadForFloor).
    void SetMipChoice(MipChoice choice) {
        if (choice != MipChoice::Height && _choice != MipChoice::Height) _choice = choice;
    }

    // A PNG (or any format SDL_image reads); null and `error` on failure. With `mipmaps`, halved
    // copies are made down to 8 pixels (for textures drawn much smaller than they are, like cards).
    // With `maxHeight` too, the levels that are twice that height or more are left out: the texture
    // starts at the first level that is still at least maxHeight high (a picture never drawn higher
    // than that keeps a quarter of its memory or less, with the same pixels at the levels it has).
    static std::shared_ptr<Texture> Load(const Graphics& graphics, const std::filesystem::path& file,
                                         std::string& error, bool mipmaps = false, int maxHeight = 0);
    static std::shared_ptr<Texture> FromSurface(const Graphics& graphics, SDL_Surface* surface,
                                                std::string& error, bool mipmaps = false, int maxHeight = 0);
    // A picture drawn at most `height` pixels high and never much smaller (a backdrop that covers
    // the screen): a picture more than 1.5 times taller is scaled to `height` rows on loading
    // (linear filtering, as the renderer would sample it), keeping its shape; no mipmaps.
    static std::shared_ptr<Texture> LoadAtHeight(const Graphics& graphics, const std::filesystem::path& file,
                                                 std::string& error, int height);
    // The rows of a picture between `top` and `bottom`, fractions of its height (0 the top row, 1 the
    // foot): a picture of which a screen only ever shows a band keeps only that band.
    static std::shared_ptr<Texture> LoadRows(const Graphics& graphics, const std::filesystem::path& file,
                                             std::string& error, float top, float bottom);
    // A picture for a floor (MipChoice::Height): levels halved in height only, down to 8 pixels,
    // each a 2-row box of the one above.
    static std::shared_ptr<Texture> LoadForFloor(const Graphics& graphics, const std::filesystem::path& file,
                                                 std::string& error);
    static std::shared_ptr<Texture> FloorFromSurface(const Graphics& graphics, SDL_Surface* surface,
                                                     std::string& error);
    // A texture that can be drawn into (RenderContext::PushTarget).
    static std::shared_ptr<Texture> CreateTarget(const Graphics& graphics, int width, int height,
                                                 std::string& error);
    // A solid colour texture (placeholders, tests).
    static std::shared_ptr<Texture> Solid(const Graphics& graphics, int width, int height, Color color,
                                          std::string& error);

private:
    SDL_Texture* _texture;
    int _width;
    int _height;
    bool _target = false;
    std::uint64_t _serial = 0;
    bool RendererAlive() const {
        const auto state = _graphics.lock();
        return state && state->renderer;
    }

    std::weak_ptr<Graphics::State> _graphics;
    std::vector<std::unique_ptr<Texture>> _mips;  // level 1 (half size), 2, ...
    MipChoice _choice = MipChoice::Sharp;
    void AddMip(SDL_Surface* level, const Graphics& graphics);
    // Adds `level` (ARGB8888, taken and freed) and the levels halved from it down to 8 pixels.
    void AddLevels(SDL_Surface* level, const Graphics& graphics, bool heightOnly);
};

}  // namespace koikoi::engine
