// Line breaking of rich-text segments for the Text component: words, CJK characters one by one,
// closing punctuation kept on its line.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/RichText.h"

typedef struct _TTF_Font TTF_Font;

namespace koikoi::engine {

struct LaidRun {
    std::string text;
    int segment = 0;    // index of the rich segment
    int line = 0;
    float x = 0;        // pixels from the line's left edge
    float width = 0;
    int firstChar = 0;  // index of its first character among all characters of the text
};

struct LaidText {
    std::vector<LaidRun> runs;
    std::vector<float> lineWidths;
    float lineHeight = 0;
    float ascent = 0;
};

// `fontFor(segment)` gives the font of a segment. wrapPixels < 0: no wrapping. A character spacing
// other than 0 (pixels added after every character) places each character as a run of its own.
// The characters of one run are consecutive characters of the text.
template <class FontFor>
LaidText LayoutText(const std::vector<RichSegment>& segments, FontFor&& fontFor, float wrapPixels, float lineSpacing,
                    float characterSpacing = 0);

float MeasureUtf8(TTF_Font* font, const std::string& text);

}  // namespace koikoi::engine

#include "engine/ui/TextLayout.inl"
