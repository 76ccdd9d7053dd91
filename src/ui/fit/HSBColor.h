#pragma once

#include "engine/base/Geometry.h"

#include <string>

/// A colour as hue (a full turn is 1), saturation, brightness and alpha. The conversions are exact both ways.
struct HSBColor {
    float h = 0, s = 0, b = 0, a = 1;

    HSBColor() = default;
    HSBColor(float h, float s, float b, float a = 1) : h(h), s(s), b(b), a(a) {}
    explicit HSBColor(engine::Color color) : HSBColor(FromColor(color)) {}

    static HSBColor FromColor(engine::Color color);
    static engine::Color ToColor(HSBColor hsb);
    engine::Color ToColor() const { return ToColor(*this); }
    std::string ToString() const;

    /// Turns the hue the shorter way round; a black or grey end takes the other end's hue.
    static HSBColor Lerp(HSBColor from, HSBColor to, float t);
    /// Shifts the hue (wrapping) and scales saturation and brightness; alpha is kept.
    static engine::Color ChangeHSB(engine::Color color, float hue, float saturation, float brightness);
};
