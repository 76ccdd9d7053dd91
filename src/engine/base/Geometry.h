#pragma once

#include <cstdint>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace engine {

/// x runs right and y up, except in window pixels.
using Vec2 = glm::vec2;

/// The canvas that screens are designed for. The window always shows all of it, and more along one axis.
inline constexpr float kCanvasWidth = 1080;
inline constexpr float kCanvasHeight = 1920;
inline constexpr float kCanvasUnitsPerWorldUnit = 192;

struct Rect {
    Vec2 min;
    Vec2 max;

    static Rect around(Vec2 center, Vec2 size) { return {center - size / 2.0f, center + size / 2.0f}; }

    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) / 2.0f; }
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    bool empty() const { return max.x <= min.x || max.y <= min.y; }
    bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    Rect grown(float by) const { return {min - by, max + by}; }
    Rect intersection(const Rect& other) const { return {glm::max(min, other.min), glm::min(max, other.max)}; }
    bool operator==(const Rect&) const = default;
};

/// Distances inward from the four sides of a rectangle.
struct Insets {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    static Insets all(float inset) { return {inset, inset, inset, inset}; }
    Vec2 total() const { return {left + right, top + bottom}; }
};

/// Scale, rotation and translation in the plane.
struct Transform {
    Vec2 x{1, 0};
    Vec2 y{0, 1};
    Vec2 origin{0, 0};

    static Transform of(Vec2 position, float degrees, Vec2 scale);

    Vec2 apply(Vec2 p) const { return {x.x * p.x + y.x * p.y + origin.x, x.y * p.x + y.y * p.y + origin.y}; }
    /// The upright box around a transformed rectangle.
    Rect apply(const Rect& rect) const;
    Transform operator*(const Transform& inner) const;
    /// A flattened transform has no inverse; its stand-in maps everything to the origin.
    Transform inverse() const;
    bool flat() const { return x.x * y.y == x.y * y.x; }
    Vec2 scale() const { return {glm::length(x), glm::length(y)}; }
};

/// Turns counter-clockwise.
Vec2 rotated(Vec2 v, float degrees);

/// Components from 0 to 1, not premultiplied.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    /// From 0xRRGGBB.
    static constexpr Color hex(std::uint32_t rgb, float alpha = 1) {
        return {static_cast<float>(rgb >> 16 & 255) / 255, static_cast<float>(rgb >> 8 & 255) / 255,
                static_cast<float>(rgb & 255) / 255, alpha};
    }

    constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    bool operator==(const Color&) const = default;
};

inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kBlack{0, 0, 0, 1};
inline constexpr Color kClear{0, 0, 0, 0};

/// Not clamped, and exact at 0 and 1.
constexpr float mix(float from, float to, float t) {
    return t == 1 ? to : from + (to - from) * t;
}
inline Vec2 mix(Vec2 from, Vec2 to, float t) {
    return {mix(from.x, to.x, t), mix(from.y, to.y, t)};
}
constexpr Color mix(Color from, Color to, float t) {
    return {mix(from.r, to.r, t), mix(from.g, to.g, t), mix(from.b, to.b, t), mix(from.a, to.a, t)};
}

} // namespace engine
