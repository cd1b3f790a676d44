#include "frame/PixelMaps.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "core/Log.h"
#include "core/Resources.h"

namespace koikoi {

namespace {

std::uint32_t Channel(std::uint32_t pixel, int shift) {
    return (pixel >> shift) & 0xffu;
}

// Bilinear sample of one channel at source coordinates (pixel centres at +0.5).
float Sample(const PixelImage& img, float x, float y, int shift) {
    x = std::clamp(x - 0.5f, 0.0f, static_cast<float>(img.width - 1));
    y = std::clamp(y - 0.5f, 0.0f, static_cast<float>(img.height - 1));
    const int x0 = static_cast<int>(x), y0 = static_cast<int>(y);
    const int x1 = std::min(x0 + 1, img.width - 1), y1 = std::min(y0 + 1, img.height - 1);
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    const auto at = [&](int px, int py) {
        return static_cast<float>(Channel(
            img.argb[static_cast<size_t>(py) * static_cast<size_t>(img.width) + static_cast<size_t>(px)],
            shift));
    };
    const float top = at(x0, y0) + (at(x1, y0) - at(x0, y0)) * fx;
    const float bottom = at(x0, y1) + (at(x1, y1) - at(x0, y1)) * fx;
    return top + (bottom - top) * fy;
}

std::uint32_t Byte(float v) {
    return static_cast<std::uint32_t>(std::clamp(std::lround(v), 0L, 255L));
}

}  // namespace

std::shared_ptr<const PixelImage> LoadPixelImage(std::string_view resourcePath) {
    const auto file = Resources::Resolve(resourcePath, {".png"});
    if (!file) {
        Log::Warning("No picture " + std::string(resourcePath));
        return nullptr;
    }
    SDL_Surface* loaded = IMG_Load(file->string().c_str());
    if (!loaded) {
        Log::Warning("Picture " + file->string() + " unreadable: " + IMG_GetError());
        return nullptr;
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) {
        Log::Warning("Picture " + file->string() + " not converted: " + SDL_GetError());
        return nullptr;
    }
    auto image = std::make_shared<PixelImage>();
    image->width = argb->w;
    image->height = argb->h;
    image->argb.resize(static_cast<size_t>(argb->w) * static_cast<size_t>(argb->h));
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y)
        std::memcpy(&image->argb[static_cast<size_t>(y) * static_cast<size_t>(argb->w)],
                    static_cast<const std::uint8_t*>(argb->pixels) + static_cast<size_t>(y) * argb->pitch,
                    static_cast<size_t>(argb->w) * 4);
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    if (image->width <= 0 || image->height <= 0) return nullptr;
    return image;
}

std::vector<std::uint8_t> StretchGrey(const PixelImage& image, int w, int h) {
    std::vector<std::uint8_t> grey(static_cast<size_t>(std::max(w, 0)) * static_cast<size_t>(std::max(h, 0)));
    const float sx = static_cast<float>(image.width) / static_cast<float>(w);
    const float sy = static_cast<float>(image.height) / static_cast<float>(h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            grey[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
                static_cast<std::uint8_t>(Byte(Sample(image, (static_cast<float>(x) + 0.5f) * sx,
                                                      (static_cast<float>(y) + 0.5f) * sy, 16)));
    return grey;
}

std::vector<std::uint32_t> CoverRgb(const PixelImage& image, int w, int h) {
    std::vector<std::uint32_t> rgb(static_cast<size_t>(std::max(w, 0)) * static_cast<size_t>(std::max(h, 0)));
    const float scale = std::max(static_cast<float>(w) / static_cast<float>(image.width),
                                 static_cast<float>(h) / static_cast<float>(image.height));
    const float offsetX = (static_cast<float>(image.width) * scale - static_cast<float>(w)) * 0.5f;
    const float offsetY = (static_cast<float>(image.height) * scale - static_cast<float>(h)) * 0.5f;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float px = (static_cast<float>(x) + 0.5f + offsetX) / scale;
            const float py = (static_cast<float>(y) + 0.5f + offsetY) / scale;
            rgb[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
                (Byte(Sample(image, px, py, 16)) << 16) | (Byte(Sample(image, px, py, 8)) << 8) |
                Byte(Sample(image, px, py, 0));
        }
    return rgb;
}

}  // namespace koikoi
