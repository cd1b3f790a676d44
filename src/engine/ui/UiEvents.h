// Pointer events of the UI: hit tests through every canvas (front-most graphic first) and delivery
// to the handlers on the hit node or above it.
//
//   press    -> OnPointerDown to the first handler (from the hit node upwards) that takes clicks
//   move     -> past a small threshold, OnBeginDrag / OnDrag to the first handler that takes drags;
//               a drag cancels the click
//   release  -> OnPointerUp to the pressed handler, OnPointerClick when released over it undragged,
//               OnEndDrag to the dragged one
//   wheel    -> OnScroll to the first handler under the pointer that takes scrolling
//
// Nothing is delivered while the input is switched off by key (Input::IsInputEnabled); a press in
// progress is then cancelled without a click. Handlers under a CanvasGroup that is not interactable
// swallow the pointer without reacting.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace koikoi::engine {

class Runtime;
class Graphic;

struct PointerEvent {
    Vec2 position;       // canvas units of the canvas hit first (y up)
    Vec2 delta;          // canvas units moved this frame
    Vec2 pressPosition;  // canvas units
    Vec2 scroll;         // wheel steps
};

class PointerHandler : public Component {
public:
    virtual bool TakesClicks() const { return true; }
    virtual bool TakesDrags() const { return false; }
    virtual bool TakesScroll() const { return false; }
    // Whether the keyboard and controller focus stops on it (Focus.h): what takes clicks, by default.
    virtual bool TakesFocus() const { return TakesClicks(); }
    // False: the handler ignores the pointer (a disabled button still blocks what is behind it).
    virtual bool IsInteractable() const { return true; }

    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
    virtual void OnScroll(const PointerEvent&) {}
};

class UiEvents {
public:
    // Creates the runtime's event system (a component on a persistent node) once.
    static void Install(Runtime& runtime);
    // Runs one frame of event processing (the event system's Update calls it).
    static void Process(Runtime& runtime);
    // Whether the pointer is over a raycast target of any canvas (the board ignores such touches).
    static bool IsPointerOverUi(Runtime& runtime);
    // The front-most raycast graphic at a screen pixel, or null.
    static Graphic* HitTest(Runtime& runtime, Vec2 pixel, bool* blocked = nullptr, bool* interactable = nullptr);
    // The handler a press on `graphic` would go to (from its node upwards, taking clicks), or null.
    static PointerHandler* ClickHandlerOf(Graphic* graphic);
    // Whether no CanvasGroup from the node upwards has switched interaction off.
    static bool GroupsAllowInteraction(const Node& node);
    // Drag threshold in canvas units.
    static constexpr float kDragThreshold = 8;
};

}  // namespace koikoi::engine
