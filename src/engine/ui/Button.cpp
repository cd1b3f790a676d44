#include "engine/ui/Button.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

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
    if (!interactable || !IsActiveAndEnabled()) return false;
    for (const Node* n = &GetNode(); n; n = n->Parent())
        if (auto* g = n->GetComponent<CanvasGroup>(); g && g->IsActiveAndEnabled() && !g->interactable) return false;
    return true;
}

void Button::LateUpdate() {
    Graphic* g = TargetGraphic();
    if (!g) return;
    const bool enabled = IsInteractable();
    g->SetStateTint(!enabled ? disabledColor : _pressed ? pressedColor : normalColor);
    if (auto* image = dynamic_cast<Image*>(g)) {
        if (!_normalSaved) {
            _normalSprite = image->sprite;
            _normalSaved = true;
        }
        const Sprite* want = &_normalSprite;
        if (!enabled && disabledSprite.Valid()) want = &disabledSprite;
        else if (enabled && _pressed && pressedSprite.Valid()) want = &pressedSprite;
        if (image->sprite.texture != want->texture || !(image->sprite.rect == want->rect)) image->sprite = *want;
    }
}

}  // namespace koikoi::engine
