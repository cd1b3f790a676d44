/*
 * Decodes pictures into packed ARGB pixels and resamples them on the CPU into a byte map or an
 * opaque colour picture. LoadPixelImage converts whatever SDL_image delivers to one pixel format
 * and shrinks it by repeated halving if a row limit asks for it. StretchGrey and CoverRgb copy
 * straight from such an image when the size already matches; otherwise they hand a scale and an
 * offset per axis to one shared bilinear resampler. That resampler tabulates the sampling
 * positions of both axes first, which leaves only integer arithmetic for the loop over the pixels.
 */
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

// Where a destination pixel samples the source along one axis: the two source pixels and the weight
// of the second (pixel centres at +0.5).
struct Tap {
    // Both are valid source indices. They coincide at the last source pixel, where the weight then
    // has no effect.
    int i0, i1;
    int w1;  // 0..256
};

// `offset` counts destination pixels cut off before the first one. With 4 destination pixels, 2
// source pixels, scale 2 and offset 0, the positions are -0.25, 0.25, 0.75 and 1.25: the outer two
// are clamped to pixels 0 and 1, the inner two mix both with weights 64 and 192.
std::vector<Tap> Taps(int destSize, int sourceSize, float scale, float offset) {
    std::vector<Tap> taps(static_cast<size_t>(std::max(destSize, 0)));
    for (int d = 0; d < destSize; ++d) {
        float x = (static_cast<float>(d) + 0.5f + offset) / scale - 0.5f;
        // Needs a source of at least one pixel, or the bounds would be reversed. As x is not
        // negative afterwards, the cast below rounds down.
        x = std::clamp(x, 0.0f, static_cast<float>(sourceSize - 1));
        const int i0 = static_cast<int>(x);
        taps[static_cast<size_t>(d)] = {i0, std::min(i0 + 1, sourceSize - 1),
                                        static_cast<int>(std::lround((x - static_cast<float>(i0)) * 256))};
    }
    return taps;
}

// Bilinear resampling of the colour channels (Channels 3: red, green, blue; 1: red) of 0xAARRGGBB
// pixels, in fixed point.
template <int Channels, class Out, class Store>
void Resample(const PixelImage& img, int w, int h, float scaleX, float scaleY, float offsetX, float offsetY,
              std::vector<Out>& out, Store store) {
    out.resize(static_cast<size_t>(std::max(w, 0)) * static_cast<size_t>(std::max(h, 0)));
    const std::vector<Tap> xs = Taps(w, img.width, scaleX, offsetX);
    const std::vector<Tap> ys = Taps(h, img.height, scaleY, offsetY);
    // Leaves the result multiplied by 256 (0 to 65280), so that no precision is lost before the
    // vertical step.
    const auto lerp = [](std::uint32_t a, std::uint32_t b, int t, int shift) {
        const int ca = static_cast<int>((a >> shift) & 0xffu), cb = static_cast<int>((b >> shift) & 0xffu);
        return ca * 256 + (cb - ca) * t;  // x256
    };
    for (int y = 0; y < h; ++y) {
        const Tap& ty = ys[static_cast<size_t>(y)];
        const std::uint32_t* row0 = &img.argb[static_cast<size_t>(ty.i0) * static_cast<size_t>(img.width)];
        const std::uint32_t* row1 = &img.argb[static_cast<size_t>(ty.i1) * static_cast<size_t>(img.width)];
        Out* dst = &out[static_cast<size_t>(y) * static_cast<size_t>(w)];
        for (int x = 0; x < w; ++x) {
            const Tap& tx = xs[static_cast<size_t>(x)];
            const std::uint32_t a = row0[tx.i0], b = row0[tx.i1], c = row1[tx.i0], d = row1[tx.i1];
            std::uint32_t rgb[3];
            for (int k = 0; k < Channels; ++k) {
                // Red, green and blue sit at shifts 16, 8 and 0; alpha is not read.
                const int shift = 16 - 8 * k;
                const int top = lerp(a, b, tx.w1, shift), bottom = lerp(c, d, tx.w1, shift);
                // The second weighting brings the factor to 65536, and 32768 is the half that
                // makes the shift round to nearest. With top 100 x 256, bottom 200 x 256 and
                // weight 64 the sum is 8192000 + 32768, which gives 125. The largest sum still
                // fits an int.
                rgb[k] = static_cast<std::uint32_t>((top * 256 + (bottom - top) * ty.w1 + 32768) >> 16);
            }
            dst[x] = store(rgb);
        }
    }
}

}  // namespace

