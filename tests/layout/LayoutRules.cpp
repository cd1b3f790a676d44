/*
 * Judges one collected frame in three passes: each element alone against the screen, the safe area
 * and its own size limits; each text against the cards under it; then texts and controls against
 * other controls. Every breach goes through one collector, which drops those an allowance covers
 * and turns the rest into lines for the view. Boxes are in pixels, and elements that nearly fill
 * the screen are left out as backdrops.
 */
#include "LayoutRules.h"

#include <algorithm>
#include <cstdio>

namespace koikoi::test {

using engine::Rect;
using Kind = LayoutElement::Kind;

namespace {

constexpr float kSlack = 1.5f;  // pixels of rounding forgiven at every edge

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.width <= outer.x + outer.width + kSlack &&
           inner.y + inner.height <= outer.y + outer.height + kSlack;
}

std::string Figures(const Rect& r) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%.0f,%.0f %.0fx%.0f", r.x, r.y, r.width, r.height);
    return buffer;
}

std::string Name(const LayoutElement& e) {
    if (e.kind != Kind::Text) return e.path;
    std::string shown = e.text.size() > 40 ? e.text.substr(0, 40) + "..." : e.text;
    // Line breaks become spaces so that a finding stays on one line.
    std::replace(shown.begin(), shown.end(), '\n', ' ');
    return e.path + " \"" + shown + "\"";
}

// What a rule looks at of an element: a text's ink, the others' boxes.
const Rect& Drawn(const LayoutElement& e) { return e.kind == Kind::Text ? e.ink : e.box; }

class Findings {
public:
    Findings(std::string view, const std::vector<LayoutAllowance>& allowed) : _view(std::move(view)), _allowed(allowed) {}

    // An allowance applies when its view is a prefix of this one, so "Game" also covers
    // "Game/banner", and its rule is the same word for word. Paths match on any part. For a pair,
    // the two paths may match in either order, since the caller's order depends on the pass.
    void Add(const char* rule, const LayoutElement& a, const LayoutElement* b, const std::string& figures) {
        for (const LayoutAllowance& x : _allowed) {
            if (_view.rfind(x.view, 0) != 0 || std::string(x.rule) != rule) continue;
            const auto matches = [](const LayoutElement& e, const char* part) {
                return e.path.find(part) != std::string::npos;
            };
            if (!b && matches(a, x.path)) return;
            if (b && ((matches(a, x.path) && matches(*b, x.other)) || (matches(*b, x.path) && matches(a, x.other))))
                return;
        }
        std::string line = _view + ": " + rule + ": " + Name(a);
        if (b) line += " and " + Name(*b);
        line += " (" + figures + ")";
        _lines.push_back(std::move(line));
    }
    std::vector<std::string> Take() { return std::move(_lines); }

private:
    std::string _view;
    // Held by reference: the caller's list must outlive this object.
    const std::vector<LayoutAllowance>& _allowed;
    std::vector<std::string> _lines;
};

}  // namespace

