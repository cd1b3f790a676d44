// A clickable UI element with normal, pressed and disabled looks (tint or sprite swap).
//
// `onPress` reports the pointer's dealings with the button for press animations: Down when it
// goes down on the button, Exit and Enter when it leaves and comes back while still held (the
// pressed look shows only while it is inside), Up when it is released.
#pragma once

#include <functional>
#include <vector>

#include "engine/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiEvents.h"
#include "engine/ui/UiSignal.h"

namespace koikoi::engine {

class Graphic;
class Image;

class Button : public PointerHandler {
public:
    enum class PressEvent { Down, Up, Exit, Enter };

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

    UiSignal<PressEvent> onPress;

    // Held down (the pointer may have left it since).
    bool IsPressed() const { return _pressed; }
    // Held down with the pointer over it: the pressed look.
    bool ShowsPressed() const { return _pressed && _inside; }
    bool IsInteractable() const override;
    void SetInteractable(bool v) { interactable = v; }

    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
    void OnPointerClick(const PointerEvent&) override { Click(); }

protected:
    void OnDisable() override;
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
    bool _inside = false;
    Sprite _normalSprite;
    bool _normalSaved = false;
};

}  // namespace koikoi::engine
