#pragma once

#include "engine/draw/Sprite.h"
#include "engine/scene/Component.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <optional>
#include <type_traits>
#include <vector>

namespace engine {

class DrawList;
class Painter;

/// All that a graphic's painting reads, as bytes: a graphic whose key is as it was is listed from its last triangles.
class PaintKey {
    /// Values that are all bytes, though glm's vectors are not trivially copyable.
    template <class T>
    static constexpr bool kPlain = std::is_standard_layout_v<T>&& std::is_trivially_destructible_v<T>;

public:
    template <class T>
    requires kPlain<T>
    void add(const T& value) { append(&value, sizeof(T)); }
    template <class T>
    void add(const std::optional<T>& value) {
        add(value.has_value());
        if (value)
            add(*value);
    }
    template <class T>
    requires kPlain<T>
    void add(const std::vector<T>& values) {
        add(values.size());
        append(values.data(), values.size() * sizeof(T));
    }
    void add(const std::string& text) {
        add(text.size());
        append(text.data(), text.size());
    }
    /// Art by its address: keep() holds it, so that other art cannot come to lie there while the key is kept.
    void add(const Sprite& sprite) {
        add(sprite.art().get());
        add(sprite.borders());
        art.push_back(&sprite.art());
    }

    void clear() {
        used = 0;
        art.clear();
    }
    bool operator==(const PaintKey& other) const {
        return used == other.used && (used == 0 || std::memcmp(bytes.data(), other.bytes.data(), used) == 0);
    }
    /// Copies the key, holding the art that it names.
    void keep(const PaintKey& other) {
        bytes.assign(other.bytes.begin(), other.bytes.begin() + static_cast<std::ptrdiff_t>(other.used));
        used = other.used;
        held.clear();
        for (const auto* named : other.art)
            held.push_back(*named);
    }

private:
    void append(const void* from, std::size_t size) {
        // An empty text or list may hand over no storage at all.
        if (size == 0)
            return;
        if (used + size > bytes.size())
            bytes.resize(std::max(2 * bytes.size(), used + size));
        std::memcpy(bytes.data() + used, from, size);
        used += size;
    }

    std::vector<std::byte> bytes;
    std::size_t used = 0;
    /// The art named since the last clear, held by the graphic's sprites meanwhile.
    std::vector<const std::shared_ptr<const Art>*> art;
    std::vector<std::shared_ptr<const Art>> held;
};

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
    Graphic();
    ~Graphic() override;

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
    /// Adds all that paint reads besides the fields above and its node's place, rectangle, clip and alpha. One that
    /// returns false, as this one does, is painted anew in every frame.
    virtual bool addPaintKey(PaintKey& /*key*/) const { return false; }

private:
    friend class DrawList;
    friend class Painter;
    /// The triangles of the last painting, and what they were painted from.
    struct Listed;

    std::unique_ptr<Listed> listed;
    Vec2 lastWanted;
    Vec2 lastSteady;
    int steadyFrames = 0;
    /// Set when the last painting used a magnification that is still settling, and so may differ in the next frame.
    bool settling = false;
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

protected:
    bool addPaintKey(PaintKey& key) const override;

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

protected:
    bool addPaintKey(PaintKey& key) const override;
};

/// A smooth-edged line with round joints through points in the node's space. Translucent, its joints show.
class LineStrip : public Graphic {
public:
    std::vector<Vec2> points;
    float width = 10;

    void paint(Painter& painter) override;

protected:
    bool addPaintKey(PaintKey& key) const override;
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
