#include "games/common/PlayArea.h"

#include "engine/scene/Node.h"
#include "ui/look/Screens.h"

#include <algorithm>

using namespace engine;

Rect PlayArea::area() const {
    const Rect stage = node().rect();
    return {stage.min + Vec2(kMargin, kMargin), stage.max - Vec2(kMargin, look::kTopBarHeight + kMargin)};
}

void PlayArea::relayout() {
    laidSize = node().size();
    laidKey = contentKey ? contentKey() : 0;
    if (layout)
        layout(area());
}

void PlayArea::onStart() {
    relayout();
}

void PlayArea::onLateFrame() {
    if (node().size() != laidSize || (contentKey && contentKey() != laidKey))
        relayout();
}

Fitted fitInto(const Rect& room, Vec2 size) {
    const float scale = std::min({1.0f, room.width() / std::max(size.x, 1.0f), room.height() / std::max(size.y, 1.0f)});
    return {room.center(), std::max(scale, 0.0f)};
}
