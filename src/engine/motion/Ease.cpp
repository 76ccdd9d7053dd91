/*
 * Turns a time into eased progress by picking one inward curve per family and mirroring it for the
 * outward and two-way forms.
 */
#include "engine/motion/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Four arcs of one parabola; middle and floor give the lowest point of each. At t = 2 / 2.75 the
// second arc yields 0.25 + 0.75 = 1, where the third takes over.
float bounceOut(float t) {
    const auto arc = [t](float middle, float floor) {
        const float offset = t - middle / 2.75f;
        return 7.5625f * offset * offset + floor;
    };
    if (t < 1 / 2.75f)
        return arc(0, 0);
    if (t < 2 / 2.75f)
        return arc(1.5f, 0.75f);
    return t < 2.5f / 2.75f ? arc(2.25f, 0.9375f) : arc(2.625f, 0.984375f);
}

/// The inward curve of each family, in the enumeration's order. The other two are its mirror images.
constexpr float (*kCurves[])(float) = {
    [](float t) { return 1 - std::cos(t * kPi / 2); },
    [](float t) { return t * t; },
    [](float t) { return t * t * t; },
    [](float t) { return t * t * t * t; },
    [](float t) { return t * t * t * t * t; },
    [](float t) { return std::exp2(10 * (t - 1)); },
    [](float t) { return 1 - std::sqrt(1 - t * t); },
    [](float t) { return -std::exp2(10 * (t - 1)) * std::sin((t - 1.075f) * 2 * kPi / 0.3f); },
    [](float t) { return t * t * (2.70158f * t - 1.70158f); },
    [](float t) { return 1 - bounceOut(1 - t); },
};

} // namespace

float eased(Ease ease, float t) {
    // The ends are fixed here because some curves miss them: the exponential one gives 2^-10 at 0.
    if (t <= 0 || t >= 1)
        return t <= 0 ? 0 : 1;
    // OutCubic has index 7: 7 / 3 picks curve 2, the cubic, and 7 % 3 = 1 its outward form. Linear
    // gives -1.
    const int index = static_cast<int>(ease) - static_cast<int>(Ease::InSine);
    if (index < 0 || ease > Ease::InOutBounce)
        return t;
    const auto curve = kCurves[index / 3];
    switch (index % 3) {
    case 0: return curve(t);
    case 1: return 1 - curve(1 - t);
    default: return t < 0.5f ? curve(2 * t) / 2 : 1 - curve(2 - 2 * t) / 2;
    }
}

} // namespace engine
