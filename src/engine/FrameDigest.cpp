#include "engine/FrameDigest.h"

#include "engine/Texture.h"

namespace koikoi::engine {

void FrameDigest::Mix(std::uint64_t word) {
    // One multiply-xorshift round per word: fast, and every input bit reaches every output bit.
    _hash ^= word + 0x9e3779b97f4a7c15ull + (_hash << 6) + (_hash >> 2);
    _hash *= 0xff51afd7ed558ccdull;
    _hash ^= _hash >> 32;
}

void FrameDigest::Add(const void* data, std::size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    Mix(bytes);
    for (; bytes >= 8; bytes -= 8, p += 8) {
        std::uint64_t word;
        std::memcpy(&word, p, 8);
        Mix(word);
    }
    if (bytes > 0) {
        std::uint64_t word = 0;
        std::memcpy(&word, p, bytes);
        Mix(word);
    }
}

void FrameDigest::AddTexture(SDL_Texture* texture) {
    Mix(texture ? Texture::SerialOf(texture) : 0);
}

}  // namespace koikoi::engine
