// One primary pointer with a per-frame state, made from the touches (or the mouse when there are
// none), and the back key. Positions are screen pixels of the render size with y from the top (as
// the engine's input and the camera's pixel functions use them); z is 0.
//
// The state is computed once per frame, by this component's update or by the first read in the
// frame, whichever comes first, so every reader sees the same values whatever the update order.
//
// SetAllInputEnable switches the UI's pointer events off under a key; the keys stack (a key may
// be given more than once) and the UI comes back when the last one is removed.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "frame/SingletonBehaviour.h"

namespace koikoi {

class InputManager : public SingletonBehaviour<InputManager> {
public:
    enum class TouchState { None = 0, Down = 1, Stationary = 2, Move = 3, Up = 4 };
    static constexpr int FINGER_ID_NONE = -1;
    static constexpr int kMouseFingerId = 10;

    TouchState State();
    engine::Vec3 TouchPosition();
    float TouchMoveLen();
    engine::Vec3 LastTouchPosition();
    int TouchFingerId();
    bool IsDownInCurrentFrame();
    bool IsMultiTouch();
    float PinchLen();
    // The back key (Escape, the phone's back button, or a pad's B) was released in this frame, and no pointer
    // activity happened in it, and input is enabled.
    bool IsBackKeyTouch();
    bool IsEnableInput() const { return _isEnableInput; }

    void SetAllInputEnable(bool enable, std::string_view key);
    const std::vector<std::string>& DisableInputCommands() const { return _disableInputCommandList; }

protected:
    void Update() override { EnsureUpdated(); }

private:
    enum class Phase { Began, Moved, Stationary, Ended, Canceled };
    void EnsureUpdated();
    void Compute();
    bool HandleTouches();
    void ApplyTouch(int fingerId, engine::Vec3 position, Phase phase);

    TouchState _state = TouchState::None;
    engine::Vec3 _touchPosition;
    float _touchMoveLen = 0;
    engine::Vec3 _lastTouchPosition;
    int _touchFingerId = FINGER_ID_NONE;
    bool _isDownInCurrentFrame = false;
    bool _isMultiTouch = false;
    float _pinchLen = 0;
    bool _isBackKeyTouch = false;
    bool _isEnableInput = true;
    std::vector<std::string> _disableInputCommandList;
    std::map<int, int> _fingerIds;
    std::int64_t _computedFrame = -1;
};

}  // namespace koikoi
