/*
 * Turns linear progress into eased progress with closed formulas. EaseValue clamps its input and
 * picks the formula in a switch, with the power and bounce families sharing the small helpers
 * above it. Out curves are their In curves turned around, and InOut curves join two halves at 0.5.
 * EaseName indexes a table by the enum's number, so that table must keep the order of the enum in
 * the header.
 */
#include "engine/tween/ease.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace vt {
namespace {

// Sets how far the Back curves leave 0..1: with this value InBack dips to about -0.1.
constexpr float kBack = 1.70158f;
// InOutBack draws each half at half height, so it needs a larger constant to overshoot by about
// 0.1 as well.
constexpr float kBackInOut = kBack * 1.525f;

// Four arcs of one parabola. The first climbs from 0 and reaches 1 at t = 1/2.75; the later ones
// start and end at 1 and dip less each time, to 0.75, 0.9375 and 0.984375.
float OutBounce(float t) {
    const float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        // Measures t from the middle of the arc, half a width (0.5 / d) from its ends, where the
        // square term adds 0.25 to the 0.75.
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float InPower(float t, float p) {
    return std::pow(t, p);
}
float OutPower(float t, float p) {
    return 1 - std::pow(1 - t, p);
}
float InOutPower(float t, float p) {
    // The factor makes the halves meet: for p = 2 and t = 0.5 the first gives 2 * 0.25 = 0.5, the
    // second 1 - 1 / 2 = 0.5.
    return t < 0.5f ? std::pow(2.0f, p - 1) * std::pow(t, p) : 1 - std::pow(-2 * t + 2, p) / 2;
}

} // namespace

float EaseValue(Ease ease, float t) {
    // Past 1 the circular curves would take the root of a negative number, and the exact tests for
    // 0 and 1 below rely on the ends being hit.
    t = std::clamp(t, 0.0f, 1.0f);
    const float pi = glm::pi<float>();
    const float elastic = 2 * pi / 3, elasticInOut = 2 * pi / 4.5f;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1 - std::cos(t * pi / 2);
    case Ease::OutSine:
        return std::sin(t * pi / 2);
    case Ease::InOutSine:
        return -(std::cos(pi * t) - 1) / 2;
    case Ease::InQuad:
        return InPower(t, 2);
    case Ease::OutQuad:
        return OutPower(t, 2);
    case Ease::InOutQuad:
        return InOutPower(t, 2);
    case Ease::InCubic:
        return InPower(t, 3);
    case Ease::OutCubic:
        return OutPower(t, 3);
    case Ease::InOutCubic:
        return InOutPower(t, 3);
    case Ease::InQuart:
        return InPower(t, 4);
    case Ease::OutQuart:
        return OutPower(t, 4);
    case Ease::InOutQuart:
        return InOutPower(t, 4);
    case Ease::InQuint:
        return InPower(t, 5);
    case Ease::OutQuint:
        return OutPower(t, 5);
    case Ease::InOutQuint:
        return InOutPower(t, 5);
    case Ease::InExpo:
        // The power alone gives about 0.001 at t = 0, so the end is set exactly.
        return t == 0 ? 0 : std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo:
        return t == 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
        if (t == 0 || t == 1) return t;
        return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    case Ease::InCirc:
        return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
        return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
        return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                        : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
    case Ease::InBack:
        return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
        float u = t - 1;
        return 1 + (kBack + 1) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack:
        return t < 0.5f ? (4 * t * t * ((kBackInOut + 1) * 2 * t - kBackInOut)) / 2
                        : ((2 * t - 2) * (2 * t - 2) * ((kBackInOut + 1) * (t * 2 - 2) + kBackInOut) + 2) / 2;
    case Ease::InElastic:
        if (t == 0 || t == 1) return t;
        return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * elastic);
    case Ease::OutElastic:
        if (t == 0 || t == 1) return t;
        return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * elastic) + 1;
    case Ease::InOutElastic:
        if (t == 0 || t == 1) return t;
        return t < 0.5f
                   ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * elasticInOut)) / 2
                   : (std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * elasticInOut)) / 2 + 1;
    case Ease::InBounce:
        return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached only by a value outside the enum, which is treated as linear.
    return t;
}

const char* EaseName(Ease ease) {
    static const char* names[] = {
        "Linear",    "InSine",     "OutSine",    "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
        "InCubic",   "OutCubic",   "InOutCubic", "InQuart",   "OutQuart",  "InOutQuart", "InQuint",
        "OutQuint",  "InOutQuint", "InExpo",     "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
        "InOutCirc", "InBack",     "OutBack",    "InOutBack", "InElastic", "OutElastic", "InOutElastic",
        "InBounce",  "OutBounce",  "InOutBounce"};
    auto i = static_cast<std::size_t>(ease);
    // A negative value turns into a huge unsigned one, so this single test covers both ends.
    return i < sizeof(names) / sizeof(names[0]) ? names[i] : "?";
}

} // namespace vt
