// The layout check's view of a frame: every visible text, every control the pointer can use and,
// on request, every card of the table, with its rectangle in screen pixels (origin top-left, y
// down), collected by walking the canvases and the main camera's quads as they would be drawn.
#pragma once

#include <string>
#include <vector>

#include "engine/Math.h"

namespace koikoi::engine {
class Node;
class Runtime;
}  // namespace koikoi::engine

namespace koikoi::test {

struct LayoutElement {
    // Picture: a sprite drawn stretched (not nine-sliced, aspect not kept) as part of a control.
    enum class Kind { Text, Control, Card, Picture };
    Kind kind = Kind::Text;
    std::string path;  // node names from the scene's root, "/"-separated
    const engine::Node* node = nullptr;
    engine::Rect box;  // screen pixels; a text's box is its rectangle, its ink is `ink`
    // Texts only.
    std::string text;
    engine::Rect ink;      // where the text's block is drawn, screen pixels
    engine::Rect label;    // the ink with the label plate it sits on (a nine-sliced frame beside it)
    // The block's size and the rectangle's, in pixels, before the node's own scale narrows the
    // block (a text squeezed to fit is drawn narrower than its rectangle, which stays the room).
    engine::Vec2 need, room;
    float glyphPixels = 0;  // drawn height of a line's font size, pixels
    float squeeze = 1;      // drawn width scale over height scale (below 1: narrowed)
    bool wraps = false;
    // Cards only: a quad of a card's own (its guide frame), not a card.
    bool adornment = false;
    // Pictures only: drawn aspect over the sprite's own (1: undistorted).
    float stretch = 1;
    int canvasOrder = 0;  // sort order of the canvas it is drawn on
    int drawIndex = 0;    // position in the frame's drawing order (later is in front)
};

struct LayoutFrame {
    int width = 0, height = 0;  // screen pixels
    engine::Rect safe;           // screen pixels, y down
    std::vector<LayoutElement> elements;
    // Elements drawn before this draw index lie under a screen-covering raycast target (a dialog's
    // shade, a result's backdrop): out of the pointer's reach and not meant to be read.
    int coveredBefore = 0;
};

// A raycast target covering this share of the screen is a backdrop: it takes the pointer from
// everything drawn before it (a dialog's shade) or catches taps anywhere (the board, a result).
inline constexpr float kCoverShare = 0.8f;

// Walks the runtime's canvases (and, with `cards`, the main camera's quads) as drawn this frame.
LayoutFrame CollectLayout(engine::Runtime& runtime, bool cards);

// The overlap of two rectangles (empty: zero size) and the rectangle around both.
engine::Rect Intersect(const engine::Rect& a, const engine::Rect& b);
engine::Rect Union(const engine::Rect& a, const engine::Rect& b);

// Whether `ancestor` is `node` or above it.
bool IsSelfOrAncestor(const engine::Node* ancestor, const engine::Node* node);

}  // namespace koikoi::test
