// Parsing of the rich-text tags texts may carry, and UTF-8 character helpers.
//   <color=#rrggbb> <color=#rrggbbaa> <color=red> ... </color>, <b> ... </b>
//   <speed=N> (typewriter speed) and <size=..> ... </size> are recognised and removed.
// Any other '<' is ordinary text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace koikoi::engine {

struct RichSegment {
    std::string text;
    bool hasColor = false;
    Color color;
    bool bold = false;
};

struct RichParse {
    std::vector<RichSegment> segments;
    float speed = -1;  // the last <speed=N> value, -1 when absent
};

RichParse ParseRichText(std::string_view text, bool rich);

// Decodes one UTF-8 code point at `pos` and advances it; malformed bytes give U+FFFD.
std::uint32_t NextCodePoint(std::string_view s, size_t& pos);
// Code points that join the previous character (combining marks, variation selectors, ZWJ).
bool IsJoiningCodePoint(std::uint32_t cp);
// User-perceived characters of plain text (tags already removed).
int CountCharacters(std::string_view plain);
// Byte length of the first `count` user-perceived characters.
size_t BytesOfCharacters(std::string_view plain, int count);
// Parses "#rrggbb", "#rrggbbaa" or a colour name.
bool ParseColor(std::string_view s, Color& out);

}  // namespace koikoi::engine
