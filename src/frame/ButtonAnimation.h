// The pressed look of UI buttons: ButtonAnimation drives a ButtonAnimator on the same object with the
// triggers "Normal", "Pressed" and "Highlighted" as the button is pressed and released.
#pragma once

#include <set>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Tween.h"

namespace koikoi {

namespace engine {
class Button;
}

// A small trigger-driven animator of a node's scale: "Pressed" shrinks it a little, "Highlighted"
// springs it back, "Normal" puts it back at once. A trigger stays set until a transition takes it.
class ButtonAnimator : public engine::Component {
public:
    enum class Look { Normal, Pressed, Highlighted };
    float pressedScale = 0.94f;
    float pressSeconds = 0.06f;
    float releaseSeconds = 0.18f;

    void SetTrigger(std::string_view name) { _triggers.emplace(name); }
    void ResetTrigger(std::string_view name) { _triggers.erase(std::string(name)); }
    bool IsTriggerSet(std::string_view name) const { return _triggers.count(std::string(name)) != 0; }
    Look CurrentLook() const { return _look; }

protected:
    void Awake() override;
    void Update() override;

private:
    bool Take(const char* name);
    void GoTo(Look look, float scale, float seconds, engine::Ease ease);

    std::set<std::string, std::less<>> _triggers;
    Look _look = Look::Normal;
    engine::Vec3 _baseScale{1, 1, 1};
    engine::Tween _tween;
};

class ButtonAnimation : public engine::Component {
public:
    void OnPointerDown();
    void OnPointerUp();
    void OnPointerExit();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool AnimatorActive() const;
    void Finish();

    engine::Ref<ButtonAnimator> _animator;
    engine::Ref<engine::Button> _button;
    int _listener = 0;
    bool _wasEnabled = true;
};

}  // namespace koikoi
