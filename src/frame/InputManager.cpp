/*
 * Reduces the engine's touches and mouse to a single pointer and derives the back key from the
 * result. The pointer getters go through EnsureUpdated, which runs Compute once per frame; Compute
 * resets the state, HandleTouches picks a touch or the mouse, and ApplyTouch records a touch or a
 * held mouse. The tracked finger, the positions and the travelled length carry over between
 * frames, so a result depends on the frames before it. SetAllInputEnable works apart from this: of
 * the values computed here, its flag is read only for the back key.
 */
#include "frame/InputManager.h"

#include <SDL.h>

#include <algorithm>

#include "engine/Input.h"

namespace koikoi {

namespace {

engine::Vec3 At(engine::Vec2 p) {
    return {p.x, p.y, 0};
}

float Travel(engine::Vec3 a, engine::Vec3 b) {
    return (a - b).Length();
}

// Finger ids of the platform are wide; the pointer tracks them as small ints.
int FingerOf(std::int64_t id) {
    // Keeping the low 30 bits makes the result non-negative, so it never equals FINGER_ID_NONE
    // (-1).
    return static_cast<int>(id & 0x3fffffff);
}

}  // namespace

void InputManager::EnsureUpdated() {
    const std::int64_t frame = GetRuntime().Time().frameCount;
    // _computedFrame starts at -1, so frame 0 is computed too.
    if (_computedFrame == frame) return;
    _computedFrame = frame;
    Compute();
}

InputManager::TouchState InputManager::State() {
    EnsureUpdated();
    return _state;
}
engine::Vec3 InputManager::TouchPosition() {
    EnsureUpdated();
    return _touchPosition;
}
float InputManager::TouchMoveLen() {
    EnsureUpdated();
    return _touchMoveLen;
}
engine::Vec3 InputManager::LastTouchPosition() {
    EnsureUpdated();
    return _lastTouchPosition;
}
int InputManager::TouchFingerId() {
    EnsureUpdated();
    return _touchFingerId;
}
bool InputManager::IsDownInCurrentFrame() {
    EnsureUpdated();
    return _isDownInCurrentFrame;
}
bool InputManager::IsMultiTouch() {
    EnsureUpdated();
    return _isMultiTouch;
}
float InputManager::PinchLen() {
    EnsureUpdated();
    return _pinchLen;
}
bool InputManager::IsBackKeyTouch() {
    EnsureUpdated();
    return _isBackKeyTouch;
}

void InputManager::Compute() {
    _state = TouchState::None;
    _isDownInCurrentFrame = false;
    _isMultiTouch = HandleTouches();
    const engine::Input& input = GetRuntime().GetInput();
    const bool backReleased =
        input.KeyUp(SDLK_ESCAPE) || input.KeyUp(SDLK_AC_BACK) || input.PadUp(SDL_CONTROLLER_BUTTON_B);
    // Has to follow HandleTouches, which sets _state. A key released in the same frame as a Down,
    // Move or Up is not reported later.
    _isBackKeyTouch = _state == TouchState::None && _isEnableInput && backReleased;
}

bool InputManager::HandleTouches() {
    const engine::Input& input = GetRuntime().GetInput();
    const auto& touches = input.Touches();
    // The map leads from a reduced finger id to an index in this frame's touch list, so it is
    // rebuilt each time.
    _fingerIds.clear();
    for (size_t i = 0; i < touches.size(); ++i)
        _fingerIds[FingerOf(touches[i].fingerId)] = static_cast<int>(i);

    if (!touches.empty()) {
        const engine::Touch* chosen = nullptr;
        // With no finger tracked, the first touch in the list is taken whatever its phase;
        // otherwise the tracked finger is looked up, as its index may have changed.
        if (_touchFingerId == FINGER_ID_NONE) {
            chosen = &touches.front();
        } else if (const auto it = _fingerIds.find(_touchFingerId); it != _fingerIds.end()) {
            chosen = &touches[static_cast<size_t>(it->second)];
        } else {
            // The tracked finger is gone while others remain: the gesture ends here.
            _lastTouchPosition = _touchPosition;
            _touchPosition = At(touches.front().position);
            _state = TouchState::Up;
            // Clearing the id lets the next frame take up one of the remaining touches.
            _touchFingerId = FINGER_ID_NONE;
            return false;
        }
        Phase phase = Phase::Stationary;
        switch (chosen->phase) {
            case engine::TouchPhase::Began:
                phase = Phase::Began;
                break;
            case engine::TouchPhase::Moved:
                phase = Phase::Moved;
                break;
            case engine::TouchPhase::Stationary:
                phase = Phase::Stationary;
                break;
            case engine::TouchPhase::Ended:
                phase = Phase::Ended;
                break;
            case engine::TouchPhase::Canceled:
                phase = Phase::Canceled;
                break;
        }
        ApplyTouch(FingerOf(chosen->fingerId), At(chosen->position), phase);
    }

    if (touches.size() < 2 || _touchFingerId == FINGER_ID_NONE) {
        // The mouse counts only while no touch is listed, so it cannot overwrite what ApplyTouch
        // has just stored.
        if (touches.empty()) {
            const engine::Vec3 mouse = At(input.MousePosition());
            if (input.MouseButtonDown(engine::MouseButton::Left)) {
                _touchFingerId = kMouseFingerId;
                _lastTouchPosition = _touchPosition;
                _touchPosition = mouse;
                _state = TouchState::Down;
                _isDownInCurrentFrame = true;
                _touchMoveLen = 0;
            } else if (input.MouseButtonHeld(engine::MouseButton::Left)) {
                // A held button is passed on as Moved even when the mouse rests, so the state is
                // Move, not Stationary; the travelled length then grows by 0.
                ApplyTouch(kMouseFingerId, mouse, Phase::Moved);
            } else if (input.MouseButtonUp(engine::MouseButton::Left)) {
                _lastTouchPosition = _touchPosition;
                _touchPosition = mouse;
                _state = TouchState::Up;
                _touchFingerId = FINGER_ID_NONE;
            } else if (_state == TouchState::None) {
                // The release position stays readable during the frame of the Up and is zeroed in
                // the first idle frame after it. _touchMoveLen keeps its value until the next
                // Down. This also drops the finger id that a canceled touch leaves set.
                _lastTouchPosition = {};
                _touchPosition = {};
                _touchFingerId = FINGER_ID_NONE;
            }
        }
        _pinchLen = 0;
        return false;
    }
    // Two fingers would start pinch tracking; every scene of the game runs single-touch.
    _pinchLen = 0;
    return false;
}

void InputManager::ApplyTouch(int fingerId, engine::Vec3 position, Phase phase) {
    // The old position must be saved before it is overwritten, since the Moved case measures the
    // distance between the two.
    _lastTouchPosition = _touchPosition;
    _touchPosition = position;
    _touchFingerId = fingerId;
    switch (phase) {
        case Phase::Began:
            _state = TouchState::Down;
            _isDownInCurrentFrame = true;
            _touchMoveLen = 0;
            break;
        case Phase::Moved:
            if (!_isDownInCurrentFrame) _state = TouchState::Move;
            // Adds up the path, not the distance from the start: 30 pixels right and 30 back give
            // 60.
            _touchMoveLen += Travel(_lastTouchPosition, _touchPosition);
            break;
        case Phase::Stationary:
            if (!_isDownInCurrentFrame) _state = TouchState::Stationary;
            break;
        case Phase::Ended:
            _state = TouchState::Up;
            _touchFingerId = FINGER_ID_NONE;
            break;
        // The state stays None, so a canceled touch reports no Up in this frame.
        case Phase::Canceled:
            break;
    }
}

void InputManager::SetAllInputEnable(bool enable, std::string_view key) {
    engine::Input& input = GetRuntime().GetInput();
    if (!enable) {
        _disableInputCommandList.emplace_back(key);
        input.DisableInput(key);
        _isEnableInput = false;
        return;
    }
    // Removes one entry per call, and a key that is not listed changes nothing in the engine's
    // input. After disabling with "a", "b", "a", enabling "a" leaves "b", "a", and input stays off
    // until both are removed.
    const auto it = std::find(_disableInputCommandList.begin(), _disableInputCommandList.end(), key);
    if (it != _disableInputCommandList.end()) {
        _disableInputCommandList.erase(it);
        input.EnableInput(key);
    }
    if (_disableInputCommandList.empty()) _isEnableInput = true;
}

}  // namespace koikoi
