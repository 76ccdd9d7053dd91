/*
 * Works out where a board and its controls may go, and repeats the layout when its inputs change.
 * area and wideArea give the room, columns and the free functions divide it, and relayout hands
 * area to the game's callback.
 */
#include "games/common/PlayArea.h"

#include "engine/scene/Node.h"
#include "ui/look/Screens.h"

#include <algorithm>

using namespace engine;

Rect PlayArea::area() const {
    const Rect stage = node().rect();
    return {stage.min + Vec2(kMargin, kMargin), stage.max - Vec2(kMargin, look::kTopBarHeight + kMargin)};
}

Rect PlayArea::wideArea() const {
    const Rect narrow = area();
    const Node* canvas = node().parent();
    // Half of what the canvas has beyond the stage: a canvas of 2000 around a stage of 1080 adds
    // 460 on each side.
    const float beside = canvas ? std::max(0.0f, canvas->size().x - node().size().x) / 2 : 0;
    return {{narrow.min.x - beside, narrow.min.y}, {narrow.max.x + beside, narrow.max.y}};
}

bool PlayArea::wide() const {
    return wideArea().width() >= 2 * area().width() + kColumnGap;
}

PlayArea::Columns PlayArea::columns(float controlsWidth, float aspect) const {
    const Rect room = wideArea();
    // A gap at the window's edges too, where the room allows one and the board keeps at least the stage's width.
    const float widest = std::max(room.width() - controlsWidth - 3 * kColumnGap, area().width());
    const float boardWidth = std::clamp(room.height() * aspect, 0.0f, widest);
    const float left = room.center().x - (boardWidth + kColumnGap + controlsWidth) / 2;
    return {Rect{{left, room.min.y}, {left + boardWidth, room.max.y}},
            Rect{{left + boardWidth + kColumnGap, room.min.y},
                 {left + boardWidth + kColumnGap + controlsWidth, room.max.y}}};
}

namespace {

Vec2 windowOf(const Node& node) {
    return node.parent() ? node.parent()->size() : Vec2(0);
}

} // namespace

void PlayArea::relayout() {
    // Recorded before the callback runs, so a size or key that the layout itself changes is
    // noticed at the next late frame.
    laidSize = node().size();
    laidWindow = windowOf(node());
    laidKey = contentKey ? contentKey() : 0;
    if (layout)
        layout(area());
}

void PlayArea::onStart() {
    relayout();
}

void PlayArea::onLateFrame() {
    if (node().size() != laidSize || windowOf(node()) != laidWindow || (contentKey && contentKey() != laidKey))
        relayout();
}

Fitted fitInto(const Rect& room, Vec2 size) {
    // A part of 1000 by 400 in a room of 500 by 400 gets 0.5. Sizes below 1 count as 1 to avoid
    // dividing by zero.
    const float scale = std::min({1.0f, room.width() / std::max(size.x, 1.0f), room.height() / std::max(size.y, 1.0f)});
    return {room.center(), std::max(scale, 0.0f)};
}

BesideControls boardBesideControls(const Rect& wide, Vec2 boardSize, float controlsWidth) {
    const float room = wide.width() - controlsWidth - PlayArea::kColumnGap;
    // For an area of 2000 by 1200, a board of 800 by 1000 and controls of 600, height allows 1.2
    // and width 1.675, so 1.2 wins. The board is then 960 wide, centred at -330, with the controls
    // centred at 510.
    const float scale =
        std::max(0.0f, std::min(wide.height() / std::max(boardSize.y, 1.0f), room / std::max(boardSize.x, 1.0f)));
    const float board = boardSize.x * scale;
    const float left = wide.center().x - (board + PlayArea::kColumnGap + controlsWidth) / 2;
    return {{{left + board / 2, wide.center().y}, scale}, left + board + PlayArea::kColumnGap + controlsWidth / 2};
}
