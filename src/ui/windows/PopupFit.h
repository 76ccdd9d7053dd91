#pragma once

#include "engine/scene/Component.h"

#include <optional>

/// Keeps a popup's panel, its ribbon and close button included, within the room that the window leaves it: the
/// popup's area less the banner along the bottom and a margin all round. A panel larger than that room is scaled down
/// about its centre until it fits, and one that sticks out of it is moved back in; one that fits stays as its popup
/// placed it. It follows the window's size, the banner and the panel's own growth, after each layout.
class PopupFit : public engine::Component {
public:
    /// Between the room and the window's edges, the banner's top and the top of the window, in canvas units.
    static constexpr float kMargin = 24;

    /// The room in the space of the panel's parent, which covers the window.
    engine::Rect room() const;
    /// What the panel and its direct children cover, in the panel's own space and at its full size.
    engine::Rect extent() const;

protected:
    void onEndOfFrame() override;

private:
    /// What this added to the place that the popup gave its panel, and the place it left the panel at.
    engine::Vec2 shift{0, 0};
    std::optional<engine::Vec2> placed;
};