PixelImage Halve(const PixelImage& image) {
    PixelImage half;
    // An odd last row or column is dropped (5 wide becomes 2, from columns 0 to 3), but a side of
    // one pixel stays at one; the clamping in `at` then reads that pixel twice.
    half.width = std::max(1, image.width / 2);
    half.height = std::max(1, image.height / 2);
    half.argb.resize(static_cast<size_t>(half.width) * static_cast<size_t>(half.height));
    const auto at = [&image](int x, int y) {
        x = std::min(x, image.width - 1);
        y = std::min(y, image.height - 1);
        return image.argb[static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)];
    };
    for (int y = 0; y < half.height; ++y)
        for (int x = 0; x < half.width; ++x) {
            const std::uint32_t p[4] = {at(2 * x, 2 * y), at(2 * x + 1, 2 * y), at(2 * x, 2 * y + 1),
                                        at(2 * x + 1, 2 * y + 1)};
            std::uint32_t out = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                // The sum is at most 1020 + 2, so a quarter of it never exceeds 255 and cannot
                // spill into the next channel. The four channels, alpha included, are averaged
                // independently.
                std::uint32_t sum = 2;  // rounds to nearest
                for (std::uint32_t v : p) sum += (v >> shift) & 0xffu;
                out |= (sum / 4) << shift;
            }
            half.argb[static_cast<size_t>(y) * static_cast<size_t>(half.width) + static_cast<size_t>(x)] = out;
        }
    return half;
}

// With maxRows 200, a picture of 1000 rows goes to 500 and then 250, where it stops because 250 is
// below 400. Zero or a negative limit keeps the full size.
std::shared_ptr<const PixelImage> LoadPixelImage(std::string_view resourcePath, int maxRows) {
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
    // The conversion made a surface of its own, so the first one is released before the check, on
    // success and failure alike.
    SDL_FreeSurface(loaded);
    if (!argb) {
        Log::Warning("Picture " + file->string() + " not converted: " + SDL_GetError());
        return nullptr;
    }
    auto image = std::make_shared<PixelImage>();
    image->width = argb->w;
    image->height = argb->h;
    image->argb.resize(static_cast<size_t>(argb->w) * static_cast<size_t>(argb->h));
    // Rows are copied one at a time because a surface's pitch may be larger than its width times
    // 4.
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y)
        std::memcpy(&image->argb[static_cast<size_t>(y) * static_cast<size_t>(argb->w)],
                    static_cast<const std::uint8_t*>(argb->pixels) + static_cast<size_t>(y) * argb->pitch,
                    static_cast<size_t>(argb->w) * 4);
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    // The resampling divides by both sides, so an empty picture is not handed out.
    if (image->width <= 0 || image->height <= 0) return nullptr;
    while (maxRows > 0 && image->height >= 2 * maxRows) *image = Halve(*image);
    return image;
}

std::vector<std::uint8_t> StretchGrey(const PixelImage& image, int w, int h) {
    std::vector<std::uint8_t> grey;
    // At equal size each sample would fall exactly on a source pixel, so the red bytes are copied
    // directly.
    if (w == image.width && h == image.height) {
        grey.resize(image.argb.size());
        for (size_t i = 0; i < grey.size(); ++i)
            grey[i] = static_cast<std::uint8_t>((image.argb[i] >> 16) & 0xffu);
        return grey;
    }
    Resample<1>(image, w, h, static_cast<float>(w) / static_cast<float>(image.width),
                static_cast<float>(h) / static_cast<float>(image.height), 0, 0, grey,
                [](const std::uint32_t* rgb) { return static_cast<std::uint8_t>(rgb[0]); });
    return grey;
}

std::vector<std::uint32_t> CoverRgb(const PixelImage& image, int w, int h) {
    if (w == image.width && h == image.height) {  // what the resampling gives at scale 1, at once
        std::vector<std::uint32_t> rgb(image.argb.size());
        for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = image.argb[i] & 0x00ffffffu;
        return rgb;
    }
    // The larger ratio fills both sides, and half the excess is cut at each end. A 100x50 image
    // for 50x50 has ratios 0.5 and 1, so the scale is 1 and offsetX 25: the first column shows
    // source column 25.
    const float scale = std::max(static_cast<float>(w) / static_cast<float>(image.width),
                                 static_cast<float>(h) / static_cast<float>(image.height));
    const float offsetX = (static_cast<float>(image.width) * scale - static_cast<float>(w)) * 0.5f;
    const float offsetY = (static_cast<float>(image.height) * scale - static_cast<float>(h)) * 0.5f;
    std::vector<std::uint32_t> rgb;
    Resample<3>(image, w, h, scale, scale, offsetX, offsetY, rgb,
                [](const std::uint32_t* c) { return (c[0] << 16) | (c[1] << 8) | c[2]; });
    return rgb;
}

}  // namespace koikoi
