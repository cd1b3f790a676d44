// A vertical scroll view: content taller than its viewport that the player drags, flicks (it glides
// on and slows down) and scrolls with the mouse wheel; pulled past an end it stretches and springs
// back.
//
//     viewport: a child of the scroll view's node (or the node itself) with a RectMask
//     content:  a child of the viewport, anchored to its top: Anchor({0, 1}, {1, 1}), Pivot({0.5, 1}),
//               Size({0, height}); its children are the rows
//     auto& scroll = root.AddComponent<ScrollView>();
//     scroll.SetViewport(&viewportRt);
//     scroll.SetContent(&contentRt);
//     scroll.SetScrollbar(&bar);  // optional: kept in step both ways
//
// The normalised position is 1 with the content's top at the viewport's top and 0 with its bottom
// at the viewport's bottom. Content shorter than the viewport stays at the top. Motion counts real
// time, so paused game time does not freeze the UI.
#pragma once

#include <algorithm>

#include "engine/ui/ScrollPhysics.h"
#include "engine/ui/UiEvents.h"
#include "engine/ui/UiSignal.h"

namespace koikoi::engine {

class RectTransform;
class Scrollbar;

class ScrollView : public PointerHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    bool interactable = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds the spring-back takes, roughly
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the speed left after one second of gliding
    float scrollSensitivity = 60;     // units per wheel step
    UiSignal<float> onValueChanged;   // the normalised position

    void SetViewport(RectTransform* viewport);
    void SetContent(RectTransform* content);
    void SetScrollbar(Scrollbar* scrollbar);
    RectTransform* Viewport() const;
    RectTransform* Content() const { return _content.Get(); }

    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float position);
    // Scrolls the least that brings a span of canvas heights (y up) into the view, `margin` units
    // inside its edges, as far as the content's ends allow (the keyboard focus reaching a row).
    void Reveal(float canvasBottom, float canvasTop, float margin = 16);
    float Velocity() const { return _velocity; }
    void StopMovement() { _velocity = 0; }
    bool IsDragging() const { return _dragging; }

    bool TakesClicks() const override { return false; }
    bool TakesDrags() const override { return true; }
    bool TakesScroll() const override { return true; }
    bool IsInteractable() const override;
    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;
    void OnScroll(const PointerEvent& e) override;

protected:
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Extents {
        float contentTop, contentBottom, viewTop, viewBottom;
        float Scrollable() const {
            return std::max(0.0f, (contentTop - contentBottom) - (viewTop - viewBottom));
        }
    };
    bool Measure(Extents& e) const;
    // How far the content must move (up positive) to be back inside its bounds after moving `delta`.
    float Offset(float delta) const;
    float ContentY() const;
    void SetContentY(float y);
    // Canvas units to viewport units (the viewport may be scaled).
    float ToViewport(float canvasDelta) const;
    void SyncScrollbar();
    void OnScrollbarChanged(float value);

    Ref<RectTransform> _viewport;
    Ref<RectTransform> _content;
    Ref<Scrollbar> _scrollbar;
    int _scrollbarListener = 0;
    bool _dragging = false;
    float _dragStartContentY = 0;
    float _dragPointerY = 0;  // viewport units moved since the drag began
    float _velocity = 0;      // units per second, up positive
    scroll::VelocityTracker _tracker;
    float _lastContentY = 0;
    float _lastNormalized = -1;
    bool _syncing = false;
};

}  // namespace koikoi::engine
