// The layout check's rules over one collected frame, and the short list of what is meant to
// overlap. A finding reads "<view>: <rule>: <element> [<other element>] (<figures>)".
//
//   off screen        a text's ink, a control or a card reaches past the screen's edge
//   outside safe area a text's ink, a control or a card reaches into the safe-area insets
//   controls overlap  two controls the pointer can use overlap (neither inside the other)
//   under a control   a text is half or more covered by a control drawn in front of it
//   text overflows    a text needs more room than its box gives it
//   too small         a text is drawn below a legible size, or narrowed too far
//   over cards        a text over cards of the table reaches beyond them (a label on a captured
//                     group keeps within the group; a notice keeps off the cards)
//   squashed          a picture of a control is drawn out of its proportions
//
// A control or card that covers nearly the whole screen is a backdrop (a tap-anywhere catcher, the
// table) and takes part in none of the rules; controls behind a covering raycast target are out of
// the pointer's reach and are not controls at that moment.
#pragma once

#include <string>
#include <vector>

#include "LayoutWalker.h"

namespace koikoi::test {

// Text below this height (720-high canvas units) is not legible; nor is text narrowed below this
// share of its width.
inline constexpr float kMinGlyphUnits = 11;
inline constexpr float kMinSqueeze = 0.62f;
// A control's picture may be drawn this much wider or narrower than its own proportions.
inline constexpr float kMaxStretch = 1.15f;

struct LayoutAllowance {
    const char* view;   // prefix of the view's name ("" for all)
    const char* rule;
    const char* path;   // part of the element's path
    const char* other;  // part of the other element's path ("" for any, or a one-element rule)
    const char* reason;
};

// The frame's findings, minus what `allowed` lets pass.
std::vector<std::string> CheckLayout(const LayoutFrame& frame, const std::string& view,
                                     const std::vector<LayoutAllowance>& allowed);

}  // namespace koikoi::test
