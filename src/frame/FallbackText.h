// Text drawn without a font file: the 1-bit glyphs built into the program (FallbackGlyphs.inc,
// printable ASCII and the characters of the start-up error screen's built-in texts), for that screen
// when the fonts themselves are missing.
#pragma once

#include <string_view>

struct SDL_Surface;

namespace koikoi::FallbackText {

// Whether every character of `text` (line breaks aside) has a built-in glyph.
bool Covers(std::string_view text);
// `text` in white on transparent, one line per '\n', each line centred; a character without a glyph
// is drawn as '?'. The caller frees the surface; null when SDL cannot make one.
SDL_Surface* Render(std::string_view text);

}  // namespace koikoi::FallbackText
