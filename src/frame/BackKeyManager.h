// The back key (Escape; the phone's back button arrives as the same key) goes to the most recently
// registered back-key observer of the screen. An observer presses the first of its enabled buttons,
// or runs its own handler when none is enabled. While input is disabled (screen transitions) the
// back key does nothing.
#pragma once

#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "frame/SingletonBehaviour.h"

namespace koikoi {

namespace engine {
class Button;
}

class BackKeyObserver;

class BackKeyManager : public SingletonBehaviour<BackKeyManager> {
public:
    bool Invalid() const { return _invalid; }
    void SetInvalid(bool invalid) { _invalid = invalid; }

    void AddBackKey(BackKeyObserver& observer);
    void RemoveBackKey(BackKeyObserver& observer);
    // False when Invalid is set or the UI's events are switched off.
    bool IsEnableBackKey() const;
    // Live observers in registration order.
    std::vector<BackKeyObserver*> Observers() const;

protected:
    void Update() override;

private:
    bool _invalid = false;
    std::vector<engine::Ref<BackKeyObserver>> _backKeys;
};

// On a button: makes the back key press it.
class BackKeyButtonObserver : public engine::Component {
public:
    // Its object is active in the hierarchy and its button, if it has one, enabled and interactable.
    bool IsEnable();
    // Clicks the button (nothing without one).
    void Exec();

private:
    engine::Button* GetButton();
    engine::Ref<engine::Button> _button;
    bool _looked = false;
};

// On a screen or panel: takes the back key while it is the last one registered.
class BackKeyObserver : public engine::Component {
public:
    BackKeyObserver() = default;
    explicit BackKeyObserver(std::function<void()> handler) : onBackKey(std::move(handler)) {}

    bool Active() const { return _active; }
    void OnChangeActive(bool active) { _active = active; }
    // Active and its object active in the hierarchy.
    bool IsEnable() const;
    void Exec();

    std::vector<engine::Ref<BackKeyButtonObserver>> buttons;
    std::function<void()> onBackKey;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool _active = true;
};

}  // namespace koikoi
