/*
 * Maps progress t to eased progress with one formula per curve, chosen by a switch in Evaluate.
 * Evaluate first settles everything at or outside 0 and 1, so the formulas only see values
 * strictly between them. The power, elastic and bounce curves share helpers, and their in-out
 * forms run an "in" curve at double speed in the first half and an "out" curve in the second, each
 * scaled to half the height.
 */
#include "engine/Easing.h"

#include <cmath>

#include "engine/Math.h"

namespace koikoi::engine {

namespace {

constexpr float kHalfPi = kPi / 2;

// Four parabolas with the same steepness: 7.5625 is 2.75 squared, so the first reaches exactly 1
// at t = 1/2.75.
float OutBounce(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        // Centres the arc on its lowest point. At t = 1.5/2.75 the square is 0 and the result
        // 0.75; at either end, 0.5/2.75 away, it is 0.25 + 0.75 = 1, which joins the neighbouring
        // arcs.
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

float Elastic(float t, float amplitude, float period, bool in) {
    // Amplitude below 1 cannot reach the end points; the classic form then uses 1.
    const float a = std::max(amplitude, 1.0f);
    // Phase shift that makes the sine equal -1/a at the curve's resting end, so a cancels out and
    // the value there is exact. With a = 1 it is a quarter period: 0.075 for a period of 0.3.
    const float s = period / (2 * kPi) * std::asin(1 / a);
    if (in) {
        t -= 1;
        return -(a * std::pow(2.0f, 10 * t) * std::sin((t - s) * (2 * kPi) / period));
    }
    return a * std::pow(2.0f, -10 * t) * std::sin((t - s) * (2 * kPi) / period) + 1;
}

float PowerIn(float t, int n) {
    return std::pow(t, static_cast<float>(n));
}
float PowerOut(float t, int n) {
    return 1 - std::pow(1 - t, static_cast<float>(n));
}
// Both halves meet at 0.5. For n = 2, t = 0.25 gives 0.5 * 0.25 = 0.125 and t = 0.75 gives 1 -
// 0.125 = 0.875.
float PowerInOut(float t, int n) {
    return t < 0.5f ? 0.5f * std::pow(2 * t, static_cast<float>(n))
                    : 1 - 0.5f * std::pow(2 * (1 - t), static_cast<float>(n));
}

}  // namespace

float Evaluate(Ease ease, float t, float overshoot, float period) {
    // Makes the ends exact: the exponential and elastic formulas miss one of them by about 2^-10.
    // It also keeps the square roots of the circular curves from going negative.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return -0.5f * (std::cos(kPi * t) - 1);
        case Ease::InQuad:
            return PowerIn(t, 2);
        case Ease::OutQuad:
            return PowerOut(t, 2);
        case Ease::InOutQuad:
            return PowerInOut(t, 2);
        case Ease::InCubic:
            return PowerIn(t, 3);
        case Ease::OutCubic:
            return PowerOut(t, 3);
        case Ease::InOutCubic:
            return PowerInOut(t, 3);
        case Ease::InQuart:
            return PowerIn(t, 4);
        case Ease::OutQuart:
            return PowerOut(t, 4);
        case Ease::InOutQuart:
            return PowerInOut(t, 4);
        case Ease::InQuint:
            return PowerIn(t, 5);
        case Ease::OutQuint:
            return PowerOut(t, 5);
        case Ease::InOutQuint:
            return PowerInOut(t, 5);
        case Ease::InExpo:
            return std::pow(2.0f, 10 * (t - 1));
        case Ease::OutExpo:
            return 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? 0.5f * std::pow(2.0f, 10 * (2 * t - 1))
                            : 0.5f * (2 - std::pow(2.0f, -10 * (2 * t - 1)));
        case Ease::InCirc:
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc:
            return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? 0.5f * (1 - std::sqrt(1 - 4 * t * t))
                            : 0.5f * (std::sqrt(1 - (2 * t - 2) * (2 * t - 2)) + 1);
        case Ease::InElastic:
            return Elastic(t, overshoot, period > 0 ? period : 0.3f, true);
        case Ease::OutElastic:
            return Elastic(t, overshoot, period > 0 ? period : 0.3f, false);
        case Ease::InOutElastic: {
            // The default period is longer than the 0.3 of the single curves, as each half here
            // runs at double speed.
            const float p = period > 0 ? period : 0.45f;
            return t < 0.5f ? 0.5f * Elastic(2 * t, overshoot, p, true)
                            : 0.5f * (Elastic(2 * t - 1, overshoot, p, false) + 1);
        }
        case Ease::InBack:
            // Negative while t is below overshoot / (overshoot + 1), about 0.63 for 1.70158; at t
            // = 0.5 the result is about -0.088.
            return t * t * ((overshoot + 1) * t - overshoot);
        case Ease::OutBack: {
            const float u = t - 1;
            return u * u * ((overshoot + 1) * u + overshoot) + 1;
        }
        case Ease::InOutBack: {
            // A larger overshoot (1.70158 becomes about 2.59) partly makes up for each half being
            // scaled by 0.5.
            const float s = overshoot * 1.525f;
            float u = 2 * t;
            if (u < 1) return 0.5f * (u * u * ((s + 1) * u - s));
            u -= 2;
            return 0.5f * (u * u * ((s + 1) * u + s) + 2);
        }
        case Ease::InBounce:
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? 0.5f * (1 - OutBounce(1 - 2 * t)) : 0.5f * OutBounce(2 * t - 1) + 0.5f;
    }
    // Reached only by a value outside the enum, which then eases linearly.
    return t;
}

std::string_view EaseName(Ease ease) {
    // Indexed by the enum's value, so the order must stay that of Ease.
    static constexpr std::array<std::string_view, kEaseCount> names = {
        "Linear",    "InSine",     "OutSine",    "InOutSine",    "InQuad",    "OutQuad",    "InOutQuad",
        "InCubic",   "OutCubic",   "InOutCubic", "InQuart",      "OutQuart",  "InOutQuart", "InQuint",
        "OutQuint",  "InOutQuint", "InExpo",     "OutExpo",      "InOutExpo", "InCirc",     "OutCirc",
        "InOutCirc", "InElastic",  "OutElastic", "InOutElastic", "InBack",    "OutBack",    "InOutBack",
        "InBounce",  "OutBounce",  "InOutBounce"};
    const int i = static_cast<int>(ease);
    return i >= 0 && i < kEaseCount ? names[static_cast<size_t>(i)] : std::string_view("?");
}

}  // namespace koikoi::engine
