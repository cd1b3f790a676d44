/*
 * Converts between bytes and Base64 text with OpenSSL's block functions. Both directions size the
 * output up front, work through the input in slices whose length fits an int, and trim the result
 * to what was written. Decode checks length and characters itself before OpenSSL sees the text.
 */
#include "data/Base64.h"

#include <openssl/evp.h>

#include "data/StorageError.h"

namespace koikoi::Base64 {

namespace {

bool IsAlphabet(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// OpenSSL's block functions take int lengths; process in slices far below that limit.
constexpr size_t kSlice = size_t{3} << 20;  // multiple of 3 bytes -> 4 MiB of text per slice

}  // namespace

std::string Encode(ByteView bytes) {
    std::string out;
    // Each started group of 3 bytes takes 4 characters: 4 bytes give (4 + 2) / 3 * 4 = 8.
    out.resize((bytes.size() + 2) / 3 * 4);
    size_t written = 0;
    for (size_t at = 0; at < bytes.size(); at += kSlice) {
        const size_t n = std::min(kSlice, bytes.size() - at);
        // EVP_EncodeBlock also writes a NUL after its output. The next slice overwrites it, and
        // the last one falls on the string's own terminator. Slices before the last are multiples
        // of 3 bytes, so padding appears only at the end.
        written += static_cast<size_t>(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data() + written),
                                                       bytes.data() + at, static_cast<int>(n)));
    }
    out.resize(written);
    return out;
}

Bytes Decode(std::string_view text) {
    if (text.size() % 4 != 0)
        throw Base64Error("Base64 text length " + std::to_string(text.size()) + " is not a multiple of 4");
    size_t padding = 0;
    // A non-empty text has at least 4 characters here, so reading the second to last is in range.
    if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
    // Only the counted padding is exempt, so an '=' further forward, as in "A===", is rejected at
    // index 1.
    for (size_t i = 0; i < text.size() - padding; ++i) {
        if (!IsAlphabet(text[i]))
            throw Base64Error("character " + std::to_string(static_cast<unsigned char>(text[i])) + " at " +
                              std::to_string(i) + " is not Base64");
    }
    Bytes out(text.size() / 4 * 3);
    size_t written = 0;
    // The text length of one full slice, a multiple of 4, so no group is split between two calls.
    const size_t slice = kSlice / 3 * 4;
    for (size_t at = 0; at < text.size(); at += slice) {
        const size_t n = std::min(slice, text.size() - at);
        const int got =
            EVP_DecodeBlock(out.data() + written, reinterpret_cast<const unsigned char*>(text.data() + at),
                            static_cast<int>(n));
        if (got < 0) throw Base64Error("Base64 text does not decode");
        written += static_cast<size_t>(got);
    }
    // EVP_DecodeBlock counts padding characters as zero bytes.
    out.resize(written - padding);
    return out;
}

}  // namespace koikoi::Base64
