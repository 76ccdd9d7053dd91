#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Component.h"

#include <functional>

/// The room that a single-screen game's play screen gives its board and controls: its stage (the window less the
/// banner's room while a banner shows) less the top bar and the safe margins. The game lays its parts out in it and
/// never reads the window's size. The layout runs again whenever the stage changes size, as it does when the window
/// is resized and when the banner comes or goes, and whenever the game's own measure of its content changes.
class PlayArea : public engine::Component {
public:
    static constexpr float kMargin = 20;
    /// The least side of a key, tile or cell that a finger still presses comfortably, in canvas units.
    static constexpr float kFingerSide = 96;
    /// Between two columns side by side.
    static constexpr float kColumnGap = 60;

    /// Lays the game's parts out in the area, given in the space of this node, whose centre is its origin.
    std::function<void(const engine::Rect&)> layout;
    /// A measure of the content that the layout reads (rows of keys, the size of a board); a change lays out again.
    std::function<int()> contentKey;

    /// The stage less the top bar and the margins, in this node's space.
    engine::Rect area() const;
    /// The same, reaching out beside the stage across the whole width of the window, for parts that stand side by
    /// side where the window is wide. A press there reaches a part as anywhere else.
    engine::Rect wideArea() const;
    /// Whether the window is wide enough for two columns of the stage's width side by side.
    bool wide() const;
    /// Where the window is wide, the two columns of a board that grows into the room beside the stage and of the
    /// controls, `controlsWidth` wide, beside it; the pair is centred in the wide area, at the area's full height. The
    /// board's column keeps the board's `aspect` (its width over its height) where the width allows it.
    struct Columns {
        engine::Rect board, controls;
    };
    Columns columns(float controlsWidth, float aspect = 1) const;
    /// Lays out now.
    void relayout();

protected:
    void onStart() override;
    void onLateFrame() override;

private:
    engine::Vec2 laidSize{-1, -1}, laidWindow{-1, -1};
    int laidKey = -1;
};

/// Where a part of `size` goes so that it is centred in `room` and scaled down, never up, to fit it.
struct Fitted {
    engine::Vec2 center;
    float scale = 1;
};
Fitted fitInto(const engine::Rect& room, engine::Vec2 size);

/// Where a board and its controls go side by side in a wide window's `wide` area: the board of `boardSize`, scaled
/// up or down to the area's height and to the width the controls leave it, and to its right a column of
/// `controlsWidth` for the controls, the pair centred in the area.
struct BesideControls {
    Fitted board;
    /// The centre of the controls' column.
    float controlsX = 0;
};
BesideControls boardBesideControls(const engine::Rect& wide, engine::Vec2 boardSize, float controlsWidth);
