// Pictures decoded into memory for drawing done on the CPU (the transition wipe): a grey threshold
// map and an opaque colour picture, resampled to a given size.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace koikoi {

struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;  // 0xAARRGGBB, rows top to bottom
};

// Decodes the PNG of a resource path; nothing (and a log line) when it is missing or unreadable.
// With `maxRows`, a picture of twice as many rows or more is halved (each pixel the mean of four)
// until it has fewer: what is only ever drawn at most that high is kept at a quarter of the memory.
std::shared_ptr<const PixelImage> LoadPixelImage(std::string_view resourcePath, int maxRows = 0);
// The image at half its size, each pixel the mean of a 2x2 block.
PixelImage Halve(const PixelImage& image);

// The image's red channel stretched to w x h (bilinear).
std::vector<std::uint8_t> StretchGrey(const PixelImage& image, int w, int h);
// The image scaled to cover w x h, centred and cropped (bilinear), alpha bits cleared.
std::vector<std::uint32_t> CoverRgb(const PixelImage& image, int w, int h);

}  // namespace koikoi
