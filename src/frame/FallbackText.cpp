/*
 * Draws short texts into an SDL surface from a constant table of 1-bit glyphs. Render first turns
 * the text into lines of glyph pointers, sizes the surface from them, and then sets one pixel for
 * each set bit. Covers uses the same decoding and lookup but only reports whether a glyph is
 * missing.
 */
#include "frame/FallbackText.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/ui/RichText.h"

namespace koikoi::FallbackText {

namespace {

struct FallbackGlyph {
    std::uint32_t codePoint;
    int width;
    std::size_t bitOffset;  // the glyph's kFallbackGlyphHeight rows of `width` bits, row by row
};

#include "frame/FallbackGlyphs.inc"

// Binary search, so kFallbackGlyphs must stay in ascending order of codePoint. Null when there is
// no such entry.
const FallbackGlyph* Find(std::uint32_t codePoint) {
    const auto* end = std::end(kFallbackGlyphs);
    const auto* it =
        std::lower_bound(std::begin(kFallbackGlyphs), end, codePoint,
                         [](const FallbackGlyph& g, std::uint32_t c) { return g.codePoint < c; });
    return it != end && it->codePoint == codePoint ? it : nullptr;
}

const FallbackGlyph& GlyphOrQuestionMark(std::uint32_t codePoint) {
    if (const FallbackGlyph* glyph = Find(codePoint)) return *glyph;
    // The table must contain '?', because this result is dereferenced unchecked.
    return *Find('?');
}

std::vector<std::vector<const FallbackGlyph*>> Lines(std::string_view text) {
    // Starting with one line means an empty text still gives one empty line, so the height in
    // Render is never 0.
    std::vector<std::vector<const FallbackGlyph*>> lines(1);
    for (size_t pos = 0; pos < text.size();) {
        const std::uint32_t c = engine::NextCodePoint(text, pos);
        if (c == '\n')
            lines.emplace_back();
        else
            lines.back().push_back(&GlyphOrQuestionMark(c));
    }
    return lines;
}

int Width(const std::vector<const FallbackGlyph*>& line) {
    int width = 0;
    for (const FallbackGlyph* glyph : line) width += glyph->width;
    return width;
}

}  // namespace

bool Covers(std::string_view text) {
    for (size_t pos = 0; pos < text.size();) {
        const std::uint32_t c = engine::NextCodePoint(text, pos);
        if (c != '\n' && !Find(c)) return false;
    }
    return true;
}

SDL_Surface* Render(std::string_view text) {
    const auto lines = Lines(text);
    // At least 1, so a text without glyphs still gets a surface with a valid width.
    int width = 1;
    for (const auto& line : lines) width = std::max(width, Width(line));
    const int height = kFallbackGlyphHeight * static_cast<int>(lines.size());
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    SDL_FillRect(surface, nullptr, 0x00FFFFFF);
    auto* pixels = static_cast<std::uint32_t*>(surface->pixels);
    // The pitch is in bytes and may exceed the width; each pixel takes 4 bytes.
    const int pitch = surface->pitch / 4;
    for (size_t l = 0; l < lines.size(); ++l) {
        int x0 = (width - Width(lines[l])) / 2;
        const int y0 = static_cast<int>(l) * kFallbackGlyphHeight;
        for (const FallbackGlyph* glyph : lines[l]) {
            std::size_t bit = glyph->bitOffset;
            for (int y = 0; y < kFallbackGlyphHeight; ++y) {
                // Bits are stored highest first and rows are not padded to whole bytes, so `bit`
                // runs on from row to row. Bit 10 is in byte 1 under the mask 0x80 >> 2 = 0x20.
                for (int x = 0; x < glyph->width; ++x, ++bit)
                    if (kFallbackGlyphBits[bit / 8] & (0x80 >> (bit % 8)))
                        pixels[(y0 + y) * pitch + x0 + x] = 0xFFFFFFFF;
            }
            x0 += glyph->width;
        }
    }
    return surface;
}

}  // namespace koikoi::FallbackText
