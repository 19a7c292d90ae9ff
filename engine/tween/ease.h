#pragma once

namespace vt {

// Easing curves: how a tween's progress (0..1 of its time) maps to its value's progress.
// clang-format off
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};
// clang-format on

// The eased progress for t in 0..1 (t is clamped). Back and elastic curves overshoot 0..1.
float EaseValue(Ease ease, float t);
const char* EaseName(Ease ease);

} // namespace vt
