#pragma once

#include "engine/draw/Atlas.h"
#include "engine/draw/Graphic.h"

#include <span>

namespace engine {

struct VisibleNode;

/// All that is on screen, as textured triangles in window pixels.
class DrawList {
public:
    struct Vertex {
        float x, y;
        Pixel color;
        float u, v;
    };

    /// A run of indices that one draw call covers.
    struct Batch {
        int page;
        Blend blend;
        int first;
        int count;
        bool operator==(const Batch&) const = default;
    };

    /// Lists the scene tree as it is now. A graphic that would paint the same as when it last did is listed from the
    /// triangles it gave then.
    void build();
    bool operator==(const DrawList& other) const;
    /// The window pixels that drawing this list instead of an earlier one changes: where shapes moved, changed, came or
    /// went, all of them when the window's size changed, none when the two are the same.
    Rect changedArea(const DrawList& before) const;

    /// One graphic's triangles and the box around their corners, so that a change that spans many graphics is
    /// measured a graphic at a time.
    struct Span {
        std::size_t firstTriangle;
        std::size_t endTriangle;
        /// The vertices that they are made of.
        std::size_t firstVertex;
        std::size_t endVertex;
        Rect bounds;
    };

    Vec2 size;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    std::vector<Batch> batches;
    /// In the order of the triangles, one for each graphic that gave any.
    std::vector<Span> spans;

private:
    friend class Painter;

    void add(Graphic& graphic, const VisibleNode& entry, const Transform& worldToPixels, std::uint64_t epoch);
    /// Notes the triangles from that index on as the last graphic's.
    void noteSpan(std::size_t firstIndex, std::size_t firstVertex, const Rect& bounds);
    void replay(const Graphic::Listed& listed);

    /// The painting being kept, if any.
    Graphic::Listed* recording = nullptr;
    /// Around the corners of the triangles that the graphic being painted gave so far.
    Rect paintedBounds;
};

struct Graphic::Listed {
    /// Of the whole list: what every graphic's triangles depend on.
    std::uint64_t epoch = 0;
    PaintKey key;
    bool reusable = false;
    /// In window pixels.
    std::vector<DrawList::Vertex> vertices;
    /// From the first of those vertices.
    std::vector<int> indices;
    /// Consecutive triangles of one page and blend, in order.
    struct Run {
        const Atlas::Page* page;
        Blend blend;
        int count;
    };
    std::vector<Run> runs;
    /// Around the corners of its triangles.
    Rect bounds;
};

/// Turns one graphic's shapes, given in its node's space, into triangles: transformed, coloured and clipped.
class Painter {
public:
    struct Corner {
        Vec2 position;
        /// In the page's pixels.
        Vec2 texel;
        Color color = kWhite;
    };

    Painter(DrawList& list, const VisibleNode& entry, const Graphic& graphic, const Transform& worldToPixels);

    const Rect& rect() const { return nodeRect; }
    /// Window pixels for one of the node's units.
    Vec2 pixelScale() const { return toPixels.scale(); }
    /// The same for a node of a canvas that nothing scales.
    static float naturalScale();
    bool upright() const { return toPixels.x.y == 0 && toPixels.y.x == 0; }
    /// Shapes then carry their whole colour themselves, apart from the graphic's alpha and tint.
    void ignoreGraphicColor();

    /// The art at about that many pixels.
    static Atlas::Region rasterised(const Sprite& sprite, Vec2 pixels);
    /// Begins drawing the sprite at the size that `rasterised` would give it, on a thread of its own, where its art can
    /// be drawn so and no earlier start kept it (Art.h).
    static void drawAhead(const Sprite& sprite, Vec2 pixels);
    /// A whole picture. Shown upright at its own pixel size, it lands on the pixel grid and stays crisp.
    void picture(const Rect& box, const Atlas::Region& region, Color color = kWhite);
    /// Part of a picture, with upright edges on the pixel grid, so that neighbouring parts leave no seam.
    void patch(const Rect& box, const Atlas::Region& region, Color color = kWhite);
    /// A convex shape.
    void polygon(const Atlas::Page& page, std::span<const Corner> corners);

private:
    void quad(const Rect& box, const Atlas::Region& region, Color color, bool keepSize);
    Color shaded(const Corner& corner) const;
    void emit(const Atlas::Page& page, std::span<const Corner> inPixels);
    /// The bounds are those of the corners.
    void append(const Atlas::Page& page, std::span<const Corner> inPixels, const Rect& bounds);

    DrawList& list;
    const Graphic& graphic;
    Transform toPixels;
    Rect nodeRect;
    Rect clip;
    float groupAlpha;
    Color baseColor;
};

/// Begins drawing the picture that the first frame to paint the image will show, as its node's rectangle is now, on a
/// thread of its own: for a large picture of a start's first screen, drawn while the start builds the rest.
void drawAhead(const Image& image);
/// The same for an image of a node still to be made, filled whole, that will have this rectangle.
void drawAhead(const Sprite& sprite, Image::Fit fit, Vec2 alignment, const Rect& area);

} // namespace engine
