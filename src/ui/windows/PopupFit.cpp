#include "ui/windows/PopupFit.h"

#include "core/ports/AdsPort.h"
#include "engine/scene/Node.h"

#include <algorithm>

using namespace engine;

Rect PopupFit::room() const {
    const Node* holder = node().parent();
    const Rect all = holder ? holder->rect() : Rect{};
    const float banner = std::max(0.0f, Port<AdsPort>::get().bannerHeight());
    return {all.min + Vec2(kMargin, kMargin + banner), all.max - Vec2(kMargin, kMargin)};
}

Rect PopupFit::extent() const {
    Rect covered = node().rect();
    for (Node* child : node().children()) {
        if (!child->activeSelf())
            continue;
        const Rect own = child->rect();
        const Vec2 at = child->localPosition();
        const Vec2 corners[] = {at + own.min * child->scale, at + own.max * child->scale};
        for (const Vec2& corner : corners)
            covered = {glm::min(covered.min, corner), glm::max(covered.max, corner)};
    }
    return covered;
}

namespace {

/// How far a span from `low` to `high` must move to lie within `from` to `to`, or be centred there when it is longer.
float into(float low, float high, float from, float to) {
    if (high - low > to - from)
        return (from + to) / 2 - (low + high) / 2;
    if (low < from)
        return from - low;
    if (high > to)
        return to - high;
    return 0;
}

} // namespace

void PopupFit::onEndOfFrame() {
    Node& panel = node();
    // A popup that placed its panel anew since the last fit meant that place.
    const Vec2 designed = panel.anchoredPosition - (placed == panel.anchoredPosition ? shift : Vec2(0));
    const Rect space = room(), covered = extent();
    if (space.width() <= 0 || space.height() <= 0 || covered.width() <= 0 || covered.height() <= 0)
        return;
    const float scale = std::min({1.0f, space.width() / covered.width(), space.height() / covered.height()});
    panel.scale = Vec2(scale);
    // Where the scaled panel stands with no shift, in its parent's space.
    const Vec2 origin = panel.localPosition() - panel.anchoredPosition + designed;
    const Vec2 low = origin + covered.min * scale, high = origin + covered.max * scale;
    shift = {into(low.x, high.x, space.min.x, space.max.x), into(low.y, high.y, space.min.y, space.max.y)};
    panel.anchoredPosition = designed + shift;
    placed = panel.anchoredPosition;
}
