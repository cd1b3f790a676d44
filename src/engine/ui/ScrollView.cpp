/*
 * Scrolls a content rectangle vertically behind a viewport by drag, wheel, scrollbar or code, all
 * of which end in a new local y for the content. Measure brings both rectangles into viewport
 * space, and Offset derives from that how far a planned move would leave the allowed range; the
 * other methods build their limits on it. Pointer events move the content at once, while
 * LateUpdate adds inertia and spring-back, samples the drag speed, then brings the scrollbar and
 * the listeners up to date. Up is positive, and a normalized position of 1 means the top.
 */
#include "engine/ui/ScrollView.h"

#include <cmath>

#include "engine/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollPhysics.h"
#include "engine/ui/Scrollbar.h"

namespace koikoi::engine {

void ScrollView::SetViewport(RectTransform* viewport) {
    _viewport = viewport;
}

void ScrollView::SetContent(RectTransform* content) {
    _content = content;
}

RectTransform* ScrollView::Viewport() const {
    if (RectTransform* v = _viewport.Get()) return v;
    return GetNode().GetComponent<RectTransform>();
}

void ScrollView::SetScrollbar(Scrollbar* scrollbar) {
    // The old bar's listener goes first, so a replaced bar no longer moves this view; passing null
    // just detaches.
    if (Scrollbar* old = _scrollbar.Get()) old->onValueChanged.RemoveListener(_scrollbarListener);
    _scrollbar = scrollbar;
    _scrollbarListener = 0;
    if (!scrollbar) return;
    // The listener holds a Ref instead of a bare pointer, because the scrollbar may outlive this
    // view.
    Ref<ScrollView> self = this;
    _scrollbarListener = scrollbar->onValueChanged.AddListener([self](float v) {
        if (self) self->OnScrollbarChanged(v);
    });
}

bool ScrollView::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && UiEvents::GroupsAllowInteraction(GetNode());
}

// Takes the lowest and highest of the content's four corners, so scaled or turned content is
// measured by its bounds. Fails without a viewport or content, or when the viewport's transform
// cannot be inverted.
bool ScrollView::Measure(Extents& e) const {
    RectTransform* view = Viewport();
    RectTransform* content = _content.Get();
    if (!view || !content) return false;
    Affine2 toView;
    if (!view->LocalToCanvas().Invert(toView)) return false;
    const Affine2 m = toView * content->LocalToCanvas();
    const Rect c = content->LocalRect();
    const Vec2 corners[4] = {m.Apply({c.x, c.y}), m.Apply({c.x + c.width, c.y}),
                             m.Apply({c.x, c.y + c.height}), m.Apply({c.x + c.width, c.y + c.height})};
    e.contentBottom = e.contentTop = corners[0].y;
    for (const Vec2& p : corners) {
        e.contentBottom = std::min(e.contentBottom, p.y);
        e.contentTop = std::max(e.contentTop, p.y);
    }
    const Rect v = view->LocalRect();
    e.viewBottom = v.y;
    e.viewTop = v.y + v.height;
    return true;
}

// Returns the correction to add after moving the content by `delta`; 0 means the move is within
// range. With a view from 0 to 400 and content from -600 to 400, a delta of -50 leaves a gap at
// the top and gives 50, while 650 lifts the bottom edge to 50 and gives -50.
float ScrollView::Offset(float delta) const {
    if (movementType == MovementType::Unrestricted) return 0;
    Extents e;
    if (!Measure(e)) return 0;
    const float top = e.contentTop + delta, bottom = e.contentBottom + delta;
    if (top - bottom <= e.viewTop - e.viewBottom) return e.viewTop - top;  // short content: at the top
    if (top < e.viewTop) return e.viewTop - top;
    if (bottom > e.viewBottom) return e.viewBottom - bottom;
    return 0;
}

float ScrollView::ContentY() const {
    RectTransform* content = _content.Get();
    return content ? content->GetNode().LocalPosition().y : 0;
}

void ScrollView::SetContentY(float y) {
    RectTransform* content = _content.Get();
    if (!content || !std::isfinite(y)) return;
    Vec3 p = content->GetNode().LocalPosition();
    if (p.y == y) return;
    p.y = y;
    content->GetNode().SetLocalPosition(p);
}

float ScrollView::ToViewport(float canvasDelta) const {
    RectTransform* view = Viewport();
    const float scale = view ? view->LocalToCanvas().ScaleY() : 1;
    // A viewport scaled by 2 turns 10 canvas units into 5; a scale near zero gives no movement
    // instead of a huge one.
    return scale > 1e-6f ? canvasDelta / scale : 0;
}

float ScrollView::VerticalNormalizedPosition() const {
    Extents e;
    if (!Measure(e)) return 1;
    const float scrollable = e.Scrollable();
    if (scrollable <= 0) return 1;
    return std::clamp((e.viewBottom - e.contentBottom) / scrollable, 0.0f, 1.0f);
}

void ScrollView::SetVerticalNormalizedPosition(float position) {
    Extents e;
    if (!Measure(e) || !std::isfinite(position)) return;
    // How far the content's bottom should lie below the view's: with 600 units scrollable, 0.25
    // gives 150.
    const float want = std::clamp(position, 0.0f, 1.0f) * e.Scrollable();
    SetContentY(ContentY() + (e.viewBottom - e.contentBottom) - want);
    _velocity = 0;
    // Keeps the jump from being sampled as drag speed.
    _lastContentY = ContentY();
}