std::vector<std::string> CheckLayout(const LayoutFrame& frame, const std::string& view,
                                     const std::vector<LayoutAllowance>& allowed) {
    Findings findings(view, allowed);
    const Rect screen{0, 0, static_cast<float>(frame.width), static_cast<float>(frame.height)};
    // Glyph limits are in units of a screen 720 high, so they hold at any resolution: at 1080 a
    // glyph of 24 pixels is 16 units.
    const float unitsPerPixel = 720.0f / static_cast<float>(frame.height);
    const auto backdrop = [&](const LayoutElement& e) {
        return e.kind != Kind::Text && e.box.width * e.box.height >= kCoverShare * screen.width * screen.height;
    };

    for (const LayoutElement& e : frame.elements) {
        if (backdrop(e)) continue;
        if (e.kind == Kind::Picture) {
            // The limit works both ways, as a ratio and its inverse, for pictures drawn too wide
            // or too narrow. Pictures get no other check in this pass.
            if (e.stretch > kMaxStretch || e.stretch < 1 / kMaxStretch) {
                char buffer[64];
                std::snprintf(buffer, sizeof buffer, "drawn x%.2f of its proportions", e.stretch);
                findings.Add("squashed", e, nullptr, buffer);
            }
            continue;
        }
        const Rect& drawn = Drawn(e);
        // An element off the screen is reported for that alone, not for the safe area as well.
        if (!Inside(drawn, screen))
            findings.Add("off screen", e, nullptr, Figures(drawn) + " on " + Figures(screen));
        else if (!Inside(drawn, frame.safe))
            findings.Add("outside safe area", e, nullptr, Figures(drawn) + " safe " + Figures(frame.safe));
        if (e.kind != Kind::Text) continue;

        // Overflow: wider than the box (a wrapped text only when a word will not break), or taller
        // than the box by more than a line's leading.
        const float leading = 0.35f * e.glyphPixels;
        // Twice the slack, as both edges may be rounded. With glyphs of 20 pixels a text may be 3
        // pixels too wide, or 7 + 3 = 10 too tall, before it counts.
        if (e.need.x > e.room.x + 2 * kSlack || e.need.y > e.room.y + leading + 2 * kSlack) {
            char buffer[64];
            std::snprintf(buffer, sizeof buffer, "needs %.0fx%.0f in %.0fx%.0f", e.need.x, e.need.y, e.room.x, e.room.y);
            findings.Add("text overflows", e, nullptr, buffer);
        }
        const float units = e.glyphPixels * unitsPerPixel;
        if (units < kMinGlyphUnits || e.squeeze < kMinSqueeze) {
            char buffer[64];
            std::snprintf(buffer, sizeof buffer, "%.1f units, width x%.2f", units, e.squeeze);
            findings.Add("too small", e, nullptr, buffer);
        }
    }

    for (const LayoutElement& text : frame.elements) {
        // Texts drawn before this index are skipped here and in the test for texts under a
        // control.
        if (text.kind != Kind::Text || text.drawIndex < frame.coveredBefore) continue;
        // A label on cards keeps within the cards it lies on (a captured group's label within the
        // group); anything else keeps off them.
        const LayoutElement* first = nullptr;
        Rect under{};
        for (const LayoutElement& card : frame.elements) {
            if (card.kind != Kind::Card || card.adornment || backdrop(card)) continue;
            const Rect overlap = Intersect(text.label, card.box);
            // Overlaps of up to 3 pixels in either direction count as touching, not as lying on
            // the card.
            if (overlap.width <= 2 * kSlack || overlap.height <= 2 * kSlack) continue;
            under = first ? Union(under, card.box) : card.box;
            if (!first) first = &card;
        }
        // The cards' union is one bounding box, gaps included: over cards at 0 to 50 and 60 to
        // 110, a label from 10 to 100 passes, and one reaching 120 does not. The first card found
        // stands for the group in the finding.
        if (first && !Inside(text.label, under))
            findings.Add("over cards", text, first, Figures(text.label) + " beyond the cards at " + Figures(under));
    }

    for (size_t i = 0; i < frame.elements.size(); ++i) {
        const LayoutElement& a = frame.elements[i];
        if (a.kind == Kind::Card || a.kind == Kind::Picture || backdrop(a)) continue;
        for (size_t j = 0; j < frame.elements.size(); ++j) {
            const LayoutElement& b = frame.elements[j];
            if (i == j || b.kind != Kind::Control || backdrop(b)) continue;
            // A control's own label or nested parts lie on it by design.
            if (IsSelfOrAncestor(a.node, b.node) || IsSelfOrAncestor(b.node, a.node)) continue;
            const Rect overlap = Intersect(Drawn(a), b.box);
            if (overlap.width <= 2 * kSlack || overlap.height <= 2 * kSlack) continue;
            if (a.kind == Kind::Control) {
                // The loops meet each pair of controls in both orders; this reports it once.
                if (j > i) findings.Add("controls overlap", a, &b, Figures(overlap));
            } else if (a.drawIndex >= frame.coveredBefore &&
                       (b.drawIndex > a.drawIndex || b.canvasOrder > a.canvasOrder)) {
                const Rect& ink = a.ink;
                // A text counts as hidden once a control drawn over it takes half its ink: of
                // 100x20, an overlap of 60x20 is reported and one of 40x20 is not.
                if (overlap.width * overlap.height >= 0.5f * ink.width * ink.height)
                    findings.Add("under a control", a, &b, Figures(overlap));
            }
        }
    }
    return findings.Take();
}

}  // namespace koikoi::test
