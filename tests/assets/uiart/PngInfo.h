#pragma once

#include <cstdint>
#include <string>

namespace koikoi {

// What a full decode of a PNG file's structure found: its header fields, or the first fault.
struct PngInfo {
    bool valid = false;
    std::string error;  // empty when valid
    uint32_t width = 0;
    uint32_t height = 0;
    int bitDepth = 0;
    int colourType = 0;
};

// Reads a PNG completely: signature, chunk CRCs, header, palette presence, and inflates the image data
// to check that it holds exactly one filtered row per line with valid filter types.
PngInfo ReadPngInfo(const std::string& path);

}  // namespace koikoi
