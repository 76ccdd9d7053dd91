#pragma once

#include "engine/base/Geometry.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

struct Pixel {
    std::uint8_t r = 255, g = 255, b = 255, a = 0;

    static Pixel of(Color color);
    bool operator==(const Pixel&) const = default;
};

/// Rows from the top, not premultiplied.
struct Bitmap {
    Bitmap() = default;
    Bitmap(int width, int height) : width(width), height(height), pixels(static_cast<std::size_t>(width * height)) {}

    Pixel& at(int x, int y) { return pixels[static_cast<std::size_t>(y * width + x)]; }
    const Pixel& at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }

    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;
};

/// What a sprite shows: something that can be rasterised at any size.
struct Art {
    Vec2 size;
    std::function<Bitmap(int width, int height)> rasterise;
    /// Where it can be had, the same art cut to a part of it, in fractions of its size from the bottom left, so that
    /// what is hidden need not be rasterised.
    std::function<std::shared_ptr<const Art>(const Rect& fraction)> cut;
};

} // namespace engine
