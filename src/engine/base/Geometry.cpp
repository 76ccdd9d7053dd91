/*
 * Builds, combines and inverts plane transforms whose x and y hold the images of the unit axes and
 * whose origin holds the shift.
 */
#include "engine/base/Geometry.h"

#include <cmath>
#include <numbers>

namespace engine {

Vec2 rotated(Vec2 v, float degrees) {
    const float radians = degrees * std::numbers::pi_v<float> / 180;
    const float cos = std::cos(radians);
    const float sin = std::sin(radians);
    return {v.x * cos - v.y * sin, v.x * sin + v.y * cos};
}

Transform Transform::of(Vec2 position, float degrees, Vec2 scale) {
    // Whole turns skip the trigonometry, so the off-axis parts stay exactly 0.
    if (degrees == 0 || std::fmod(degrees, 360.0f) == 0)
        return {{scale.x, 0}, {0, scale.y}, position};
    const Vec2 along = rotated({1, 0}, degrees);
    return {along * scale.x, Vec2(-along.y, along.x) * scale.y, position};
}

Rect Transform::apply(const Rect& rect) const {
    const Vec2 half = rect.size() / 2.0f;
    // Absolute values add up the farthest reach of both axes: half sizes (2, 1) turned by 90
    // degrees reach about (1, 2).
    return Rect::around(apply(rect.center()), 2.0f * (glm::abs(x * half.x) + glm::abs(y * half.y)));
}

Transform Transform::operator*(const Transform& inner) const {
    return {x * inner.x.x + y * inner.x.y, x * inner.y.x + y * inner.y.y, apply(inner.origin)};
}

Transform Transform::inverse() const {
    if (flat())
        return {{0, 0}, {0, 0}, {0, 0}};
    const float determinant = x.x * y.y - x.y * y.x;
    Transform result{Vec2(y.y, -x.y) / determinant, Vec2(-y.x, x.x) / determinant, {0, 0}};
    // The origin is still zero here, so apply uses only the inverted axes.
    result.origin = -result.apply(origin);
    return result;
}

} // namespace engine
