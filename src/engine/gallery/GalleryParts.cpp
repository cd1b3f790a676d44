/*
 * Runs the gallery's moving parts, each a component that reads its linked objects again on every
 * call and does nothing when a needed one is gone. Most work from per-frame updates, and two of
 * them remember what they last showed so that unchanged frames cost little. The typewriter loop is
 * driven by events instead: each finished text schedules the next one.
 */
#include "engine/gallery/GalleryParts.h"

#include <cmath>

#include "core/Format.h"
#include "engine/Runtime.h"
#include "engine/ui/BackgroundBlur.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PagingScrollView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TypewriterText.h"
#include "engine/ui/UiParticles.h"

namespace koikoi::engine::gallery {

// Takes the fewest rows that respect minWidth, then spreads the children evenly over them. With 7
// children, a width of 400 and minWidth 76, 5 would fit, which needs 2 rows; the columns are then
// cut to 4, giving rows of 4 and 3 with cells 100 wide instead of 5 and 2.
void GridLayout::LateUpdate() {
    auto* rt = GetNode().GetComponent<RectTransform>();
    const int n = static_cast<int>(GetNode().ChildCount());
    if (!rt || n == 0) return;
    const Rect r = rt->LocalRect();
    const int fit = std::max(1, static_cast<int>(r.width / minWidth));
    const int rows = (n + fit - 1) / fit;
    const int columns = (n + rows - 1) / rows;
    const Vec2 cell{r.width / static_cast<float>(columns),
                    std::min(r.height / static_cast<float>(rows), maxHeight)};
    // Space left over by maxHeight is split above and below. At a height of 300 with 2 rows of 90,
    // top is 60 and the row centres lie at -105 and -195 from the top edge.
    const float top = (r.height - cell.y * static_cast<float>(rows)) * 0.5f;
    for (int i = 0; i < n; ++i) {
        auto& c = RectTransform::Of(GetNode().Child(static_cast<size_t>(i)));
        c.Anchor({0, 1}).Pivot({0.5f, 0.5f}).Size(cell);
        c.SetAnchoredPosition({(static_cast<float>(i % columns) + 0.5f) * cell.x,
                               -top - (static_cast<float>(i / columns) + 0.5f) * cell.y});
    }
}

void BlurCycle::Update() {
    BackgroundBlur* b = blur.Get();
    if (!b) return;
    if (!manual) {
        // 1.5 s sharp, 0.8 s in, 1.5 s blurred, 0.8 s out.
        const double now = GetRuntime().Time().time;
        // The cycle counts from the first automatic frame, so it begins sharp. The start is kept
        // while manual is set, so the cycle resumes at the phase the clock has reached by then.
        if (_start < 0) _start = now;
        const double t = std::fmod(now - _start, 4.6);
        float a = 0;
        if (t < 1.5)
            a = 0;
        else if (t < 2.3)
            a = static_cast<float>((t - 1.5) / 0.8);
        else if (t < 3.8)
            a = 1;
        else
            a = static_cast<float>(1 - (t - 3.8) / 0.8);
        // The cosine softens both ends of the fade: a = 0.25 gives about 0.15 of maxAmount, a =
        // 0.5 gives half.
        b->amount = maxAmount * (0.5f - 0.5f * std::cos(a * kPi));
    }
    // The label changes only with the shown digits, so the text is not rendered every frame.
    const int shown = static_cast<int>(std::lround(b->amount * 100));
    if (Text* l = label.Get(); l && shown != _shown) {
        _shown = shown;
        l->SetText(Format("blur {0:f2}", static_cast<double>(shown) / 100));
    }
}

void TypewriterLoop::Start() {
    TypewriterText* w = writer.Get();
    if (!w || words.empty()) return;
    // The callbacks can outlive this component, so they hold a Ref and test it before every use.
    // They are added before the first Next, so that the first text's events are heard too.
    Ref<TypewriterLoop> self = this;
    w->onRevealStarted.AddListener([self] {
        if (self) self->Sparkle();
    });
    w->onCharacterRevealed.AddListener([self](int) {
        if (self) self->Sparkle();
    });
    w->onFinished.AddListener([self] {
        if (self)
            self->DelayedCall(1.2, [self] {
                if (self) self->Next();
            });
    });
    Next();
}

void TypewriterLoop::Next() {
    // The index only grows and the remainder wraps it round the list. Start checks that words is
    // not empty; it must stay so while the loop runs.
    if (TypewriterText* w = writer.Get()) w->ShowText(words[_index++ % words.size()]);
}

void TypewriterLoop::Sparkle() {
    TypewriterText* w = writer.Get();
    UiParticles* p = sparkles.Get();
    int index = 0;
    Rect r;
    if (!w || !p || !w->NextCharacter(index, r)) return;
    auto* rt = w->GetNode().GetComponent<RectTransform>();
    auto* prt = p->GetNode().GetComponent<RectTransform>();
    if (!rt || !prt) return;
    // Move the emitter to the character's centre (canvas units), then burst.
    const Vec2 canvasPoint = rt->LocalToCanvas().Apply({r.x + r.width / 2, r.y + r.height / 2});
    Affine2 toParent;
    const RectTransform* parent =
        p->GetNode().Parent() ? p->GetNode().Parent()->GetComponent<RectTransform>() : nullptr;
    // The point goes from the canvas into the parent's space, then becomes an offset from the
    // anchor: a parent rect starting at x = -200 and 400 wide has its 0.5 anchor at x = 0. Only
    // anchorMin is read, so the emitter's two anchors should coincide. Without a usable parent
    // transform the burst comes from where the emitter already is.
    if (parent && parent->LocalToCanvas().Invert(toParent)) {
        const Vec2 local = toParent.Apply(canvasPoint);
        const Rect pr = parent->LocalRect();
        const Vec2 anchor{pr.x + pr.width * prt->anchorMin.x, pr.y + pr.height * prt->anchorMin.y};
        prt->SetAnchoredPosition(local - anchor);
    }
    p->Emit(10);
}

void TapBurst::Update() {
    UiParticles* p = particles.Get();
    const PointerState& pointer = GetRuntime().GetInput().Pointer();
    if (!p || !pointer.down) return;
    const Canvas* canvas = p->GetNode().GetComponentInParent<Canvas>();
    auto* rt = p->GetNode().GetComponent<RectTransform>();
    if (!canvas || !rt) return;
    // The emitter sits under the canvas with its anchor at the bottom-left corner.
    rt->SetAnchoredPosition(canvas->PixelToCanvas(pointer.position));
    p->Emit(14);
}

void PageDots::Update() {
    PagingScrollView* v = view.Get();
    if (!v) return;
    const int page = v->CurrentPage();
    // Starting at -1 makes the first frame colour the dots. After that, dots and arrows are
    // refreshed only when the page changes, so a change in the page count alone does not show.
    if (page == _shown) return;
    _shown = page;
    for (size_t i = 0; i < dots.size(); ++i)
        if (Image* d = dots[i].Get())
            d->color = static_cast<int>(i) == page ? Color{1, 1, 1, 0.7f} : Color{0.5f, 0.5f, 0.5f, 0.7f};
    // With 3 pages, page 0 hides the left arrow, page 2 the right one, and page 1 shows both.
    if (Node* l = left.Get()) l->SetActive(page > 0);
    if (Node* r = right.Get()) r->SetActive(page < v->PageCount() - 1);
}

}  // namespace koikoi::engine::gallery
