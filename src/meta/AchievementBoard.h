// The sliding banner that announces one achievement: it slides in from vertical position 400 to 300,
// holds for 1.75 seconds and slides back out, then hides and calls back. This is the board's state
// machine; drawing it (and fitting the text) is the screen side's job, which reads Position(),
// IsActive() and message, and calls Update once per frame.
#pragma once

#include <functional>
#include <string>

namespace koikoi {

class AchievementBoard {
public:
    static constexpr float kHiddenPosition = 400.0f;
    static constexpr float kShownPosition = 300.0f;
    static constexpr float kSlideSeconds = 0.4f;
    static constexpr float kHoldSeconds = 1.75f;

    // 0 hidden, 1 sliding in, 2 holding, 3 sliding out.
    enum class State : int { Hidden = 0, SlideIn = 1, Hold = 2, SlideOut = 3 };

    // Shows `text` from the hidden position; `callback` runs once the board has slid out again.
    void Show(std::string text, std::function<void()> callback);
    // Advances the board by the frame's elapsed seconds; nothing while it is hidden.
    void Update(float deltaTime);

    bool IsActive() const { return _active; }
    State GetState() const { return _state; }
    // The board's local vertical coordinate.
    float Position() const { return _position; }

    std::string message;

private:
    State _state = State::Hidden;
    float _timer = 0.0f;
    float _position = kHiddenPosition;
    bool _active = false;
    std::function<void()> _callback;
};

}  // namespace koikoi
