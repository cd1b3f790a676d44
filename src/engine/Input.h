// The input of one frame: touches, the mouse, one unified primary pointer, keys, wheel and text.
//
// BeginFrame() starts a new frame; the App then feeds the frame's SDL events (or a script's events)
// and the game reads the result for the rest of the frame. "Down" and "up" flags last exactly the
// frame in which they happened. A mouse button or a finger changes at most once a frame: a press
// and its release inside one frame (a quick click during a slow frame) show as the press in this
// frame and the release in the next, exactly as a tap over two frames, so that readers that look
// at "down" before "up" never lose the release; the pointer events after it wait with it, in their
// order. Keys show a press and release inside one frame both at once. Positions are in
// screen pixels (the render size), origin at the top-left; `reference` positions are in units of
// the 720-high UI canvas.
//
// The primary pointer follows the first touch, or the left mouse button when no touch is down.
//
// Game controllers (Gamepads.h feeds them) report their buttons by SDL_GameControllerButton number,
// all pads together: a button is held while it is held on any pad. The d-pad's presses include the
// left stick pushed past its dead zone, and repeat while held, as keys do. LastDevice() tells which
// kind of input was used last (a mouse move or press, a touch, a key, a pad button or stick), for
// the focus highlight and the prompts. Consume() takes a key or pad press of this frame away from
// later readers, once one of them has acted on it (the focus navigation and a screen's own keys).
//
// Keyed disabling: DisableInput("fademodal") / EnableInput("fademodal") keep a list of keys (a key
// may appear more than once); while it is not empty IsInputEnabled() is false. The UI event system
// stops delivering pointer events then. The raw state above keeps being reported.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace koikoi::engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    std::int64_t fingerId = 0;
    Vec2 position;  // screen pixels
    Vec2 delta;     // movement during this frame
    TouchPhase phase = TouchPhase::Began;
};

struct PointerState {
    bool down = false;   // pressed during this frame
    bool held = false;   // pressed now
    bool up = false;     // released during this frame
    bool moved = false;  // moved during this frame
    Vec2 position;       // screen pixels
    Vec2 reference;      // reference units
    Vec2 pressPosition;  // where the current (or last) press began, screen pixels
    bool isTouch = false;
    std::int64_t sourceId = -1;  // finger id, or Input::kMouseSource
};

enum class MouseButton { Left = 0, Middle = 1, Right = 2 };

enum class InputDevice { Pointer, Keyboard, Pad };

class Input {
public:
    static constexpr std::int64_t kMouseSource = -2;
    using KeyCode = std::int32_t;  // SDL_Keycode

    Input();

    // --- feeding (App, scripts, tests) ---
    void BeginFrame();
    // Pixels per reference unit (screen height / 720).
    void SetReferenceScale(float pixelsPerUnit);
    void FeedMouseButton(MouseButton button, bool pressed, Vec2 position);
    void FeedMouseMotion(Vec2 position);
    void FeedTouch(std::int64_t fingerId, TouchPhase phase, Vec2 position);
    void FeedKey(KeyCode key, bool pressed, bool repeat = false);
    void FeedWheel(Vec2 delta);
    void FeedText(std::string_view utf8);
    // A pad button (SDL_GameControllerButton) pressed, released or auto-repeated.
    void FeedPadButton(int button, bool pressed, bool repeat = false);
    // Any pad activity that is no button (a stick past its dead zone): the pad is the last device.
    void NotePadUsed() { _lastDevice = InputDevice::Pad; }
    // Releases every held key, button and touch (focus lost), so nothing stays stuck.
    void ReleaseAll();

    // --- the frame's state ---
    const PointerState& Pointer() const { return _pointer; }
    Vec2 ToReference(Vec2 pixels) const { return pixels / _pixelsPerUnit; }
    Vec2 FromReference(Vec2 reference) const { return reference * _pixelsPerUnit; }

    const std::vector<Touch>& Touches() const { return _touches; }
    bool MouseButtonDown(MouseButton b) const { return _mouseDown[Index(b)]; }
    bool MouseButtonHeld(MouseButton b) const { return _mouseHeld[Index(b)]; }
    bool MouseButtonUp(MouseButton b) const { return _mouseUp[Index(b)]; }
    Vec2 MousePosition() const { return _mousePosition; }

    bool KeyDown(KeyCode key) const { return Contains(_keysDown, key); }
    bool KeyHeld(KeyCode key) const { return Contains(_keysHeld, key); }
    bool KeyUp(KeyCode key) const { return Contains(_keysUp, key); }
    // Key presses of this frame including auto-repeats (for text fields and list navigation).
    bool KeyPressedOrRepeated(KeyCode key) const { return Contains(_keysRepeated, key) || KeyDown(key); }
    bool AnyKeyDown() const { return !_keysDown.empty(); }
    // Takes this frame's press (and repeat) of a key away from later readers.
    void ConsumeKey(KeyCode key);

    bool PadDown(int button) const { return Contains(_padDown, button); }
    bool PadHeld(int button) const { return Contains(_padHeld, button); }
    bool PadUp(int button) const { return Contains(_padUp, button); }
    bool PadPressedOrRepeated(int button) const { return Contains(_padRepeated, button) || PadDown(button); }
    bool AnyPadDown() const { return !_padDown.empty(); }
    void ConsumePad(int button);

    InputDevice LastDevice() const { return _lastDevice; }

    Vec2 Wheel() const { return _wheel; }
    const std::string& Text() const { return _text; }

    // --- keyed disabling ---
    void DisableInput(std::string_view key);
    // Removes one occurrence of the key; false when it was not there.
    bool EnableInput(std::string_view key);
    bool IsInputEnabled() const { return _disabledBy.empty(); }
    const std::vector<std::string>& DisabledKeys() const { return _disabledBy; }

private:
    // A pointer event held over to the next frame (see the top of this file).
    struct Deferred {
        enum class Kind { MouseButton, MouseMotion, Touch } kind;
        MouseButton button = MouseButton::Left;
        bool pressed = false;
        std::int64_t fingerId = 0;
        TouchPhase phase = TouchPhase::Began;
        Vec2 position;
    };
    static size_t Index(MouseButton b) { return static_cast<size_t>(b); }
    static bool Contains(const std::vector<KeyCode>& v, KeyCode k);
    Touch* FindTouch(std::int64_t fingerId);
    void PointerPress(std::int64_t source, bool isTouch, Vec2 position);
    void PointerMove(std::int64_t source, Vec2 position);
    void PointerRelease(std::int64_t source, Vec2 position);

    float _pixelsPerUnit = 1;
    PointerState _pointer;
    std::vector<Touch> _touches;
    bool _mouseDown[3] = {};
    bool _mouseHeld[3] = {};
    bool _mouseUp[3] = {};
    Vec2 _mousePosition;
    std::vector<KeyCode> _keysDown, _keysHeld, _keysUp, _keysRepeated;
    std::vector<int> _padDown, _padHeld, _padUp, _padRepeated;
    InputDevice _lastDevice = InputDevice::Pointer;
    Vec2 _wheel;
    std::string _text;
    std::vector<std::string> _disabledBy;
    std::vector<Deferred> _deferred, _replaying;
};

}  // namespace koikoi::engine
