// The lines shown under a print: its title (bold, shrunk to fit a width) and, in a softer colour, its
// artist and year; each one centred line with a shadow that takes no pointer hits.
#pragma once

namespace koikoi {

namespace engine {
class Node;
class Text;
}  // namespace engine
class TextResize;

struct HangaInfoLines {
    // Heights from the block's centre and font sizes, in canvas units.
    struct Layout {
        float titleY;
        float titleSize;
        float artistY;
        float yearY;
        float subSize;  // of the artist and the year
        float titleMaxWidth;
    };

    engine::Text* title = nullptr;
    engine::Text* artist = nullptr;
    engine::Text* year = nullptr;
    TextResize* titleFit = nullptr;
    // A long title is squeezed to this share of its width at most, then set smaller.
    static constexpr float kTitleMinSqueeze = 0.7f;

    // Adds the lines "Title", "Artist" and "Year" (empty until set) under `block`.
    static HangaInfoLines Add(engine::Node& block, const Layout& layout);
};

}  // namespace koikoi
