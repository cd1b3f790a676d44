/*
 * Turns one frame of the engine's UI into a flat list of texts, controls, stretched pictures and,
 * on request, cards, each with its rectangle in screen pixels. CollectLayout visits the canvases
 * from back to front with one draw counter running across them, and a single graphic can yield a
 * text or a picture and also add to a control. Controls build up per click handler and join the
 * list after their canvas's other elements, so the list itself is not in drawing order. The last
 * screen-covering raycast target then decides which controls are dropped, which can only be known
 * once the canvases have all been walked. Cards are projected through the main camera afterwards.
 */
#include "LayoutWalker.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/Camera.h"
#include "engine/Node.h"
#include "engine/QuadRenderer.h"
#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvents.h"

namespace koikoi::test {

using engine::Rect;
using engine::Vec2;

namespace {

// Screen-pixel bounds of a local rectangle drawn through `toCanvas` on `canvas`.
Rect PixelBounds(const engine::Canvas& canvas, const engine::Affine2& toCanvas, const Rect& r) {
    // The bounds start inside out so that the first corner sets them all. Each corner is mapped,
    // since a rotation or a flipped axis can make any of them the extreme one; taking minima and
    // maxima also keeps width and height from going negative.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const Vec2 corner : {Vec2{r.x, r.y}, Vec2{r.x + r.width, r.y}, Vec2{r.x, r.y + r.height},
                              Vec2{r.x + r.width, r.y + r.height}}) {
        const Vec2 p = canvas.CanvasToPixel(toCanvas.Apply(corner));
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

std::string PathOf(const engine::Node& node) {
    std::string path = node.Name();
    for (const engine::Node* n = node.Parent(); n; n = n->Parent()) path = n->Name() + "/" + path;
    return path;
}

// The handler a press on `node` reaches, as the UI's events find it (clicks only).
engine::PointerHandler* ClickHandler(const engine::Node& node) {
    // The nearest fitting handler wins, and one that takes no clicks is passed over in favour of
    // an ancestor's. Whether it is interactable is left to the caller: a disabled button still
    // ends the search, so the press is not credited to a control above it.
    for (const engine::Node* n = &node; n; n = n->Parent())
        for (size_t i = 0; i < n->ComponentCount(); ++i) {
            auto* h = dynamic_cast<engine::PointerHandler*>(&n->ComponentAt(i));
            if (h && h->IsActiveAndEnabled() && !h->IsDestroying() && h->TakesClicks()) return h;
        }
    return nullptr;
}

// Whether any pointer handler (clicks or drags) is at or above `node`.
bool AnyHandler(const engine::Node& node) {
    // Unlike ClickHandler this ignores whether the handler is active, so the picture of a
    // switched-off control is measured too.
    for (const engine::Node* n = &node; n; n = n->Parent())
        for (size_t i = 0; i < n->ComponentCount(); ++i)
            if (dynamic_cast<engine::PointerHandler*>(&n->ComponentAt(i))) return true;
    return false;
}

// Where a text's block lies in its local rectangle (y up), from its alignment.
Rect TextInk(engine::Text& text, const Rect& r) {
    // Wrapped text is never counted wider than its box, while unwrapped text keeps its full width
    // and may exceed it. The floor of 1 keeps the wrapping width positive for a box of no width.
    const float width = text.wrap ? std::min(text.PreferredWidth(), std::max(r.width, 1.0f)) : text.PreferredWidth();
    const float height = text.wrap ? text.PreferredHeightFor(std::max(r.width, 1.0f)) : text.PreferredHeight();
    // Relies on the alignment values running row by row, three to a row: 5 gives column 2 and row
    // 1, right-aligned at mid-height.
    const int align = static_cast<int>(text.alignment);
    const int column = align % 3, row = align / 3;  // 0 left/upper, 1 centre, 2 right/lower
    // A block wider than its box gets a start outside it: 140 units centred in a box 100 wide at x
    // 0 start at -20 and spill 20 on either side.
    const float x = column == 0 ? r.x : column == 1 ? r.x + (r.width - width) / 2 : r.x + r.width - width;
    const float top = r.y + r.height;
    const float y = row == 0 ? top - height : row == 1 ? r.y + (r.height - height) / 2 : r.y;
    return {x, y, width, height};
}

// Characters between angle brackets count as markup, so a string such as "<b> </b>" has nothing to
// draw.
bool HasInk(const std::string& s) {
    bool inTag = false;
    for (char c : s) {
        if (c == '<') inTag = true;
        else if (c == '>') inTag = false;
        else if (!inTag && c != ' ' && c != '\n' && c != '\t') return true;
    }
    return false;
}

}  // namespace

// Rectangles that do not meet give zero width or height, not a negative one, so callers can test
// the size alone.
Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// An empty rectangle is not ignored: its position still stretches the result.
Rect Union(const Rect& a, const Rect& b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const float x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

// A node counts as its own ancestor here; a null on either side gives false.
bool IsSelfOrAncestor(const engine::Node* ancestor, const engine::Node* node) {
    for (const engine::Node* n = node; n; n = n->Parent())
        if (n == ancestor) return true;
    return false;
}

LayoutFrame CollectLayout(engine::Runtime& runtime, bool cards) {
    LayoutFrame frame;
    const engine::ScreenInfo& screen = runtime.Screen();
    frame.width = screen.width;
    frame.height = screen.height;
    const engine::SafeAreaInsets& s = screen.safeArea;
    // Insets become a rectangle: a 1280 by 720 screen with 40 left and right and 20 at the bottom
    // gives {40, 0, 1200, 700}.
    frame.safe = {static_cast<float>(s.left), static_cast<float>(s.top),
                  static_cast<float>(screen.width - s.left - s.right),
                  static_cast<float>(screen.height - s.top - s.bottom)};
    const Rect full{0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)};

    std::vector<engine::Canvas*> canvases;
    for (engine::Canvas* c : engine::Canvas::All())
        if (&c->GetRuntime() == &runtime && c->IsActiveAndEnabled() && !c->IsDestroying() &&
            (c->IsRoot() || c->OverrideSorting()))
            canvases.push_back(c);
    // The sort is stable so that canvases of equal order keep their listed order, and with it
    // their draw indices.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const auto* a, const auto* b) { return a->SortOrder() < b->SortOrder(); });

    // Shared by all the canvases, so indices from different ones can be compared. It counts
    // skipped graphics too and starts at 1 for the first, which leaves 0 in blockedBefore to mean
    // that nothing is covered.
    int drawIndex = 0;
    int blockedBefore = 0;
    for (engine::Canvas* canvas : canvases) {
        // Controls are the handlers the pointer reaches, over the union of their hit graphics.
        std::map<engine::PointerHandler*, LayoutElement> controls;
        // The map is sorted by address, which can differ between runs; this list keeps the order
        // in which handlers were first met.
        std::vector<engine::PointerHandler*> controlOrder;
        canvas->ForEachGraphic([&](const engine::Canvas::Visit& v) {
            ++drawIndex;
            Rect box = PixelBounds(*canvas, v.toCanvas, v.localRect);
            if (v.clipped) {
                // The clip is already in canvas units, hence the empty transform.
                const Rect clip = PixelBounds(*canvas, {}, v.clip);
                box = Intersect(box, clip);
                if (box.width < 1 || box.height < 1) return;  // scrolled out of its mask
            }
            const engine::Node& node = v.graphic->GetNode();
            if (auto* text = dynamic_cast<engine::Text*>(v.graphic)) {
                // The inherited alpha and the text's own multiply. A text too faint or blank
                // leaves the visit here, so it adds nothing to a control's hit area either.
                const float alpha = v.alpha * text->color.a;
                if (alpha < 0.05f || !HasInk(text->GetText())) return;
                LayoutElement e;
                e.kind = LayoutElement::Kind::Text;
                e.node = &node;
                e.path = PathOf(node);
                e.text = text->GetText();
                e.box = box;
                const Rect inkLocal = TextInk(*text, v.localRect);
                e.ink = PixelBounds(*canvas, v.toCanvas, inkLocal);
                const engine::Vec3 own = node.LocalScale();
                const float ppu = canvas->PixelsPerUnit();
                // Dividing by the node's own scale leaves the scale of what lies above it. With a
                // box 100 wide, a block of 140, an own scale of 0.7 and 2 pixels per unit, need is
                // 196 and room 200, so the squeezed text fits; scaling the room by 0.7 as well
                // would report an overflow. A scale near zero cannot be divided by, so both keep
                // their defaults.
                if (std::fabs(own.x) > 1e-4f && std::fabs(own.y) > 1e-4f) {
                    const float kx = v.toCanvas.ScaleX() / std::fabs(own.x) * ppu;
                    const float ky = v.toCanvas.ScaleY() / std::fabs(own.y) * ppu;
                    e.need = {inkLocal.width * std::fabs(own.x) * kx, inkLocal.height * std::fabs(own.y) * ky};
                    e.room = {v.localRect.width * kx, v.localRect.height * ky};
                }
                // Need and room were taken before this cut, so a mask does not hide an overflow.
                // The box may still show while the ink has scrolled out, and then the text is
                // dropped.
                if (v.clipped) {
                    e.ink = Intersect(e.ink, PixelBounds(*canvas, {}, v.clip));
                    if (e.ink.width < 1 || e.ink.height < 1) return;
                }
                e.label = e.ink;
                if (const engine::Node* parent = node.Parent()) {
                    // Widens the label by a node's nine-sliced image, if it has an enabled one. It
                    // is tried on the parent and on the text's active siblings, the places where a
                    // label's plate can sit.
                    const auto plate = [&](const engine::Node& n) {
                        auto* image = n.GetComponent<engine::Image>();
                        if (!image || !image->IsActiveAndEnabled() || image->type != engine::Image::Type::Sliced) return;
                        const auto& rt = engine::RectTransform::Of(const_cast<engine::Node&>(n));
                        e.label = Union(e.label, PixelBounds(*canvas, rt.LocalToCanvas(), rt.LocalRect()));
                    };
                    plate(*parent);
                    for (size_t i = 0; i < parent->ChildCount(); ++i)
                        if (&parent->Child(i) != &node && parent->Child(i).ActiveSelf()) plate(parent->Child(i));
                }
                e.glyphPixels = text->fontSize * v.toCanvas.ScaleY() * ppu;
                // A ratio, so scaling both axes alike leaves it at 1: 0.6 across and 0.8 up gives
                // 0.75.
                e.squeeze = v.toCanvas.ScaleY() > 0 ? v.toCanvas.ScaleX() / v.toCanvas.ScaleY() : 1;
                e.wraps = text->wrap;
                e.canvasOrder = canvas->SortOrder();
                e.drawIndex = drawIndex;
                frame.elements.push_back(std::move(e));
            }
            // The height tests guard the divisions below. Sliced images and those that keep their
            // aspect are left out because their rectangle says nothing about distortion.
            if (auto* image = dynamic_cast<engine::Image*>(v.graphic);
                image && image->sprite.Valid() && image->type == engine::Image::Type::Simple && !image->preserveAspect &&
                image->sprite.Height() > 0 && box.height > 0 && v.alpha * image->color.a >= 0.05f &&
                AnyHandler(node)) {
                LayoutElement e;
                e.kind = LayoutElement::Kind::Picture;
                e.node = &node;
                e.path = PathOf(node);
                // Measured without the mask, which would change the proportions by cutting. A 200
                // by 100 sprite drawn at 300 by 100 has a stretch of 3 / 2 = 1.5.
                const Rect unclipped = PixelBounds(*canvas, v.toCanvas, v.localRect);
                e.box = unclipped;
                e.stretch = (unclipped.width / unclipped.height) / (image->sprite.Width() / image->sprite.Height());
                e.canvasOrder = canvas->SortOrder();
                e.drawIndex = drawIndex;
                frame.elements.push_back(std::move(e));
            }
            // Texts and pictures reach this point too, since either may be part of a control's hit
            // area.
            if (!v.graphic->raycastTarget || !v.blocksRaycasts) return;
            // A raycast target over nearly the whole screen takes the pointer from all drawn before it.
            if (box.width * box.height >= kCoverShare * full.width * full.height) blockedBefore = drawIndex;
            // Tested after the cover check on purpose of order: a shade that is not interactable
            // still blocks what lies behind it.
            if (!v.interactable) return;
            engine::PointerHandler* handler = ClickHandler(node);
            if (!handler || !handler->IsInteractable()) return;
            auto [it, fresh] = controls.try_emplace(handler);
            LayoutElement& e = it->second;
            if (fresh) {
                e.kind = LayoutElement::Kind::Control;
                // The handler's node, not the graphic's, so the path names the control even when a
                // child was hit first.
                e.node = &handler->GetNode();
                e.path = PathOf(handler->GetNode());
                // The first graphic sets the box outright, because Union would also take in
                // whatever rectangle it started from.
                e.box = box;
                e.canvasOrder = canvas->SortOrder();
                controlOrder.push_back(handler);
            } else {
                e.box = Union(e.box, box);
            }
            e.drawIndex = drawIndex;  // drawn as far forward as its front-most graphic
        });
        for (engine::PointerHandler* h : controlOrder) frame.elements.push_back(controls[h]);
    }
    // Controls behind a screen-covering raycast target cannot be reached: they are not controls now
    // (the covering one itself stays, as the front-most graphic of its handler).
    std::erase_if(frame.elements, [&](const LayoutElement& e) {
        // Only controls go. Texts and pictures behind the cover stay in the list, and
        // coveredBefore lets the rules tell them apart.
        return e.kind == LayoutElement::Kind::Control && e.drawIndex < blockedBefore;
    });

    if (cards)
        if (engine::Camera* camera = engine::Camera::Main(runtime)) {
            for (engine::QuadRenderer* quad : runtime.FindObjectsOfType<engine::QuadRenderer>()) {
                if (!quad->IsActiveAndEnabled() || quad->Alpha() < 0.05f) continue;
                // Quads on layers this camera does not draw are not on screen.
                if (!(quad->LayerBit() & camera->CullingMask())) continue;
                const engine::Mat4& world = quad->GetNode().WorldMatrix();
                const Vec2 h = quad->Size() * 0.5f;
                float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
                for (const Vec2 c : {Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{-h.x, h.y}, Vec2{h.x, h.y}}) {
                    // The quad lies in its node's x-z plane, so the second half-size goes into z.
                    const Vec2 p = camera->WorldToPixel(world.TransformPoint({c.x, 0, c.y}));
                    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
                }
                LayoutElement e;
                e.kind = LayoutElement::Kind::Card;
                e.node = &quad->GetNode();
                e.path = PathOf(quad->GetNode());
                e.box = {x0, y0, x1 - x0, y1 - y0};
                // A quad with another quad anywhere above it belongs to that one; the walk stops
                // at the first found.
                for (const engine::Node* n = quad->GetNode().Parent(); n && !e.adornment; n = n->Parent())
                    e.adornment = n->GetComponent<engine::QuadRenderer>() != nullptr;
                // Cards keep the default canvas order and draw index, so these cannot be compared
                // with those of UI elements.
                frame.elements.push_back(std::move(e));
            }
        }
    frame.coveredBefore = blockedBefore;
    return frame;
}

}  // namespace koikoi::test
