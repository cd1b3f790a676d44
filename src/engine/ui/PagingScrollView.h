// A horizontal row of pages that always comes to rest on a whole page: the player drags or flicks
// between pages, arrows step through them, the mouse wheel turns them.
//
//     auto& pages = root.AddComponent<PagingScrollView>();  // root: the visible area (with a RectMask)
//     pages.SetContent(&contentRt);                         // a child of the root holding the pages
//     pages.AddPage(pageNode);                              // laid out one viewport width apart
//     pages.onPageChanged.AddListener([](int page) { ... });
//     arrowRight.AddListener([&] { pages.NextPage(); });
//
// Each page is as large as the viewport (its own scale applies about its centre); the view lays the
// pages out every frame, so a window resize keeps the current page in place. A drag that ends past
// half a page, or a flick, moves to the neighbouring page; beyond the first and the last page the
// drag stretches and springs back. CurrentPage() is the page the view rests on or is heading for
// (while dragging: the page nearest to the middle). Motion counts real time.
#pragma once

#include <vector>

#include "engine/Easing.h"
#include "engine/ui/ScrollPhysics.h"
#include "engine/ui/UiEvents.h"
#include "engine/ui/UiSignal.h"

namespace koikoi::engine {

class RectTransform;

class PagingScrollView : public PointerHandler {
public:
    // Swiping and the wheel; the arrows (NextPage, PreviousPage, GoToPage) work regardless.
    bool interactable = true;
    float snapDuration = 0.3f;
    Ease snapEase = Ease::OutCubic;
    // A release faster than this (units per second) turns the page even after a short drag.
    float flickSpeed = 400;
    // Space between pages, in units.
    float spacing = 0;

    UiSignal<int> onPageChanged;   // CurrentPage() changed
    UiSignal<int> onSnapFinished;  // came to rest on this page after a drag or an animated move

    void SetViewport(RectTransform* viewport);
    void SetContent(RectTransform* content);
    RectTransform* Viewport() const;
    RectTransform* Content() const { return _content.Get(); }

    // Puts a node under the content as the last page.
    void AddPage(Node& page);
    // Drops the pages' list (the nodes stay; destroy them yourself) and goes back to page 0.
    void ClearPages();
    int PageCount() const;
    Node* Page(int index) const;

    int CurrentPage() const;
    void NextPage() { GoToPage(_target + 1); }
    void PreviousPage() { GoToPage(_target - 1); }
    // Moves to a page (clamped to the pages there are); without animation at once.
    void GoToPage(int page, bool animate = true);
    bool IsMoving() const { return _animating || _dragging; }
    float PageWidth() const;

    bool TakesClicks() const override { return false; }
    bool TakesDrags() const override { return true; }
    bool TakesScroll() const override { return true; }
    bool IsInteractable() const override;
    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;
    void OnScroll(const PointerEvent& e) override;

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    void Layout();
    // Scroll offset in units: page p rests at p * PageWidth().
    float Offset() const { return _offset; }
    void SetOffset(float offset);
    void NotifyPage();
    int Clamp(int page) const;

    Ref<RectTransform> _viewport;
    Ref<RectTransform> _content;
    std::vector<Ref<Node>> _pages;
    float _offset = 0;
    int _target = 0;
    int _reported = -1;
    bool _dragging = false;
    int _dragStartPage = 0;
    float _dragStartOffset = 0;
    float _dragMoved = 0;
    scroll::VelocityTracker _tracker;  // of the offset
    float _lastOffset = 0;
    bool _animating = false;
    float _animFrom = 0, _animTo = 0, _animTime = 0;
};

}  // namespace koikoi::engine
