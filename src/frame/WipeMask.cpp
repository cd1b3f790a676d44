/*
 * Draws a cover that opens as Progress() nears 1, in the shape of a greyscale mask. DrawUi keeps a
 * working texture and, for a new progress or size, calls Compose, which has Prepare scale the
 * pictures and then joins each pixel's colour with an alpha looked up by its grey. The prepared
 * size and the composed progress tell which buffers still hold, so the setters and OnDisable reset
 * them. An empty mask path skips this and draws the whole picture or a flat colour.
 */
#include "frame/WipeMask.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/FrameDigest.h"
#include "engine/Runtime.h"
#include "frame/ResourceManager.h"

namespace koikoi {

namespace {

void FlatRect(SDL_Renderer* renderer, const SDL_FRect& rect, engine::Color c) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, engine::ColorByte(c.r), engine::ColorByte(c.g), engine::ColorByte(c.b),
                           engine::ColorByte(c.a));
    SDL_RenderFillRectF(renderer, &rect);
}

}  // namespace

void WipeMask::SetMaskSprite(std::string path) {
    if (path == _maskPath) return;
    _maskPath = std::move(path);
    _maskImage.reset();
    _maskTried = false;
    // No drawn size is 0, so the next Prepare rebuilds both scaled buffers.
    _preparedW = _preparedH = 0;
    _composedProgress = -1;
}

void WipeMask::SetImageSprite(std::string path) {
    if (path == _imagePath) return;
    _imagePath = std::move(path);
    _coverImage.reset();
    // The picture is held in two forms, decoded pixels for the masked cover and a texture for the
    // unmasked one; both belong to the old path.
    _plainImage.reset();
    _coverTried = false;
    _preparedW = _preparedH = 0;
    _composedProgress = -1;
}

std::uint8_t WipeMask::CoverAlpha(std::uint8_t grey, float progress, float edge) {
    const float g = static_cast<float>(grey) / 255.0f;
    // Darker greys open first, over a soft band `edge` wide, which must be above 0. At progress 0
    // every grey gives 255, at 1 every grey gives 0. With edge 0.2, grey 51 and progress 0.31:
    // (0.2 + 0.2 x 0.8 - 0.31) / 0.2 = 0.25, so alpha 64.
    const float a = std::clamp((edge + g * (1 - edge) - progress) / edge, 0.0f, 1.0f);
    return static_cast<std::uint8_t>(std::lround(a * 255.0f));
}

void WipeMask::Preload(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        if (path.empty() || _decoding.count(path)) continue;
        // Decodes on another thread. The lambda copies the path, since it can outlive the caller's
        // list, and the future is shared so that Picture can read it more than once.
        _decoding.emplace(path,
                          std::async(std::launch::async, [path] { return LoadPixelImage(path, kMaxRows); }).share());
    }
}

std::shared_ptr<const PixelImage> WipeMask::Picture(const std::string& path) {
    // Waits here if the background decoding is still running; a path that was not preloaded is
    // decoded on the calling thread.
    if (const auto it = _decoding.find(path); it != _decoding.end()) return it->second.get();
    return LoadPixelImage(path, kMaxRows);
}

bool WipeMask::Prepare(int w, int h) {
    if (w == _preparedW && h == _preparedH) return true;
    if (!_maskTried) {
        // Set before the attempt, so a file that cannot be read is not tried again on every frame.
        _maskTried = true;
        _maskImage = Picture(_maskPath);
    }
    if (!_coverTried && !_imagePath.empty()) {
        _coverTried = true;
        _coverImage = Picture(_imagePath);
    }
    if (!_maskImage) return false;
    _grey = StretchGrey(*_maskImage, w, h);
    if (_coverImage) {
        _rgb = CoverRgb(*_coverImage, w, h);
    } else {
        // Packed as 0xRRGGBB with the top byte zero, the place where Compose puts the alpha: red
        // 255, green 128, blue 0 gives 0xFF8000.
        const std::uint32_t flat = (static_cast<std::uint32_t>(engine::ColorByte(flatColor.r)) << 16) |
                                   (static_cast<std::uint32_t>(engine::ColorByte(flatColor.g)) << 8) |
                                   engine::ColorByte(flatColor.b);
        _rgb.assign(static_cast<size_t>(w) * static_cast<size_t>(h), flat);
    }
    _preparedW = w;
    _preparedH = h;
    _composedProgress = -1;
    return true;
}

bool WipeMask::Compose(int w, int h, float progress, std::vector<std::uint32_t>& out) {
    if (w <= 0 || h <= 0 || !Prepare(w, h)) return false;
    // Alpha depends only on the grey level, so 256 values are worked out once instead of one for
    // each pixel.
    std::uint32_t lut[256];
    for (int g = 0; g < 256; ++g)
        lut[g] = static_cast<std::uint32_t>(CoverAlpha(static_cast<std::uint8_t>(g), progress)) << 24;
    const size_t n = _grey.size();
    out.resize(n);
    for (size_t i = 0; i < n; ++i) out[i] = _rgb[i] | lut[_grey[i]];
    ++_composeCount;
    return true;
}

