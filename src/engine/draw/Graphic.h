#pragma once

#include "engine/draw/Sprite.h"
#include "engine/scene/Component.h"

#include <optional>

namespace engine {

class Painter;

enum class Blend { Normal, Additive };

/// A linear gradient over a graphic's rectangle, multiplied into its colour.
struct Gradient {
    Color from;
    Color to;
    /// 0 runs from the bottom to the top; others turn counter-clockwise.
    float degrees = 0;
};

/// The base of everything that is drawn. Change the fields freely: they are read anew each frame.
class Graphic : public Component {
public:
    Color color = kWhite;
    /// Multiplied into the colour, for pressed looks and cross-fades that must not disturb it.
    Color tint = kWhite;
    std::optional<Gradient> gradient;
    /// Each change of blend between neighbours in the draw order costs a draw call.
    Blend blend = Blend::Normal;
    /// Catches the pointer, however transparent it is.
    bool blocksInput = false;

    virtual void paint(Painter& painter) = 0;
    /// Whether a point of its rectangle catches the pointer.
    virtual bool covers(Vec2 /*local*/) const { return true; }

protected:
    /// The magnification to rasterise for. While it keeps changing, as in a tween, the last steady one is kept and
    /// stretched; the first one is the graphic's natural one.
    Vec2 steady(Vec2 wanted, Vec2 natural);

private:
    Vec2 lastWanted;
    Vec2 lastSteady;
    int steadyFrames = 0;
};

/// A sprite in its node's rectangle, or a plain rectangle without one. A sprite with borders is drawn sliced.
class Image : public Graphic {
public:
    /// Contain and Cover keep the sprite's proportions; Cover crops, around the alignment point.
    enum class Fit { Stretch, Contain, Cover, Tile };
    /// From the left, from the bottom, or clockwise from the top.
    enum class Fill { Horizontal, Vertical, Radial };

    explicit Image(Sprite sprite = {}, Color color = kWhite);
    explicit Image(Color color) : Image({}, color) {}

    Sprite sprite;
    Fit fit = Fit::Stretch;
    Vec2 alignment = anchor::kCenter;
    Fill fill = Fill::Horizontal;
    float fillAmount = 1;

    void paint(Painter& painter) override;

private:
    /// Rasterises only the part of a covering picture that shows, where the art can be cut; false where it cannot.
    bool paintCovering(Painter& painter, const Rect& box, const Rect& shown);
};

/// Triangles with a colour at each corner, in the node's space.
class Mesh : public Graphic {
public:
    struct Point {
        Vec2 position;
        Color color;
    };

    std::vector<Point> points;
    /// Three for each triangle.
    std::vector<int> indices;

    void paint(Painter& painter) override;
};

/// A smooth-edged line with round joints through points in the node's space. Translucent, its joints show.
class LineStrip : public Graphic {
public:
    std::vector<Vec2> points;
    float width = 10;

    void paint(Painter& painter) override;
};

/// Fills its rectangle except for rounded holes over other nodes. With blocksInput, only the holes let the pointer by.
class CutOut : public Graphic {
public:
    /// Inactive and destroyed ones make no hole.
    std::vector<Ref<Node>> holes;
    float margin = 0;
    /// Half a hole's shorter side at most, so a large one gives circles.
    float cornerRadius = 24;

    void paint(Painter& painter) override;
    bool covers(Vec2 local) const override;

private:
    std::vector<Rect> holeRects() const;
};

} // namespace engine
