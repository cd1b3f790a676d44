/*
 * Collects device events into per-frame state: what is held, and what went down, up or repeated
 * since BeginFrame, which must run before a new frame's events are fed. Mouse and touch also drive
 * one shared pointer, owned by the first source to press until that source releases. A second
 * press or release of the same mouse button or finger within a frame waits in _deferred, and later
 * button, motion and touch events queue behind it, so their order holds. Keys and pad buttons are
 * recorded at once.
 */
#include "engine/Input.h"

#include <algorithm>

namespace koikoi::engine {

Input::Input() {
    // Room up front, so that feeding events seldom allocates. _deferred and _replaying swap
    // buffers each frame, hence both are reserved alike.
    for (auto* v : {&_keysDown, &_keysHeld, &_keysUp, &_keysRepeated, &_padDown, &_padHeld, &_padUp, &_padRepeated})
        v->reserve(16);
    _touches.reserve(10);
    _deferred.reserve(16);
    _replaying.reserve(16);
    _text.reserve(64);
}

bool Input::Contains(const std::vector<KeyCode>& v, KeyCode k) {
    return std::find(v.begin(), v.end(), k) != v.end();
}

void Input::BeginFrame() {
    // Finished touches stayed listed so that their last frame could be read. They go before the
    // reset to Stationary, which would hide that they ended.
    std::erase_if(_touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : _touches) {
        t.phase = TouchPhase::Stationary;
        t.delta = {};
    }
    for (size_t i = 0; i < 3; ++i) _mouseDown[i] = _mouseUp[i] = false;
    _keysDown.clear();
    _keysUp.clear();
    _keysRepeated.clear();
    _padDown.clear();
    _padUp.clear();
    _padRepeated.clear();
    _wheel = {};
    _text.clear();
    _pointer.down = _pointer.up = _pointer.moved = false;
    // The source id outlasts the release until here, so a frame with `up` set still tells who let
    // go.
    if (!_pointer.held) _pointer.sourceId = -1;
    // The events held over from the last frame come first; they may hold some over again.
    _replaying.swap(_deferred);
    // The swap left _deferred empty, so events feed normally until one has to wait again; the rest
    // then queue behind it. A press, release and press in one frame show as down, up and down over
    // three frames.
    for (const Deferred& e : _replaying) {
        switch (e.kind) {
            case Deferred::Kind::MouseButton:
                FeedMouseButton(e.button, e.pressed, e.position);
                break;
            case Deferred::Kind::MouseMotion:
                FeedMouseMotion(e.position);
                break;
            case Deferred::Kind::Touch:
                FeedTouch(e.fingerId, e.phase, e.position);
                break;
        }
    }
    _replaying.clear();
}

void Input::SetReferenceScale(float pixelsPerUnit) {
    // A zero or negative scale counts as 1. The stored reference position is refreshed at once,
    // without flagging a move.
    _pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 1;
    _pointer.reference = ToReference(_pointer.position);
}

Touch* Input::FindTouch(std::int64_t fingerId) {
    for (Touch& t : _touches)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

void Input::PointerPress(std::int64_t source, bool isTouch, Vec2 position) {
    // Set even when the pointer ignores the press, as with a second finger.
    _lastDevice = InputDevice::Pointer;
    if (_pointer.held) return;  // the pointer follows the first source only
    _pointer.down = _pointer.held = true;
    _pointer.isTouch = isTouch;
    _pointer.sourceId = source;
    _pointer.position = _pointer.pressPosition = position;
    _pointer.reference = ToReference(position);
}

void Input::PointerMove(std::int64_t source, Vec2 position) {
    // A mouse with no button pressed still moves the pointer (hover), unless a touch owns it.
    if (_pointer.held ? _pointer.sourceId != source : source != kMouseSource) return;
    // An event that repeats the position must not flag a move or take the last device over from
    // keyboard or pad.
    if (position == _pointer.position) return;
    _lastDevice = InputDevice::Pointer;
    _pointer.moved = true;
    _pointer.position = position;
    _pointer.reference = ToReference(position);
}

void Input::PointerRelease(std::int64_t source, Vec2 position) {
    if (!_pointer.held || _pointer.sourceId != source) return;
    // Must come while the pointer is still held: with nothing held PointerMove ignores touches,
    // and the final position would be lost.
    PointerMove(source, position);
    _pointer.held = false;
    _pointer.up = true;
}

void Input::FeedMouseButton(MouseButton button, bool pressed, Vec2 position) {
    const size_t i = Index(button);
    const bool changes = pressed != _mouseHeld[i];
    // Only a real change can clash with one already flagged in this frame. If anything is waiting,
    // this event queues too, whatever its button.
    if (!_deferred.empty() || (changes && (_mouseDown[i] || _mouseUp[i]))) {
        _deferred.push_back({Deferred::Kind::MouseButton, button, pressed, 0, TouchPhase::Began, position});
        return;
    }
    _mousePosition = position;
    if (pressed) {
        // A press of a button already held flags no second `down`.
        if (!_mouseHeld[i]) _mouseDown[i] = true;
        _mouseHeld[i] = true;
        if (button == MouseButton::Left) PointerPress(kMouseSource, false, position);
    } else {
        if (_mouseHeld[i]) _mouseUp[i] = true;
        _mouseHeld[i] = false;
        if (button == MouseButton::Left) PointerRelease(kMouseSource, position);
    }
}

void Input::FeedMouseMotion(Vec2 position) {
    // A motion must not overtake a waiting press or release, which would then act after the
    // pointer had moved on.
    if (!_deferred.empty()) {
        _deferred.push_back({Deferred::Kind::MouseMotion, MouseButton::Left, false, 0, TouchPhase::Began, position});
        return;
    }
    _mousePosition = position;
    PointerMove(kMouseSource, position);
}

void Input::FeedTouch(std::int64_t fingerId, TouchPhase phase, Vec2 position) {
    Touch* t = FindTouch(fingerId);
    const bool begins = phase == TouchPhase::Began, ends = phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
    // True when the touch already began or ended in this frame. Its phase can show only one of the
    // two, so a tap within one frame reads Began now and Ended in the next.
    const bool changedThisFrame = t && t->phase != TouchPhase::Moved && t->phase != TouchPhase::Stationary;
    if (!_deferred.empty() || (changedThisFrame && (begins || ends))) {
        _deferred.push_back({Deferred::Kind::Touch, MouseButton::Left, false, fingerId, phase, position});
        return;
    }
    switch (phase) {
        case TouchPhase::Began:
            if (!t) {
                _touches.push_back({fingerId, position, {}, TouchPhase::Began});
            } else {
                // The entry is reused, so a finger id is listed only once.
                t->phase = TouchPhase::Began;
                t->position = position;
            }
            PointerPress(fingerId, true, position);
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            if (!t) return;
            // Deltas add up until BeginFrame clears them: moves from x 100 to 104 and then to 110
            // give 10.
            t->delta += position - t->position;
            t->position = position;
            // Began outlasts moves in the same frame, so that readers still see the touch start.
            if (t->phase != TouchPhase::Began) t->phase = phase;
            PointerMove(fingerId, position);
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            if (!t) return;
            t->delta += position - t->position;
            t->position = position;
            t->phase = phase;
            PointerRelease(fingerId, position);
            break;
    }
}

void Input::FeedKey(KeyCode key, bool pressed, bool repeat) {
    if (pressed) {
        _lastDevice = InputDevice::Keyboard;
        // A press of a held key counts as a repeat even without the flag. A flagged repeat of a
        // key that is not held is listed as repeated but does not make it held.
        if (repeat || KeyHeld(key)) {
            if (!Contains(_keysRepeated, key)) _keysRepeated.push_back(key);
            return;
        }
        _keysDown.push_back(key);
        _keysHeld.push_back(key);
    } else {
        if (!KeyHeld(key)) return;
        std::erase(_keysHeld, key);
        // A tap within one frame leaves the key in both the down and up lists, since keys are not
        // deferred.
        if (!KeyUp(key)) _keysUp.push_back(key);
    }
}

// Removes the press and its repeats for the rest of the frame. The key stays in _keysHeld, so its
// release is still reported.
void Input::ConsumeKey(KeyCode key) {
    std::erase(_keysDown, key);
    std::erase(_keysRepeated, key);
}

void Input::FeedPadButton(int button, bool pressed, bool repeat) {
    if (pressed) {
        _lastDevice = InputDevice::Pad;
        // The d-pad repeats from Gamepads::Update arrive here with `repeat` set, and so never add
        // a second held entry.
        if (repeat || PadHeld(button)) {
            if (!Contains(_padRepeated, button)) _padRepeated.push_back(button);
            return;
        }
        _padDown.push_back(button);
        _padHeld.push_back(button);
    } else {
        if (!PadHeld(button)) return;
        std::erase(_padHeld, button);
        if (!PadUp(button)) _padUp.push_back(button);
    }
}

void Input::ConsumePad(int button) {
    std::erase(_padDown, button);
    std::erase(_padRepeated, button);
}

void Input::FeedWheel(Vec2 delta) {
    _wheel += delta;
}

void Input::FeedText(std::string_view utf8) {
    _text += utf8;
}

void Input::ReleaseAll() {
    // Dropped first, as a queued press would otherwise be replayed after everything was released.
    _deferred.clear();
    while (!_keysHeld.empty()) FeedKey(_keysHeld.back(), false);
    while (!_padHeld.empty()) FeedPadButton(_padHeld.back(), false);
    // The release of a button pressed in this same frame is itself deferred to the next
    // BeginFrame, and the touch cancellations below then queue behind it.
    for (MouseButton b : {MouseButton::Left, MouseButton::Middle, MouseButton::Right})
        if (MouseButtonHeld(b)) FeedMouseButton(b, false, _mousePosition);
    for (size_t i = 0; i < _touches.size(); ++i) {
        Touch& t = _touches[i];
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled)
            FeedTouch(t.fingerId, TouchPhase::Canceled, t.position);
    }
}

void Input::DisableInput(std::string_view key) {
    // Entries are not merged: disabling twice with the same key takes two EnableInput calls to
    // undo.
    _disabledBy.emplace_back(key);
}

bool Input::EnableInput(std::string_view key) {
    const auto it = std::find(_disabledBy.begin(), _disabledBy.end(), key);
    if (it == _disabledBy.end()) return false;
    _disabledBy.erase(it);
    return true;
}

}  // namespace koikoi::engine
