#pragma once

#include "engine/base/Geometry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <variant>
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

/// Takes the rows of a picture from the one numbered first, from the top, a band at a time. It may change the band.
using TakeRows = std::function<void(int top, Bitmap& band)>;

/// Art drawn away from the main thread: the drawing itself, and what becomes of its pixels afterwards.
struct Drawing {
    /// Draws the pixels on any thread, touching nothing that another thread uses; none where it failed, the picture
    /// then staying transparent.
    std::function<std::optional<Bitmap>()> draw;
    /// On the main thread, with what was drawn: keeps it for the next start.
    std::function<void(const Bitmap&)> keep;
};

/// What a sprite shows: something that can be rasterised at any size.
struct Art {
    Vec2 size;
    std::function<Bitmap(int width, int height)> rasterise;
    /// Where it can be had, the same art cut to a part of it, in fractions of its size from the bottom left, so that
    /// what is hidden need not be rasterised.
    std::function<std::shared_ptr<const Art>(const Rect& fraction)> cut;
    /// Where it can be had so, the art at that size handed over a band of rows at a time, as an earlier start kept it
    /// or as it is drawn, so that a large picture is not held whole beside the texture it goes to. False where it
    /// cannot be had so, or failed part of the way, its bands then counting for nothing.
    std::function<bool(int width, int height, const TakeRows& take)> stream;
    /// A digest of what it is drawn from, where that is known: art of the same source rasterises to the same pixels at
    /// each size, so that a picture drawn from it can be kept. Zero where it is not known.
    std::uint64_t source = 0;
    /// Where it can be had, what `rasterise` does split in two, so that several pictures are drawn at once: on the main
    /// thread, the pixels at once where an earlier start kept them, or else the drawing, for any thread to do.
    std::function<std::variant<Bitmap, Drawing>(int width, int height)> prepare;
    /// Where it can be had, begins drawing the art at that size on a thread of its own, unless an earlier start kept
    /// it: `prepare` at that size then hands over that drawing, done or under way.
    std::function<void(int width, int height)> drawAhead;
};

/// Lets go of the art drawn ahead that no frame took, once the first frame is shown.
void dropDrawnAhead();
/// How many pictures drawn ahead no frame has taken yet.
std::size_t drawingsAhead();
/// Blocks until every picture being drawn ahead is done. Scripted runs call it before each frame, as they wait for
/// jobs.
void awaitDrawingsAhead();

} // namespace engine
