// A fingerprint of what a frame draws, so that a frame that would draw the same picture as the one
// on screen need not be drawn at all.
//
// The App renders each frame once "for the digest": the drawables run their Draw with
// RenderContext::digest set, add every draw call they would make (its texture, vertices, rectangles,
// colours, blend modes, clip rectangles) and submit nothing. Equal digests mean equal draw calls, so
// equal pictures. Textures count by their serial (Texture::SerialOf), which changes whenever the
// texture's pixels do, never by address (a freed texture's address comes back for the next one).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

struct SDL_Texture;

namespace koikoi::engine {

class FrameDigest {
public:
    void Add(const void* data, std::size_t bytes);
    template <class T>
    void AddValue(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        Add(&value, sizeof value);
    }
    // A texture by its serial (null: no texture, flat colour).
    void AddTexture(SDL_Texture* texture);

    std::uint64_t Value() const { return _hash; }
    void Reset() { _hash = kSeed; }

private:
    static constexpr std::uint64_t kSeed = 0x6a09e667f3bcc909ull;
    void Mix(std::uint64_t word);
    std::uint64_t _hash = kSeed;
};

// A frame's digests: of its ambient drawables (Drawable::SetAmbient) and of all the others.
struct FrameDigests {
    std::uint64_t main = 0;
    std::uint64_t ambient = 0;
    bool operator==(const FrameDigests&) const = default;
};

}  // namespace koikoi::engine
