/*
 * Checks a PNG in two stages. The first walks the chunks in the file, verifying each CRC, noting
 * the header fields and joining the image data. The second tests whether the header values fit
 * together, then inflates the data into a buffer whose size follows from them. Every fault leaves
 * through Fail, which returns a fresh result, so header fields already read are not passed on with
 * an error. The valid flag is set only after the last check.
 */
#include "PngInfo.h"

#include <zlib.h>

#include <array>
#include <fstream>
#include <iterator>
#include <vector>

namespace koikoi {
namespace {

// PNG stores integers with the high byte first. Widening before the shift matters: a byte of 0x80
// or more shifted by 24 would not fit a signed int.
uint32_t ReadBe32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

PngInfo Fail(std::string why) {
    PngInfo info;
    info.error = std::move(why);
    return info;
}

// Samples per pixel; 0 marks a colour type that PNG does not define, which the caller turns into
// an error.
int Channels(int colourType) {
    switch (colourType) {
        case 0:
            return 1;  // grey
        case 2:
            return 3;  // RGB
        case 3:
            return 1;  // palette index
        case 4:
            return 2;  // grey + alpha
        case 6:
            return 4;  // RGBA
        default:
            return 0;
    }
}

}  // namespace

PngInfo ReadPngInfo(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail("cannot open");
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    static constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < 8 || !std::equal(kSignature.begin(), kSignature.end(), bytes.begin()))
        return Fail("no PNG signature");

    PngInfo info;
    std::vector<unsigned char> idat;
    bool sawHeader = false, sawPalette = false, sawEnd = false;
    int interlace = 0;
    size_t pos = 8;
    // Twelve bytes is the smallest chunk: length, type and CRC of four bytes each, with no data.
    while (pos + 12 <= bytes.size()) {
        const uint32_t length = ReadBe32(&bytes[pos]);
        // The loop condition keeps this subtraction from going below zero, and the test must come
        // before the CRC behind the data is read.
        if (length > bytes.size() - pos - 12) return Fail("chunk runs past the end of the file");
        const unsigned char* type = &bytes[pos + 4];
        const unsigned char* data = type + 4;
        const uint32_t crc = ReadBe32(data + length);
        // The CRC covers the type and the data but not the length field, hence the start at type
        // and the four extra bytes.
        if (crc != uint32_t(crc32(0, type, length + 4))) return Fail("bad chunk CRC");
        const std::string kind(reinterpret_cast<const char*>(type), 4);
        if (!sawHeader && kind != "IHDR") return Fail("first chunk is not IHDR");
        if (kind == "IHDR") {
            // Needed before the fixed offsets below, the last of which is data[12].
            if (length != 13) return Fail("bad IHDR length");
            info.width = ReadBe32(data);
            info.height = ReadBe32(data + 4);
            info.bitDepth = data[8];
            info.colourType = data[9];
            interlace = data[12];
            sawHeader = true;
        } else if (kind == "PLTE") {
            sawPalette = true;
        } else if (kind == "IDAT") {
            // The IDAT chunks are pieces of one zlib stream and may be cut anywhere, so they are
            // joined before inflating.
            idat.insert(idat.end(), data, data + length);
        } else if (kind == "IEND") {
            sawEnd = true;
            break;
        }
        pos += 12 + length;
    }
    if (!sawHeader) return Fail("no IHDR");
    if (!sawEnd) return Fail("no IEND");
    const int channels = Channels(info.colourType);
    if (channels == 0) return Fail("unknown colour type");
    if (info.width == 0 || info.height == 0) return Fail("empty image");
    if (info.colourType == 3 && !sawPalette) return Fail("palette image without PLTE");
    if (interlace != 0) return Fail("interlaced (not expected from the generators)");
    if (info.bitDepth != 8 && !(info.colourType == 3 && info.bitDepth <= 8) &&
        !(info.colourType == 0 && info.bitDepth < 8))
        return Fail("unexpected bit depth");

    // Rounded up to whole bytes: 10 pixels of 1 bit take (10 + 7) / 8 = 2 bytes.
    const size_t rowBytes = (size_t(info.width) * channels * info.bitDepth + 7) / 8;
    // Each row is preceded by one byte that names its filter.
    const size_t expected = (rowBytes + 1) * info.height;
    // The spare byte exposes data that is too long: one extra byte ends the stream with the wrong
    // size, and more than that keeps it from ending at all.
    std::vector<unsigned char> raw(expected + 1);
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return Fail("zlib init failed");
    z.next_in = idat.data();
    z.avail_in = uInt(idat.size());
    z.next_out = raw.data();
    z.avail_out = uInt(raw.size());
    const int rc = inflate(&z, Z_FINISH);
    const size_t produced = raw.size() - z.avail_out;
    // Released before the results are judged, so the error returns below do not leak the zlib
    // state.
    inflateEnd(&z);
    if (rc != Z_STREAM_END) return Fail("image data does not inflate completely");
    if (produced != expected) return Fail("image data has the wrong size");
    for (size_t row = 0; row < info.height; ++row)
        if (raw[row * (rowBytes + 1)] > 4) return Fail("bad row filter type");
    info.valid = true;
    return info;
}

}  // namespace koikoi
