/*
 * Turns drags, flicks, wheel turns and page requests into one horizontal scroll offset, and moves
 * the content node by its negative. The input handlers and GoToPage choose between three modes,
 * dragging, animating or at rest, through two flags and a target page. LateUpdate then advances
 * the offset for the current mode, lays the pages out again and reports a page change. Content
 * should be set before pages are added, because AddPage only reparents a page when there is
 * content to put it under.
 */
#include "engine/ui/PagingScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollPhysics.h"

namespace koikoi::engine {

void PagingScrollView::SetViewport(RectTransform* viewport) {
    _viewport = viewport;
}

RectTransform* PagingScrollView::Viewport() const {
    if (RectTransform* v = _viewport.Get()) return v;
    return GetNode().GetComponent<RectTransform>();
}

void PagingScrollView::SetContent(RectTransform* content) {
    _content = content;
    Layout();
}

void PagingScrollView::Awake() {
    Layout();
}

// The first page added is reported as page 0 if nothing was reported before, because the last
// reported page starts at -1.
void PagingScrollView::AddPage(Node& page) {
    if (RectTransform* content = _content.Get()) {
        if (page.Parent() != &content->GetNode()) page.SetParent(&content->GetNode(), false);
    }
    RectTransform::Of(page);
    _pages.emplace_back(&page);
    Layout();
    NotifyPage();
}

void PagingScrollView::ClearPages() {
    _pages.clear();
    _target = 0;
    _animating = _dragging = false;
    SetOffset(0);
    NotifyPage();
}

int PagingScrollView::PageCount() const {
    return static_cast<int>(_pages.size());
}

Node* PagingScrollView::Page(int index) const {
    return index >= 0 && index < PageCount() ? _pages[static_cast<size_t>(index)].Get() : nullptr;
}

float PagingScrollView::PageWidth() const {
    const RectTransform* view = Viewport();
    return view ? view->LocalRect().width : 0;
}

// With no pages the upper bound is still 0, so the result is 0 and never -1. Page() therefore
// still has to check the index.
int PagingScrollView::Clamp(int page) const {
    return std::clamp(page, 0, std::max(0, PageCount() - 1));
}

// While dragging, the nearest page comes from the offset: with a step of 400, an offset of 250 is
// 0.625 steps and rounds to page 1. Otherwise it is the target, so during an animation it already
// names the destination.
int PagingScrollView::CurrentPage() const {
    if (!_dragging) return _target;
    const float step = PageWidth() + spacing;
    return step > 0 ? Clamp(static_cast<int>(std::lround(_offset / step))) : _target;
}

bool PagingScrollView::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && UiEvents::GroupsAllowInteraction(GetNode());
}

// Every change of the offset goes through here, which keeps the content node in step with it. A
// NaN or infinite offset is dropped and the last good one stays.
void PagingScrollView::SetOffset(float offset) {
    if (!std::isfinite(offset)) return;
    _offset = offset;
    if (RectTransform* content = _content.Get()) {
        const Vec3 p = content->GetNode().LocalPosition();
        content->GetNode().SetLocalPosition({-offset, p.y, p.z});
    }
}

// Page centres are measured from the content's left edge, which is why its pivot is at x = 0. With
// three pages 400 wide and a spacing of 20, the content is 420 * 3 - 20 = 1240 wide, and page 2 is
// centred at 840 + 200 = 1040.
void PagingScrollView::Layout() {
    RectTransform* content = _content.Get();
    if (!content) return;
    const float width = PageWidth();
    const float step = width + spacing;
    content->anchorMin = {0, 0};
    content->anchorMax = {0, 1};
    content->pivot = {0, 0.5f};
    content->sizeDelta = {step * static_cast<float>(std::max(1, PageCount())) - spacing, 0};
    SetOffset(_offset);
    for (size_t i = 0; i < _pages.size(); ++i) {
        Node* page = _pages[i].Get();
        if (!page) continue;
        auto& rt = RectTransform::Of(*page);
        rt.anchorMin = {0, 0};
        rt.anchorMax = {0, 1};
        rt.pivot = {0.5f, 0.5f};
        rt.sizeDelta = {width, 0};
        const Vec3 p = page->LocalPosition();
        page->SetLocalPosition({step * static_cast<float>(i) + width * 0.5f, p.y, p.z});
    }
}

