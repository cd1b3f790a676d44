// Where the yaku hint labels go so that none covers another: each label wants the place under its
// card group; a label whose place is taken (or runs past the panel's right edge or its cards' right
// side) moves left along its line until it is clear, and one that would leave the panel or its
// cards on the left goes a line up instead.
#pragma once

#include <limits>
#include <span>

namespace koikoi {

// One label in panel units (y up): `x` is the centre, `bottom` the lower edge.
struct HintBox {
    float x = 0;
    float bottom = 0;
    float width = 0;
    float height = 0;
    // The sides of the cards the label lies on, which it keeps within as the panel's edges.
    float minLeft = -std::numeric_limits<float>::infinity();
    float maxRight = std::numeric_limits<float>::infinity();

    float Left() const { return x - width * 0.5f; }
    float Right() const { return x + width * 0.5f; }
    float Top() const { return bottom + height; }
    // Overlap of the insides (touching edges do not count).
    bool Intersects(const HintBox& o) const {
        return Left() < o.Right() && o.Left() < Right() && bottom < o.Top() && o.bottom < Top();
    }
};

struct HintArea {
    float left = 0;  // panel edges the labels stay within
    float right = 0;
    float gap = 0;   // kept between neighbouring labels
    float lift = 0;  // one line up
};

// Moves the boxes (in place) from their wanted places to places where no two intersect. Labels are
// settled from the right: the label further right (then the lower one, then the earlier one) keeps
// its place, so the labels of the outermost group never move and the others give way to them.
void LayoutHintBoxes(std::span<HintBox> boxes, const HintArea& area);

}  // namespace koikoi
