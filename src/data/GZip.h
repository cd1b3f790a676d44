// GZip streams (RFC 1952) through zlib.
#pragma once

#include <cstddef>

#include "data/Bytes.h"

namespace koikoi::GZip {

// Decompressed data larger than this is refused (save records are a few tens of kilobytes).
inline constexpr size_t kMaxDecompressed = size_t{16} << 20;

// One GZip member holding the bytes.
Bytes Compress(ByteView bytes);

// Every member of a GZip stream, concatenated, as `gzip -d` gives it. Throws CompressionError for data
// that is not a complete GZip stream (bad header, damaged data, wrong CRC or length, missing trailer,
// trailing bytes) or that expands beyond kMaxDecompressed.
Bytes Decompress(ByteView bytes);

}  // namespace koikoi::GZip
