// A clickable UI element with normal, pressed and disabled looks (tint or sprite swap).
#pragma once

#include <functional>
#include <vector>

#include "engine/Sprite.h"
#include "engine/ui/UiEvents.h"

namespace koikoi::engine {

class Graphic;
class Image;

class Button : public PointerHandler {
public:
    bool interactable = true;
    // Tints multiplied into the target graphic per state.
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.62f, 0.62f, 0.62f, 0.6f};
    // Optional sprites swapped in per state (the normal one is the image's own sprite).
    Sprite pressedSprite;
    Sprite disabledSprite;

    // The graphic that shows the state: the Image on the same node unless set.
    void SetTargetGraphic(Graphic* graphic) { _target = graphic; }
    Graphic* TargetGraphic() const;

    int AddListener(std::function<void()> listener);
    void RemoveListener(int id);
    void RemoveAllListeners() { _listeners.clear(); }
    // Runs the listeners as a click would (keys and scripts call it).
    void Click();

    bool IsPressed() const { return _pressed; }
    bool IsInteractable() const override;
    void SetInteractable(bool v) { interactable = v; }

    void OnPointerDown(const PointerEvent&) override { _pressed = true; }
    void OnPointerUp(const PointerEvent&) override { _pressed = false; }
    void OnPointerClick(const PointerEvent&) override { Click(); }

protected:
    void OnDisable() override { _pressed = false; }
    void LateUpdate() override;

private:
    Ref<Graphic> _target;
    struct Listener {
        int id;
        std::function<void()> fn;
    };
    std::vector<Listener> _listeners;
    int _nextId = 1;
    bool _pressed = false;
    Sprite _normalSprite;
    bool _normalSaved = false;
};

}  // namespace koikoi::engine
