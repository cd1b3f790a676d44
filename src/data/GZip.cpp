/*
 * Converts byte buffers to and from GZip streams with zlib. Both directions feed the input in
 * pieces of at most kChunk bytes and append whatever each call produces, so the output size need
 * not be known beforehand. Compression reuses one state per thread, while decompression sets up
 * and frees its own on each call. Failures are thrown as CompressionError.
 */
#include "data/GZip.h"

#include <zlib.h>

#include <algorithm>
#include <string>

#include "data/StorageError.h"

namespace koikoi::GZip {

namespace {

// Streams are copied through buffers of this size.
constexpr size_t kChunk = 1024;
// Window bits 15, plus 16 for the GZip wrapper.
constexpr int kGZipWindow = 15 + 16;

// zlib leaves msg null for some errors; the bare code is reported then.
std::string ZlibText(const z_stream& zs, int code) {
    return zs.msg ? std::string(zs.msg) : "zlib error " + std::to_string(code);
}

// One compressor per thread, reset for every stream: setting one up allocates a quarter of a megabyte,
// which costs more than compressing a save record.
class Deflater {
public:
    Deflater() {
        _ready =
            deflateInit2(&_zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGZipWindow, 8, Z_DEFAULT_STRATEGY) == Z_OK;
    }
    ~Deflater() {
        if (_ready) deflateEnd(&_zs);
    }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;
    // deflateReset keeps the allocated memory and settings but drops the previous stream, even one
    // left unfinished by an exception.
    z_stream* Reset() { return _ready && deflateReset(&_zs) == Z_OK ? &_zs : nullptr; }

private:
    z_stream _zs{};
    bool _ready = false;
};

}  // namespace

Bytes Compress(ByteView bytes) {
    thread_local Deflater deflater;
    z_stream* zs = deflater.Reset();
    if (!zs) throw CompressionError("cannot set up the GZip compressor");
    Bytes out;
    out.reserve(bytes.size() / 4 + 64);
    unsigned char buffer[kChunk * 16];
    size_t at = 0;
    int code = Z_OK;
    do {
        const size_t n = std::min(kChunk, bytes.size() - at);
        zs->next_in = const_cast<Bytef*>(bytes.data() + at);
        zs->avail_in = static_cast<uInt>(n);
        at += n;
        // The last piece carries Z_FINISH, which makes zlib write the trailer: 2500 bytes go in as
        // 1024, 1024 and 452, the last with Z_FINISH. Empty input finishes at once and still gives
        // a valid member.
        const int flush = at == bytes.size() ? Z_FINISH : Z_NO_FLUSH;
        // A completely filled buffer may mean that more output is pending, so it is drained before
        // next_in moves to the next piece.
        do {
            zs->next_out = buffer;
            zs->avail_out = sizeof buffer;
            code = deflate(zs, flush);
            if (code == Z_STREAM_ERROR) throw CompressionError("GZip compression failed");
            out.insert(out.end(), buffer, buffer + (sizeof buffer - zs->avail_out));
        } while (zs->avail_out == 0);
    } while (code != Z_STREAM_END);
    return out;
}

Bytes Decompress(ByteView bytes) {
    z_stream zs{};
    if (inflateInit2(&zs, kGZipWindow) != Z_OK) throw CompressionError("cannot set up the GZip decompressor");
    // Frees the inflate state on every exit, including the throws below; declared only after the
    // set-up has succeeded.
    struct End {
        z_stream& zs;
        ~End() { inflateEnd(&zs); }
    } end{zs};

    if (bytes.empty()) throw CompressionError("empty data is not a GZip stream");
    Bytes out;
    unsigned char buffer[kChunk];
    size_t at = 0;
    while (true) {
        // Refilled only once the previous piece is used up; replacing next_in earlier would lose
        // unread bytes.
        if (zs.avail_in == 0 && at < bytes.size()) {
            const size_t n = std::min(kChunk, bytes.size() - at);
            zs.next_in = const_cast<Bytef*>(bytes.data() + at);
            zs.avail_in = static_cast<uInt>(n);
            at += n;
        }
        zs.next_out = buffer;
        zs.avail_out = sizeof buffer;
        const int code = inflate(&zs, Z_NO_FLUSH);
        const size_t produced = sizeof buffer - zs.avail_out;
        // Checked before appending, so the result never grows past the limit, however strongly the
        // input was compressed.
        if (out.size() + produced > kMaxDecompressed)
            throw CompressionError("GZip data expands beyond " + std::to_string(kMaxDecompressed) + " bytes");
        out.insert(out.end(), buffer, buffer + produced);
        if (code == Z_STREAM_END) {
            // Input left over here must be another member. inflateReset keeps next_in and
            // avail_in, so reading goes on at the very next byte, and anything that is not a GZip
            // header fails as damaged.
            if (zs.avail_in == 0 && at == bytes.size()) break;
            // Another member follows (RFC 1952 streams are a series of members).
            if (inflateReset(&zs) != Z_OK) throw CompressionError("cannot restart the GZip decompressor");
            continue;
        }
        // Z_BUF_ERROR only says that this call made no progress. It is fatal when no input is
        // left, because the stream then stopped before its end.
        if (code == Z_BUF_ERROR && zs.avail_in == 0 && at == bytes.size())
            throw CompressionError("GZip stream is truncated");
        if (code != Z_OK && code != Z_BUF_ERROR)
            throw CompressionError("GZip stream is damaged: " + ZlibText(zs, code));
    }
    return out;
}

}  // namespace koikoi::GZip