// Starts from the present offset, so a move can be redirected halfway without a jump. NextPage and
// PreviousPage count from the target, so quick presses add up. The immediate path does not invoke
// onSnapFinished.
void PagingScrollView::GoToPage(int page, bool animate) {
    page = Clamp(page);
    _target = page;
    _dragging = false;
    const float to = static_cast<float>(page) * (PageWidth() + spacing);
    if (!animate || snapDuration <= 0) {
        _animating = false;
        SetOffset(to);
        NotifyPage();
        return;
    }
    _animating = true;
    _animFrom = _offset;
    _animTo = to;
    _animTime = 0;
    NotifyPage();
}

void PagingScrollView::NotifyPage() {
    const int current = CurrentPage();
    if (current == _reported) return;
    // Stored before the listeners run, so one that calls GoToPage does not get the same page
    // reported again.
    _reported = current;
    onPageChanged.Invoke(current);
}

void PagingScrollView::OnBeginDrag(const PointerEvent&) {
    if (!IsInteractable() || PageCount() == 0) return;
    _dragging = true;
    _animating = false;
    _dragStartOffset = _offset;
    _dragMoved = 0;
    _tracker.Reset();
    _lastOffset = _offset;
}

// The offset is rebuilt from the start of the drag and the raw distance moved, so the rubber band
// past either end acts on the whole overshoot and does not compound from event to event.
void PagingScrollView::OnDrag(const PointerEvent& e) {
    if (!_dragging) return;
    const RectTransform* view = Viewport();
    const float scale = view ? view->LocalToCanvas().ScaleX() : 1;
    if (scale > 1e-6f) _dragMoved -= e.delta.x / scale;  // the finger goes left: later pages come in
    const float step = PageWidth() + spacing;
    const float last = step * static_cast<float>(std::max(0, PageCount() - 1));
    float offset = _dragStartOffset + _dragMoved;
    if (offset < 0)
        offset = scroll::RubberDelta(offset, PageWidth());
    else if (offset > last)
        offset = last + scroll::RubberDelta(offset - last, PageWidth());
    SetOffset(offset);
    NotifyPage();
}

void PagingScrollView::OnEndDrag(const PointerEvent&) {
    if (!_dragging) return;
    _dragging = false;
    // Adds the movement made since the last LateUpdate, which the tracker has not seen yet.
    _tracker.Add(_offset - _lastOffset, GetRuntime().Time().unscaledDeltaTime);
    const float velocity = _tracker.Velocity();
    const float step = PageWidth() + spacing;
    if (step <= 0) {
        GoToPage(_target);
        return;
    }
    const float at = _offset / step;
    int page = static_cast<int>(std::lround(at));
    // A flick goes to the next whole page in its direction, wherever the drag stopped: at 1.2
    // steps a forward flick gives page 2 and a backward one page 1. GoToPage clamps the result at
    // the ends.
    if (velocity > flickSpeed)
        page = static_cast<int>(std::floor(at)) + 1;
    else if (velocity < -flickSpeed)
        page = static_cast<int>(std::ceil(at)) - 1;
    GoToPage(page, true);
}

void PagingScrollView::OnScroll(const PointerEvent& e) {
    if (!IsInteractable()) return;
    // Horizontal scrolling wins over vertical. A scroll.y of -1 gives a turn of 1, the next page.
    const float turn = e.scroll.x != 0 ? e.scroll.x : -e.scroll.y;
    if (turn > 0)
        NextPage();
    else if (turn < 0)
        PreviousPage();
}

void PagingScrollView::LateUpdate() {
    const float dt = GetRuntime().Time().unscaledDeltaTime;
    const float step = PageWidth() + spacing;
    if (_animating) {
        _animTo = static_cast<float>(_target) * step;  // follows a resize during the move
        _animTime += dt;
        const float t = std::min(1.0f, _animTime / snapDuration);
        SetOffset(_animFrom + (_animTo - _animFrom) * Evaluate(snapEase, t));
        if (t >= 1) {
            // Cleared before the listeners run, so a new move started from one of them is not
            // cancelled here.
            _animating = false;
            SetOffset(_animTo);
            NotifyPage();
            onSnapFinished.Invoke(_target);
        }
    } else if (_dragging) {
        _tracker.Add(_offset - _lastOffset, dt);
    } else {
        SetOffset(static_cast<float>(_target) * step);  // at rest, also after a resize
    }
    _lastOffset = _offset;
    Layout();
    NotifyPage();
}

// An interrupted animation counts as finished on its target. An interrupted drag returns to the
// page it started from and reports no snap.
void PagingScrollView::OnDisable() {
    // Never stay between two pages.
    if (_dragging || _animating) {
        const bool wasAnimating = _animating;
        _dragging = _animating = false;
        SetOffset(static_cast<float>(_target) * (PageWidth() + spacing));
        if (wasAnimating) onSnapFinished.Invoke(_target);
    }
}

}  // namespace koikoi::engine
