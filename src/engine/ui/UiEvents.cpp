/*
 * Turns the pointer's state into presses, drags, clicks and wheel events for UI components. A
 * component on a persistent node runs Process from its Update, and the state of the current press
 * lives there between frames. Process hit-tests the canvases for the topmost graphic, then climbs
 * from that graphic's node through its parents to the handler that wants the event. The handlers
 * found at pointer down keep the press and the drag until release, wherever the pointer goes
 * meanwhile.
 */
#include "engine/ui/UiEvents.h"

#include <algorithm>

#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Focus.h"

namespace koikoi::engine {

namespace {

// One press from pointer down to release. Click and drag targets are separate, so a button inside
// a scroll view can take the press while the view takes the drag.
struct PressState {
    bool active = false;
    Ref<PointerHandler> pressed;
    Ref<PointerHandler> dragTarget;
    bool dragging = false;
    bool clickEligible = false;
    Vec2 pressCanvas;
    Vec2 lastCanvas;
};

// The per-runtime event state lives in a component on a persistent node, so it ends with its runtime.
class UiEventSystem : public Component {
public:
    PressState press;

protected:
    void Update() override { UiEvents::Process(GetRuntime()); }
};

struct Hit {
    Graphic* graphic = nullptr;
    bool interactable = true;
    Vec2 canvasPoint;
};

// Finds the topmost raycast target under a pixel. The graphic stays null, and interactable true,
// when nothing is hit.
Hit FindHit(Runtime& runtime, Vec2 pixel) {
    Hit best;
    int bestOrder = 0;
    long bestIndex = -1;
    for (Canvas* canvas : Canvas::All()) {
        if (!canvas->IsActiveAndEnabled() || (!canvas->IsRoot() && !canvas->OverrideSorting())) continue;
        if (&canvas->GetRuntime() != &runtime) continue;
        const Vec2 p = canvas->PixelToCanvas(pixel);
        long index = 0;
        canvas->ForEachGraphic([&](const Canvas::Visit& v) {
            ++index;
            if (!v.graphic->raycastTarget || !v.blocksRaycasts) return;
            // The clip is tested in canvas space, but the rectangle in the graphic's own space, so
            // rotated and scaled graphics are hit by their true shape.
            if (v.clipped && !v.clip.Contains(p)) return;
            Affine2 inv;
            // A transform without an inverse, such as one scaled to zero, cannot be hit.
            if (!v.toCanvas.Invert(inv)) return;
            const Vec2 local = inv.Apply(p);
            const Rect& r = v.localRect;
            if (local.x < r.x || local.x > r.x + r.width || local.y < r.y || local.y > r.y + r.height) return;
            const int order = canvas->SortOrder();
            // Sort order decides first, then the later visit: order 5 beats order 0 whatever the
            // index, and at equal order index 7 beats index 3.
            if (!best.graphic || order > bestOrder || (order == bestOrder && index > bestIndex)) {
                best = {v.graphic, v.interactable, p};
                bestOrder = order;
                bestIndex = index;
            }
        });
    }
    return best;
}

// Returns the nearest match, starting at the graphic's own node, so a press on a button's label
// reaches the button.
template <class Pred>
PointerHandler* FindHandler(Graphic* graphic, Pred pred) {
    if (!graphic) return nullptr;
    for (Node* n = &graphic->GetNode(); n; n = n->Parent()) {
        for (size_t i = 0; i < n->ComponentCount(); ++i) {
            auto* h = dynamic_cast<PointerHandler*>(&n->ComponentAt(i));
            if (h && h->IsActiveAndEnabled() && !h->IsDestroying() && pred(*h)) return h;
        }
    }
    return nullptr;
}

}  // namespace

void UiEvents::Install(Runtime& runtime) {
    if (runtime.FindObjectOfType<UiEventSystem>(true)) return;
    Node& node = runtime.Scenes().Persistent().CreateNode("(ui events)");
    node.AddComponent<UiEventSystem>();
    Focus::Install(runtime);
}

PointerHandler* UiEvents::ClickHandlerOf(Graphic* graphic) {
    return FindHandler(graphic, [](PointerHandler& x) { return x.TakesClicks(); });
}

Graphic* UiEvents::HitTest(Runtime& runtime, Vec2 pixel, bool* blocked, bool* interactable) {
    const Hit hit = FindHit(runtime, pixel);
    if (blocked) *blocked = hit.graphic != nullptr;
    if (interactable) *interactable = hit.interactable;
    return hit.graphic;
}

// One enabled non-interactable group on the node or any ancestor is enough to refuse.
bool UiEvents::GroupsAllowInteraction(const Node& node) {
    for (const Node* n = &node; n; n = n->Parent())
        if (auto* g = n->GetComponent<CanvasGroup>(); g && g->IsActiveAndEnabled() && !g->interactable) return false;
    return true;
}

bool UiEvents::IsPointerOverUi(Runtime& runtime) {
    return FindHit(runtime, runtime.GetInput().Pointer().position).graphic != nullptr;
}

void UiEvents::Process(Runtime& runtime) {
    auto* system = runtime.FindObjectOfType<UiEventSystem>(true);
    if (!system) return;
    PressState& press = system->press;
    const Input& input = runtime.GetInput();
    const PointerState& pointer = input.Pointer();
    // The canvas is 720 units high with y up. On a 1080 pixel screen ppu is 1.5, so pixel (300,
    // 270) becomes (200, 540).
    const float ppu = std::max(1, runtime.Screen().height) / 720.0f;
    const float h = static_cast<float>(runtime.Screen().height);
    const Vec2 canvasPoint{pointer.position.x / ppu, (h - pointer.position.y) / ppu};

    const auto event = [&](Vec2 delta = {}) {
        return PointerEvent{canvasPoint, delta, press.pressCanvas, input.Wheel()};
    };

    // Input switched off in mid-press releases the handlers without a click.
    if (!input.IsInputEnabled()) {
        if (press.active) {
            if (auto* p = press.pressed.Get()) p->OnPointerUp(event());
            if (press.dragging)
                if (auto* d = press.dragTarget.Get()) d->OnEndDrag(event());
            press = {};
        }
        return;
    }

    if (pointer.down && !press.active) {
        const Hit hit = FindHit(runtime, pointer.position);
        press = {};
        press.active = true;
        press.pressCanvas = canvasPoint;
        press.lastCanvas = canvasPoint;
        if (hit.graphic && hit.interactable) {
            // A disabled click handler still ends this search, so its parent does not get the
            // press. The drag search below passes over disabled handlers instead.
            PointerHandler* clicker = FindHandler(hit.graphic, [](PointerHandler& x) { return x.TakesClicks(); });
            if (clicker && clicker->IsInteractable()) {
                press.pressed = clicker;
                press.clickEligible = true;
                clicker->OnPointerDown(event());
            }
            press.dragTarget = FindHandler(hit.graphic, [](PointerHandler& x) { return x.TakesDrags() && x.IsInteractable(); });
        }
    }

    if (press.active && (pointer.held || pointer.up)) {
        const Vec2 delta = canvasPoint - press.lastCanvas;
        // Starting a drag cancels the click, so flicking a list does not click the row under the
        // pointer. Without a drag target, movement alone leaves the click possible.
        if (!press.dragging && press.dragTarget && (canvasPoint - press.pressCanvas).Length() > kDragThreshold) {
            press.dragging = true;
            press.clickEligible = false;
            // The movement up to the threshold counts as the drag's first step.
            if (auto* d = press.dragTarget.Get()) d->OnBeginDrag(event(canvasPoint - press.pressCanvas));
            if (auto* d = press.dragTarget.Get()) d->OnDrag(event(canvasPoint - press.pressCanvas));
        } else if (press.dragging && (delta.x != 0 || delta.y != 0)) {
            // Later steps carry only the movement since the last frame. A drag that starts 12
            // units from the press and moves 5 more reports 12, then 5.
            if (auto* d = press.dragTarget.Get()) d->OnDrag(event(delta));
        }
        press.lastCanvas = canvasPoint;
    }

    if (press.active && pointer.up) {
        PointerHandler* pressed = press.pressed.Get();
        if (pressed) pressed->OnPointerUp(event());
        // A click needs the release to land on the handler that was pressed, so sliding off a
        // button before letting go cancels it.
        if (pressed && press.clickEligible) {
            const Hit hit = FindHit(runtime, pointer.position);
            PointerHandler* over = hit.interactable
                                       ? FindHandler(hit.graphic, [](PointerHandler& x) { return x.TakesClicks(); })
                                       : nullptr;
            if (over == pressed && pressed->IsInteractable()) pressed->OnPointerClick(event());
        }
        if (press.dragging)
            if (auto* d = press.dragTarget.Get()) d->OnEndDrag(event());
        press = {};
    } else if (press.active && !pointer.held && !pointer.down) {
        press = {};  // the press vanished (focus lost)
    }

    // The wheel works independently of any press, and a scroll handler that is not interactable
    // leaves it to one further up.
    if (input.Wheel().x != 0 || input.Wheel().y != 0) {
        const Hit hit = FindHit(runtime, pointer.position);
        if (hit.graphic && hit.interactable) {
            if (auto* s = FindHandler(hit.graphic, [](PointerHandler& x) { return x.TakesScroll() && x.IsInteractable(); }))
                s->OnScroll(event());
        }
    }
}

}  // namespace koikoi::engine
