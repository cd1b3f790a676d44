/*
 * Turns pointer events into presses and clicks, and shows the button's state on a target graphic.
 * The pointer handlers and OnDisable change the held state and report it through onPress at once,
 * while LateUpdate works out whether the held pointer is still over the button and then applies
 * the tint and sprite. Click runs the listeners without touching the held state, so it needs no
 * press before it.
 */
#include "engine/ui/Button.h"

#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace koikoi::engine {

Graphic* Button::TargetGraphic() const {
    if (Graphic* g = _target.Get()) return g;
    return GetNode().GetComponent<Image>();
}

int Button::AddListener(std::function<void()> listener) {
    const int id = _nextId++;
    _listeners.push_back({id, std::move(listener)});
    return id;
}

void Button::RemoveListener(int id) {
    std::erase_if(_listeners, [id](const Listener& l) { return l.id == id; });
}

void Button::Click() {
    if (!IsInteractable()) return;
    // Listeners may remove listeners or destroy the button: run a copy.
    const auto listeners = _listeners;
    for (const auto& l : listeners) l.fn();
}

bool Button::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && UiEvents::GroupsAllowInteraction(GetNode());
}

void Button::OnPointerDown(const PointerEvent&) {
    _pressed = true;
    _inside = true;
    onPress.Invoke(PressEvent::Down);
}

void Button::OnPointerUp(const PointerEvent&) {
    // OnDisable may have ended the press already; without this check Up would be reported twice
    // for one Down.
    if (!_pressed) return;
    _pressed = false;
    _inside = false;
    onPress.Invoke(PressEvent::Up);
}

void Button::OnDisable() {
    if (_pressed) {
        _pressed = false;
        _inside = false;
        onPress.Invoke(PressEvent::Up);
    }
}

void Button::LateUpdate() {
    if (_pressed) {
        // Follow the held pointer in and out of the button.
        bool inside = _inside;
        const Canvas* canvas = GetNode().GetComponentInParent<Canvas>();
        // Without a RectTransform or a canvas above, the last inside state is kept, so neither
        // Enter nor Exit is reported.
        if (auto* rt = GetNode().GetComponent<RectTransform>(); rt && canvas)
            inside = rt->ContainsCanvasPoint(canvas->PixelToCanvas(GetRuntime().GetInput().Pointer().position));
        if (inside != _inside) {
            _inside = inside;
            onPress.Invoke(inside ? PressEvent::Enter : PressEvent::Exit);
        }
    }
    Graphic* g = TargetGraphic();
    if (!g) return;
    const bool enabled = IsInteractable();
    g->SetStateTint(!enabled ? disabledColor : ShowsPressed() ? pressedColor : normalColor);
    if (auto* image = dynamic_cast<Image*>(g)) {
        // The normal sprite is copied once, before the first swap, because the assignment below
        // overwrites image->sprite and the original could not be read back from it.
        if (!_normalSaved) {
            _normalSprite = image->sprite;
            _normalSaved = true;
        }
        const Sprite* want = &_normalSprite;
        if (!enabled && disabledSprite.Valid()) want = &disabledSprite;
        else if (enabled && ShowsPressed() && pressedSprite.Valid()) want = &pressedSprite;
        if (image->sprite.texture != want->texture || !(image->sprite.rect == want->rect)) image->sprite = *want;
    }
}

}  // namespace koikoi::engine
