/*
 * Converts colours between red, green, blue and hue, saturation, brightness, and blends or adjusts
 * them in the second form. ChangeHSB() converts, adjusts and converts back, while Lerp() works on
 * colours already converted. Hue is stored as a fraction of a turn but computed in degrees, so
 * both conversions scale by 360.
 */
#include "ui/fit/HSBColor.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

using engine::Color;

HSBColor HSBColor::FromColor(Color color) {
    const float max = std::max({color.r, color.g, color.b});
    // Black has no hue or saturation, and returning here keeps delta / max from dividing by zero.
    if (max <= 0)
        return {0, 0, 0, color.a};
    const float min = std::min({color.r, color.g, color.b});
    const float delta = max - min;
    float hue = 0;
    if (max > min) {
        // Each branch measures from the hue of the largest channel: (1, 0.5, 0) gives 0.5 / 1 * 60
        // = 30 degrees, stored as about 0.083.
        if (color.g == max)
            hue = (color.b - color.r) / delta * 60 + 120;
        else if (color.b == max)
            hue = (color.r - color.g) / delta * 60 + 240;
        else
            hue = (color.g - color.b) / delta * 60 + (color.b > color.g ? 360.0f : 0.0f);
        if (hue < 0)
            hue += 360;
    }
    return {hue / 360, delta / max, max, color.a};
}

Color HSBColor::ToColor(HSBColor hsb) {
    if (hsb.s == 0)
        return {hsb.b, hsb.b, hsb.b, hsb.a};
    const float max = hsb.b, dif = hsb.b * hsb.s, min = hsb.b - dif;
    const float hue = hsb.h * 360;
    Color rgb{0, 0, 0, hsb.a};
    if (hue < 60)
        rgb = {max, min + hue * dif / 60, min, hsb.a};
    else if (hue < 120)
        rgb = {min + (120 - hue) * dif / 60, max, min, hsb.a};
    else if (hue < 180)
        rgb = {min, max, min + (hue - 120) * dif / 60, hsb.a};
    else if (hue < 240)
        rgb = {min, min + (240 - hue) * dif / 60, max, hsb.a};
    else if (hue < 300)
        rgb = {min + (hue - 240) * dif / 60, min, max, hsb.a};
    else if (hue <= 360)
        rgb = {max, min, min + (360 - hue) * dif / 60, hsb.a};
    // ChangeHSB() can raise saturation above 1: with s at 1.5 and b at 1, min is -0.5, which is
    // cut to 0 here.
    for (float* channel : {&rgb.r, &rgb.g, &rgb.b})
        *channel = std::clamp(*channel, 0.0f, 1.0f);
    return rgb;
}

std::string HSBColor::ToString() const {
    return fmt::format("H:{} S:{} B:{}", h, s, b);
}

HSBColor HSBColor::Lerp(HSBColor from, HSBColor to, float t) {
    const auto mix = [t](float x, float y) { return x + (y - x) * t; };
    float hue = 0, saturation = 0;
    if (from.b == 0) {
        hue = to.h;
        saturation = to.s;
    } else if (to.b == 0) {
        hue = from.h;
        saturation = from.s;
    } else {
        if (from.s == 0) {
            hue = to.h;
        } else if (to.s == 0) {
            hue = from.h;
        } else {
            float start = from.h * 360, end = to.h * 360;
            // Moves the end by whole turns until the gap is at most 180 degrees: 324 to 36 becomes
            // 324 to 396, and halfway is 360.
            while (end - start > 180)
                end -= 360;
            while (start - end > 180)
                end += 360;
            float angle = mix(start, end);
            while (angle < 0)
                angle += 360;
            while (angle > 360)
                angle -= 360;
            hue = angle / 360;
        }
        saturation = mix(from.s, to.s);
    }
    return {hue, saturation, mix(from.b, to.b), mix(from.a, to.a)};
}

Color HSBColor::ChangeHSB(Color color, float hue, float saturation, float brightness) {
    HSBColor hsb = FromColor(color);
    if (hue != 0)
        hsb.h = std::fmod(hsb.h + hue, 1.0f);
    hsb.s *= saturation;
    hsb.b *= brightness;
    return ToColor(hsb);
}
