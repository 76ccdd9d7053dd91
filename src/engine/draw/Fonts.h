#pragma once

#include "engine/draw/Art.h"

#include <memory>

/// The typeface with its fallback and icon fonts. Measures are in parts of the font size, whatever the window's size.
namespace engine::fonts {

inline constexpr float kCapHeight = 0.73f;

struct Glyph {
    /// Null for a character without ink.
    std::shared_ptr<const Art> art;
    /// In pixels from the pen on the baseline, y up.
    Rect box;
};

float advance(char32_t character, bool bold);
/// With an outline, gives the ring that lies behind the plain glyph.
const Glyph& glyph(char32_t character, bool bold, float pixelSize, int outlinePixels = 0);

} // namespace engine::fonts
