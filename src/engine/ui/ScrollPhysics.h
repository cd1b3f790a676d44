// Motion helpers shared by the scroll views: damped springs, rubber-band stretch, flick velocity.
#pragma once

#include <algorithm>
#include <cmath>

namespace koikoi::engine::scroll {

// Moves `current` towards `target` like a critically damped spring that takes about `smoothTime`
// seconds; `velocity` carries over between calls.
inline float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // No overshoot past the target.
    if ((target - current > 0) == (result > target)) {
        result = target;
        velocity = 0;
    }
    return result;
}

// How far content pulled `overStretch` beyond its end moves: less and less the further it goes,
// never more than `viewSize`.
inline float RubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0) return 0;
    const float a = std::fabs(overStretch);
    return (1 - 1 / (a * 0.55f / viewSize + 1)) * viewSize * (overStretch < 0 ? -1.0f : 1.0f);
}

// The speed of a drag over its last tenth of a second, so that a finger that stopped before
// letting go does not fling the content. Fixed storage: nothing is allocated.
class VelocityTracker {
public:
    static constexpr float kWindow = 0.1f;

    void Reset() { _count = 0, _next = 0; }
    void Add(float moved, float dt) {
        if (dt <= 0) return;
        _samples[_next] = {moved, dt};
        _next = (_next + 1) % kSize;
        _count = std::min(_count + 1, kSize);
    }
    // Units per second.
    float Velocity() const {
        float moved = 0, time = 0;
        for (int i = 0; i < _count && time < kWindow; ++i) {
            const Sample& s = _samples[(_next - 1 - i + kSize) % kSize];
            moved += s.moved;
            time += s.dt;
        }
        return time > 0 ? moved / time : 0;
    }

private:
    static constexpr int kSize = 32;
    struct Sample {
        float moved = 0, dt = 0;
    };
    Sample _samples[kSize];
    int _count = 0, _next = 0;
};

}  // namespace koikoi::engine::scroll
