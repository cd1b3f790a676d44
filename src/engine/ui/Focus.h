// Keyboard and controller focus: one focused element at a time, moved with the arrow keys, Tab and
// Shift+Tab, the d-pad or the left stick; Enter, Space or the pad's A (south) button uses it, as a tap
// would. One highlight (a frame drawn by this file, above every screen and dialog) shows where it is
// while the keyboard or a pad was the last input; the mouse or a touch hides it.
//
// What can take the focus is found on its own each frame the focus is needed: every control the
// pointer could tap now (a Button, toggle or other click handler that is active, interactable and
// front-most at its own centre, so what a dialog covers is out of reach), and the items of every
// FocusSource (the cards of a table). A control covering most of the screen (a result's "tap
// anywhere" backdrop) takes the focus only when nothing else can, and is not framed.
//
// Moving: the nearest element in the pressed direction whose near edge lies past the focused one's
// centre (distance along it, plus three times the gap across it); Tab and Shift+Tab go through the elements
// in reading order (rows from the top, then left to right), round at the ends. A focused slider takes
// Left/Right to change its value. A key a screen uses for itself (ClaimKeys, e.g. Left/Right turning pages)
// does not move the focus there; the pad's d-pad still does. A move or a use consumes its key or button, so
// the screen's own key handling does not see it as well; a direction with nowhere to go is left to the
// screen.
//
// The focus is never lost: when the focused element goes (a dialog opens over it, a screen
// changes), it returns to the last focused element still there, else to the nearest item of the
// same source, else to the element marked FocusDefault, else to the largest control (the screen's
// main action), in reading order among equals. A source may ask for the focus (a new turn's hand).
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/Component.h"
#include "engine/Input.h"
#include "engine/Math.h"

namespace koikoi::engine {

class Runtime;

// One focusable thing of a FocusSource: its rectangle in screen pixels (origin top-left) and the
// source's number for it.
struct FocusItem {
    Rect rect;
    int id = 0;
};

// Focusable things that are no UI controls. Registers itself while it exists.
class FocusSource : public Component {
public:
    // This frame's items (only called while the focus is in use).
    virtual void CollectFocus(std::vector<FocusItem>& items) = 0;
    virtual void OnFocusEnter(int /*id*/) {}
    virtual void OnFocusExit(int /*id*/) {}
    // The focused item was used (Enter, Space, the pad's A).
    virtual void Activate(int id) = 0;
    // An item that should take the focus now, asked for once (-1: none). Called every frame.
    virtual int TakeFocusRequest() { return -1; }

protected:
    void Awake() override;
    void OnDestroy() override;
};

// Marks the control (on the same node) that takes the focus when its screen or dialog opens.
class FocusDefault : public Component {};
// Marks a control that may be focused but never takes the focus on its own (an advertisement).
class FocusNeverDefault : public Component {};

// What the focus can reach now, for tests and tools.
struct FocusTarget {
    Component* owner = nullptr;  // the control's click handler, or the FocusSource
    int id = 0;                  // the source's item (0 for controls)
    Rect rect;                   // screen pixels
    bool backdrop = false;
};

class Focus {
public:
    enum class Direction { Up, Down, Left, Right };

    // Creates the runtime's focus system (a component on a persistent node) once; UiEvents::Install
    // calls it.
    static void Install(Runtime& runtime);
    // Keys the screen uses for itself this frame and the next (call every frame, e.g. from Update).
    static void ClaimKeys(Runtime& runtime, std::initializer_list<Input::KeyCode> keys);
    // Whether the highlight is shown (keyboard or pad last, input on, something focused).
    static bool HighlightShown(Runtime& runtime);
    // Which kind of input was last used, for prompts: the keyboard's, the pad's or none (pointer).
    static InputDevice PromptDevice(Runtime& runtime);

    // The elements the focus can reach now, in reading order.
    static std::vector<FocusTarget> Targets(Runtime& runtime);
    // The focused element as of the last frame the focus was in use (owner null: none).
    static FocusTarget Focused(Runtime& runtime);
    // Moves the focus as the keys would (false: nowhere to go); for tests.
    static bool Move(Runtime& runtime, Direction direction);
    static bool Step(Runtime& runtime, bool backwards);
};

}  // namespace koikoi::engine