void ScrollView::Reveal(float canvasBottom, float canvasTop, float margin) {
    RectTransform* view = Viewport();
    Affine2 toView;
    if (!view || !_content || !view->LocalToCanvas().Invert(toView)) return;
    const float bottom = toView.Apply({0, canvasBottom}).y - margin, top = toView.Apply({0, canvasTop}).y + margin;
    const Rect v = view->LocalRect();
    float delta = 0;  // content movement, up positive
    if (top - bottom >= v.height || top > v.y + v.height)
        delta = v.y + v.height - top;  // the top edge first when it cannot all be seen
    else if (bottom < v.y)
        delta = v.y - bottom;
    if (delta == 0) return;
    // Offset trims the move to the content's range, so a target near an end may stop short of the
    // view's edge.
    if (movementType != MovementType::Unrestricted) delta += Offset(delta);
    SetContentY(ContentY() + delta);
    _velocity = 0;
    _lastContentY = ContentY();
}

void ScrollView::OnBeginDrag(const PointerEvent&) {
    if (!IsInteractable()) return;
    _dragging = true;
    _dragStartContentY = ContentY();
    _dragPointerY = 0;
    _velocity = 0;
    _tracker.Reset();
}

void ScrollView::OnDrag(const PointerEvent& e) {
    if (!_dragging) return;
    if (!IsInteractable()) {
        _dragging = false;
        return;
    }
    _dragPointerY += ToViewport(e.delta.y);
    // Counted from the start of the drag, not from the current position, so the rubber-band
    // reduction below does not build up from event to event.
    float y = _dragStartContentY + _dragPointerY;
    const float offset = Offset(y - ContentY());
    y += offset;
    if (movementType == MovementType::Elastic && offset != 0) {
        Extents ex;
        const float view = Measure(ex) ? ex.viewTop - ex.viewBottom : 0;
        // Here y already sits on the limit, and offset points back inside, so subtracting lets the
        // content stretch outwards: a pull 100 past the end of a 400 high view shows about 48.
        y -= scroll::RubberDelta(offset, view);
    }
    SetContentY(y);
}

void ScrollView::OnEndDrag(const PointerEvent&) {
    if (!_dragging) return;
    _dragging = false;
    // Adds the movement since the last LateUpdate, which would otherwise be missing from the
    // release speed.
    _tracker.Add(ContentY() - _lastContentY, GetRuntime().Time().unscaledDeltaTime);
    _velocity = inertia ? _tracker.Velocity() : 0;
}

void ScrollView::OnScroll(const PointerEvent& e) {
    if (!IsInteractable() || e.scroll.y == 0) return;
    // The wheel turned away from the player shows what is above.
    float y = ContentY() - e.scroll.y * scrollSensitivity;
    // Applies to elastic views too, so the wheel does not stretch them past the end.
    if (movementType != MovementType::Unrestricted) y += Offset(y - ContentY());
    _velocity = 0;
    SetContentY(y);
}

void ScrollView::LateUpdate() {
    if (!_content) return;
    const float dt = GetRuntime().Time().unscaledDeltaTime;
    float y = ContentY();
    if (!_dragging && dt > 0) {
        const float offset = Offset(0);
        if (movementType == MovementType::Elastic && offset != 0) {
            y = scroll::SmoothDamp(y, y + offset, _velocity, elasticity, dt);
            if (std::fabs(_velocity) < 1) _velocity = 0;
            // Closes the last hundredth of a unit, so the spring comes to rest exactly on the
            // limit.
            if (std::fabs(Offset(y - ContentY())) < 0.01f) y += Offset(y - ContentY());
        } else if (inertia && _velocity != 0) {
            // The rate is the share of speed left after one second, whatever the frame rate: 0.25
            // leaves half after 0.5 seconds.
            _velocity *= std::pow(decelerationRate, dt);
            if (std::fabs(_velocity) < 1) _velocity = 0;
            y += _velocity * dt;
        } else {
            _velocity = 0;
        }
        if (movementType == MovementType::Clamped) {
            y += Offset(y - ContentY());
            // The limit has cancelled the whole move, so the remaining speed is dropped.
            if (Offset(0) == 0 && y == ContentY()) _velocity = 0;
        }
        SetContentY(y);
    } else if (_dragging) {
        // Frames without movement are sampled too, which lets a finger that pauses before release
        // bring the speed down.
        _tracker.Add(y - _lastContentY, dt);
    }
    _lastContentY = ContentY();
    SyncScrollbar();
    const float n = VerticalNormalizedPosition();
    // Comparing here reports a change whatever caused it, including content that grew or shrank.
    if (n != _lastNormalized) {
        _lastNormalized = n;
        onValueChanged.Invoke(n);
    }
}

void ScrollView::SyncScrollbar() {
    Scrollbar* bar = _scrollbar.Get();
    Extents e;
    if (!bar || !Measure(e)) return;
    const float content = e.contentTop - e.contentBottom, view = e.viewTop - e.viewBottom;
    // Setting the bar's value can call OnScrollbarChanged; the flag stops that from moving the
    // content and ending its inertia.
    _syncing = true;
    // A 400 high view over 1000 high content gives a handle size of 0.4.
    bar->SetSize(content > 0 ? std::min(1.0f, view / content) : 1.0f);
    bar->SetValue(VerticalNormalizedPosition());
    _syncing = false;
}

void ScrollView::OnScrollbarChanged(float value) {
    if (_syncing) return;
    SetVerticalNormalizedPosition(value);
}

void ScrollView::OnDisable() {
    // Later OnDrag and OnEndDrag calls of the interrupted drag are then ignored.
    _dragging = false;
    _velocity = 0;
}

void ScrollView::OnDestroy() {
    SetScrollbar(nullptr);
}

}  // namespace koikoi::engine
