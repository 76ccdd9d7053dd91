#pragma once

#include "engine/base/Geometry.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

struct Art;

/// A picture that images show; cheap to copy, and empty by default. Vector and painted art is rasterised at the pixel
/// size it is shown at. Asking twice for the same art gives the same sprite.
class Sprite {
public:
    Sprite() = default;
    explicit Sprite(std::shared_ptr<const Art> art) : source(std::move(art)) {}

    /// An SVG, PNG or JPEG resource. A missing or damaged one logs an error and gives an empty sprite.
    static Sprite load(const std::string& resource);
    /// SVG text whose root has a width and a height. Shapes, strokes and gradients are drawn; text, filters, masks,
    /// clip paths and <use> are not. Its rasterised pixels are kept in the data folder for later starts (ArtCache.h).
    static Sprite svg(const std::string& text);
    /// The bytes of a PNG or JPEG file; empty when they are neither, or the picture is unreasonably large.
    static Sprite decode(const std::string& bytes);
    /// Art from a function of the point (in art units from the bottom left) and of a pixel's width in those units.
    /// Kept, its pixels are read back on later starts as vector art's are: its key must then name everything the
    /// painting depends on.
    static Sprite painted(const std::string& key, Vec2 size, std::function<Color(Vec2 point, float pixel)> paint,
                          bool keep = false);

    /// White shapes to be tinted. Those with a radius are sliced, so they fit any rectangle.
    static Sprite solid();
    static Sprite circle();
    static Sprite roundedRect(float radius);
    static Sprite roundedOutline(float radius, float thickness);
    /// Fades out over the blur towards the edge of its rectangle: a shadow or a glow.
    static Sprite softRect(float radius, float blur);
    /// Fades from the middle outward.
    static Sprite glow();

    /// The same art, with borders that keep their size when it is stretched and shrink only when they do not fit.
    Sprite sliced(Insets borders) const;
    /// The art cut to a part of it, in fractions of its size from the bottom left; nothing when it cannot be cut.
    Sprite part(const Rect& fraction) const;

    /// In art units.
    Vec2 size() const;
    const Insets& borders() const { return slices; }
    const std::shared_ptr<const Art>& art() const { return source; }
    explicit operator bool() const { return source != nullptr; }
    bool operator==(const Sprite& other) const { return source == other.source; }

private:
    std::shared_ptr<const Art> source;
    Insets slices;
};

/// The distance from a point to the edge of a rounded rectangle from the origin to size; negative inside.
float distanceToRounded(Vec2 point, Vec2 size, float radius);
/// How much of a pixel of that width an edge at that distance covers.
float coverage(float distance, float pixel);

} // namespace engine
