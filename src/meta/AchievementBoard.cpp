/*
 * Runs a banner through its slide in, hold and slide out by adding up elapsed time. Show restarts
 * the cycle from any state, and Update moves it on and finally runs the callback.
 */
#include "meta/AchievementBoard.h"

#include <utility>

namespace koikoi {

void AchievementBoard::Show(std::string text, std::function<void()> callback) {
    message = std::move(text);
    _callback = std::move(callback);
    _active = true;
    _position = kHiddenPosition;
    _timer = 0.0f;
    _state = State::SlideIn;
}

void AchievementBoard::Update(float deltaTime) {
    if (!_active) return;
    _timer += deltaTime;
    const float distance = kHiddenPosition - kShownPosition;
    switch (_state) {
        case State::SlideIn:
            // The position comes from the time in this state, not from steps: after 0.2 of 0.4
            // seconds it is 400 - 50 = 350. Overshoot is clamped below.
            _position = kHiddenPosition - _timer * distance / kSlideSeconds;
            if (_position < kShownPosition) {
                _position = kShownPosition;
                _timer = 0.0f;
                _state = State::Hold;
            }
            break;
        case State::Hold:
            if (_timer > kHoldSeconds) {
                _timer = 0.0f;
                _state = State::SlideOut;
            }
            break;
        case State::SlideOut:
            _position = kShownPosition + _timer * distance / kSlideSeconds;
            if (_position >= kHiddenPosition) {
                // All state is settled before the callback, so a Show made inside it is not
                // overwritten.
                _state = State::Hidden;
                _timer = 0.0f;
                _position = kHiddenPosition;
                _active = false;
                // Last: the callback may show the board again at once.
                if (auto callback = std::exchange(_callback, nullptr)) callback();
            }
            break;
        case State::Hidden:
            break;
    }
}

}  // namespace koikoi
