/*
 * Moves a content node within this node's rectangle by drag, wheel, code or its own glide. Most of
 * these take the overshoot off a move before moveBy applies it and emits scrolled. While a drag
 * lasts, onLateFrame measures its velocity; after release it lets the content glide, slow down and
 * come back from past an end.
 */
#include "engine/widgets/ScrollView.h"

#include "engine/base/Clock.h"

#include <cmath>

namespace engine {
namespace {

constexpr float kUnitsPerNotch = 160;
constexpr float kRestingSpeed = 8;
/// The part of a pull past the end that the content does not follow.
constexpr float kResistance = 0.65f;
/// The part of an overshoot that is undone each frame.
constexpr float kSpring = 0.22f;

} // namespace

Vec2 ScrollView::axes() const {
    return {horizontal ? 1 : 0, vertical ? 1 : 0};
}

/// In this node's space. Content smaller than the view is padded around its pivot, which keeps it in place.
Rect ScrollView::contentRect() const {
    const Rect rect = (node().worldTransform().inverse() * content->worldTransform()).apply(content->rect());
    // Content 60 high in a view of 100 lacks 40; with a pivot of 0.5 it counts as 20 larger on
    // either side.
    const Vec2 lacking = glm::max(node().size() - rect.size(), Vec2(0));
    const Vec2 pivot = content->pivot;
    return {rect.min - lacking * pivot, rect.max + lacking * (1.0f - pivot)};
}

Vec2 ScrollView::overshoot(Vec2 move) const {
    const Rect view = node().rect();
    const Rect rect = contentRect();
    // How far the move would open a gap at an end. With a view from 0 to 100 and content from 0 to
    // 300, moving by 10 gives 10, and by -250 gives -50.
    return (glm::max(rect.min + move - view.min, Vec2(0)) + glm::min(rect.max + move - view.max, Vec2(0))) * axes();
}

void ScrollView::moveBy(Vec2 move) {
    constexpr float kSmallestMove = 0.001f;
    move *= axes();
    if (glm::length(move) < kSmallestMove || node().worldTransform().flat())
        return;
    content->anchoredPosition += move;
    scrolled.emit(normalizedPosition());
}

Vec2 ScrollView::normalizedPosition() const {
    if (!content)
        return {};
    const Rect rect = contentRect();
    return (node().rect().min - rect.min) / glm::max(rect.size() - node().size(), Vec2(1));
}

void ScrollView::setNormalizedPosition(Vec2 position) {
    if (!content)
        return;
    const Rect rect = contentRect();
    velocity = {0, 0};
    moveBy(node().rect().min - position * (rect.size() - node().size()) - rect.min);
}

void ScrollView::centerOn(const Node& item) {
    const Vec2 move = node().rect().center() - node().toLocal(item.worldRect().center());
    velocity = {0, 0};
    moveBy(move - overshoot(move));
}

void ScrollView::onPress(PointerEvent&) {
    velocity = {0, 0};
}

void ScrollView::onDragBegin(PointerEvent& event) {
    if (!content)
        return;
    held = true;
    grabPointer = node().toLocal(event.position);
    grabContent = lastContent = content->anchoredPosition;
}

void ScrollView::onDrag(PointerEvent& event) {
    if (!held || !content)
        return;
    // Measured from the grab, not from the last event, so resistance does not build up: pulling
    // 100 past the end leaves an elastic view's content at 35 however many events arrive.
    const Vec2 move = grabContent + node().toLocal(event.position) - grabPointer - content->anchoredPosition;
    moveBy(move - overshoot(move) * (elastic ? kResistance : 1));
}

void ScrollView::onDragEnd(PointerEvent&) {
    held = false;
}

void ScrollView::onWheel(float notches) {
    if (!content)
        return;
    const Vec2 move = (vertical ? Vec2(0, -1) : Vec2(1, 0)) * notches * kUnitsPerNotch;
    velocity = {0, 0};
    moveBy(move - overshoot(move));
}

void ScrollView::onLateFrame() {
    if (!content)
        return;
    if (held) {
        const Vec2 moved = content->anchoredPosition - std::exchange(lastContent, content->anchoredPosition);
        velocity = mix(velocity, moved / kFrameSeconds, 0.3f);
        return;
    }
    // The rate is the share of speed left after one second, whatever the frame length.
    velocity *= std::pow(decelerationRate, kFrameSeconds);
    if (!inertia || glm::length(velocity) < kRestingSpeed)
        velocity = {0, 0};
    const Vec2 glide = velocity * kFrameSeconds;
    const Vec2 excess = overshoot(glide);
    if (glm::length(excess) > 0.01f)
        velocity *= elastic ? 0.5f : 0.0f;
    // The spring undoes 0.22 of an excess, so 10 becomes 7.8. Once it is 1 or less it goes all at
    // once, and the content settles exactly at the end.
    moveBy(glide - excess * (elastic && glm::length(excess) > 1 ? kSpring : 1));
}

void ScrollView::onDisable() {
    held = false;
    velocity = {0, 0};
}

} // namespace engine
