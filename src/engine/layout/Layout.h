#pragma once

#include "engine/scene/Component.h"

#include <optional>

namespace engine {

/// A component that knows how large its node would like to be.
class Measurable {
public:
    virtual Vec2 preferredSize() const = 0;

protected:
    ~Measurable() = default;
};

/// Overrides what layouts think of its node. A negative value leaves that measure alone.
class LayoutElement : public Component {
public:
    Vec2 minSize{-1, -1};
    Vec2 preferredSize{-1, -1};
    /// Its share of the room that is left over.
    Vec2 flexible{-1, -1};
    bool ignoreLayout = false;
};

/// By its layout element, else its layout or label, else the size it has.
Vec2 preferredSizeOf(const Node& node);

/// Places the active children of its node, by the end of the frame. It acts only when its settings, its size or the
/// children's sizes have changed, so a child may be animated in between; disabled, it leaves them where they are.
/// Children end up anchored to the top left corner. A frame in which none of that changed settles nothing.
class Layout : public Component, public Measurable {
public:
    Insets padding;
    /// Where the children gather when there is room to spare.
    Vec2 alignment = anchor::kCenter;

    Vec2 preferredSize() const override;
    /// For the engine. Returns whether it moved anything.
    bool apply(bool force);

protected:
    /// A child's box, measured right and down from the top left of the padded area.
    struct Slot {
        Vec2 corner;
        Vec2 size;
        bool operator==(const Slot&) const = default;
    };

    /// Without an area, gives the arrangement that the children would like.
    virtual std::vector<Slot> arrange(const std::vector<Node*>& items, std::optional<Vec2> area) const = 0;
    /// A digest of the settings that arrange reads, besides padding and alignment, so that a change to them is seen.
    virtual std::uint64_t settingsDigest() const = 0;
    /// The alignment with y running down.
    Vec2 gravity() const { return {alignment.x, 1 - alignment.y}; }
    void onEnable() override { placed.clear(); }

private:
    friend std::uint64_t digestOf(const Component& part);
    std::vector<Node*> items() const;

    std::vector<Slot> placed;
    std::vector<Node*> placedItems;
};

enum class Axis { Horizontal, Vertical };

/// A row, or a column from the top.
class LineLayout : public Layout {
public:
    explicit LineLayout(Axis axis = Axis::Horizontal, float spacing = 0) : axis(axis), spacing(spacing) {}

    Axis axis;
    /// May be negative.
    float spacing;
    /// Sizes the children, from their preferred size, in place of taking them as they are.
    bool controlWidth = false;
    bool controlHeight = false;
    /// Shares the spare room among the children.
    bool expandWidth = false;
    bool expandHeight = false;

protected:
    std::vector<Slot> arrange(const std::vector<Node*>& items, std::optional<Vec2> area) const override;
    std::uint64_t settingsDigest() const override;
};

/// Cells of one size, filled row by row from the top left.
class GridLayout : public Layout {
public:
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    /// With neither count fixed, a row takes as many cells as fit.
    int fixedColumns = 0;
    int fixedRows = 0;
    /// Vertical fills column by column.
    Axis startAxis = Axis::Horizontal;

protected:
    std::vector<Slot> arrange(const std::vector<Node*>& items, std::optional<Vec2> area) const override;
    std::uint64_t settingsDigest() const override;
};

/// Children at their preferred size, wrapped into rows like words.
class FlowLayout : public Layout {
public:
    Vec2 spacing{0, 0};

protected:
    std::vector<Slot> arrange(const std::vector<Node*>& items, std::optional<Vec2> area) const override;
    std::uint64_t settingsDigest() const override;
};

/// Keeps its node at its preferred size.
class SizeFitter : public Component {
public:
    explicit SizeFitter(bool fitWidth = true, bool fitHeight = true) : fitWidth(fitWidth), fitHeight(fitHeight) {}

    bool fitWidth;
    bool fitHeight;

    /// For the engine. Returns whether the size changed.
    bool apply();
};

/// Settles the layouts of a subtree at once, also undoing what has moved their children since.
void layoutNow(Node& node);

} // namespace engine
