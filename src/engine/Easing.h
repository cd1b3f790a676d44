// Robert Penner's easing equations: progress t in [0, 1] to eased progress (0 -> 0, 1 -> 1; back and
// elastic curves overshoot in between).
#pragma once

#include <array>
#include <string_view>

namespace koikoi::engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// `overshoot` is the back curves' overshoot (1.70158 is the classic value) and the elastic curves'
// amplitude (values below 1 count as 1); `period` is the elastic period (0 picks the classic one).
float Evaluate(Ease ease, float t, float overshoot = 1.70158f, float period = 0);

std::string_view EaseName(Ease ease);

}  // namespace koikoi::engine