void WipeMask::DrawUi(const engine::UiDrawContext& context, const engine::Affine2& toCanvas,
                      const engine::Rect& localRect, float alpha) {
    const float progress = Progress();
    if (progress >= 1 || !context.renderer) return;
    const engine::Color tint = DrawColor(alpha);
    if (tint.a <= 0.001f) return;
    // Local y grows upwards and pixel y downwards, so the top-left pixel comes from y + height.
    const engine::Vec2 topLeft =
        context.ToPixels(toCanvas.Apply({localRect.x, localRect.y + localRect.height}));
    const engine::Vec2 bottomRight =
        context.ToPixels(toCanvas.Apply({localRect.x + localRect.width, localRect.y}));
    const SDL_FRect dest{topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
    if (dest.w <= 0 || dest.h <= 0) return;
    // With a digest, the state that decides the picture is recorded and nothing is loaded or
    // drawn.
    if (context.digest) {
        const float state[6] = {progress, tint.a, dest.x, dest.y, dest.w, dest.h};
        context.digest->AddValue(state);
        context.digest->AddValue(flatColor);
        context.digest->Add(_maskPath.data(), _maskPath.size());
        context.digest->Add(_imagePath.data(), _imagePath.size());
        return;
    }
    const engine::Graphics& graphics = GetRuntime().GetGraphics();

    if (_maskPath.empty()) {
        // No mask: the image (or the flat colour) covers the whole screen.
        if (!_imagePath.empty() && !_plainImage) _plainImage = ResourceManager::LoadTexture(_imagePath);
        SDL_Texture* image = _plainImage ? _plainImage->Get() : nullptr;
        if (!image) {
            engine::Color c = flatColor;
            c.a *= tint.a;
            FlatRect(context.renderer, dest, c);
            return;
        }
        SDL_SetTextureAlphaMod(image, engine::ColorByte(tint.a));
        // The larger ratio fills the area and the overflow is centred: a 1000 x 500 picture on
        // 1920 x 1080 gets scale 2.16, is 2160 wide and starts at x = -120.
        const float scale = std::max(dest.w / static_cast<float>(_plainImage->Width()),
                                     dest.h / static_cast<float>(_plainImage->Height()));
        const float iw = static_cast<float>(_plainImage->Width()) * scale;
        const float ih = static_cast<float>(_plainImage->Height()) * scale;
        const SDL_FRect cover{dest.x + (dest.w - iw) * 0.5f, dest.y + (dest.h - ih) * 0.5f, iw, ih};
        SDL_RenderCopyF(context.renderer, image, nullptr, &cover);
        return;
    }

    // Composing is limited to kMaxRows rows, with the width in proportion; the final copy
    // stretches the result to `dest`.
    int h = std::min(static_cast<int>(std::lround(dest.h)), kMaxRows);
    int w = static_cast<int>(std::lround(dest.w * static_cast<float>(h) / dest.h));
    // A side shorter than half a pixel rounds to 0, which no texture can have.
    h = std::max(h, 1);
    w = std::max(w, 1);
    if (!_texture || !_texture->Get() || _texture->Width() != w || _texture->Height() != h) {
        // Static, filled by SDL_UpdateTexture: a streaming texture would keep a second copy of the
        // pixels on the CPU for locking.
        SDL_Texture* raw =
            SDL_CreateTexture(context.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
        if (!raw) return;
        SDL_SetTextureBlendMode(raw, SDL_BLENDMODE_BLEND);
        _texture = std::make_shared<engine::Texture>(raw, w, h, graphics);
        // The new texture holds no picture yet, so it must be filled even if the progress has not
        // moved.
        _composedProgress = -1;
    }
    if (progress != _composedProgress || w != _preparedW || h != _preparedH) {
        if (!Compose(w, h, progress, _pixels)) {
            // The mask cannot be read: a plain cover keeps the transition working.
            engine::Color c = flatColor;
            // Without the mask's shape the cover fades evenly: at progress 0.25 it keeps 75% of
            // its alpha.
            c.a *= tint.a * (1 - progress);
            FlatRect(context.renderer, dest, c);
            return;
        }
        // The row length is in bytes, 4 for each pixel. After a failed upload _composedProgress
        // stays as it was, so the next draw tries again.
        if (SDL_UpdateTexture(_texture->Get(), nullptr, _pixels.data(), w * 4) != 0) return;
        _texture->MarkChanged();
        _composedProgress = progress;
    }
    // The tint's alpha is applied at the copy, so fading the component needs no new composition.
    SDL_SetTextureAlphaMod(_texture->Get(), engine::ColorByte(tint.a));
    SDL_RenderCopyF(context.renderer, _texture->Get(), nullptr, &dest);
}

void WipeMask::OnDisable() {
    _texture.reset();
    _plainImage.reset();
    // Swapping with an empty vector gives the memory back, which clear() would not. The decoded
    // pictures stay, so the next use only has to scale them.
    std::vector<std::uint8_t>().swap(_grey);
    std::vector<std::uint32_t>().swap(_rgb);
    std::vector<std::uint32_t>().swap(_pixels);
    _preparedW = _preparedH = 0;
    _composedProgress = -1;
}

size_t WipeMask::WorkingBytes() const {
    // Counts 4 bytes for each texture pixel and the vectors' capacity, the memory they hold even
    // when partly filled; decoded pictures are left out.
    const size_t texture = _texture ? static_cast<size_t>(_texture->Width()) * _texture->Height() * 4 : 0;
    return texture + _grey.capacity() + (_rgb.capacity() + _pixels.capacity()) * sizeof(std::uint32_t);
}

}  // namespace koikoi
