/*
 * Turns pointer events into widget states, clicks, toggled values and slider positions. Press,
 * release, enter and exit change two flags and then call refresh, which announces the state only
 * when it differs. Clicks and drags ask usable again when they act, so input forbidden during a
 * press has no effect.
 */
#include "engine/widgets/Button.h"

#include "engine/scene/Camera.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Widget::setInteractable(bool interactable) {
    ownInteractable = interactable;
    refresh();
}

bool Widget::usable() const {
    return ownInteractable && running() && interactableInTree(node());
}

void Widget::onPress(PointerEvent&) {
    held = usable();
    inside = true;
    refresh();
}

void Widget::onRelease(PointerEvent&) {
    held = false;
    refresh();
}

void Widget::onEnter(PointerEvent&) {
    inside = true;
    refresh();
}

void Widget::onExit(PointerEvent&) {
    inside = false;
    refresh();
}

void Widget::onDisable() {
    held = false;
    refresh();
}

void Widget::refresh() {
    // Leaving while held shows Normal and coming back shows Pressed again, because held outlasts
    // the exit.
    const State next = !ownInteractable ? State::Disabled : held && inside ? State::Pressed : State::Normal;
    if (std::exchange(current, next) == next)
        return;
    onStateChanged(next);
    stateChanged.emit(next);
}

void Button::onClick(PointerEvent&) {
    if (usable())
        clicked.emit();
}

void Toggle::setOn(bool value) {
    if (std::exchange(on, value) == value)
        return;
    // The group is settled before the announcement: when B goes on, A goes off and emits false,
    // then B emits true.
    setGroup(group);
    changed.emit(value);
}

void Toggle::setGroup(ToggleGroup* toggles) {
    group = toggles;
    if (on && group)
        if (Toggle* other = std::exchange(group->chosen, this); other && other != this)
            other->setOn(false);
}

void Toggle::onClick(PointerEvent&) {
    if (usable() && !(on && group && !group->allowSwitchOff))
        setOn(!on);
}

float Slider::normalizedValue() const {
    return maxValue > minValue ? (amount - minValue) / (maxValue - minValue) : 0;
}

void Slider::setValue(float value) {
    // The upper limit is never below minValue, since clamp is undefined for crossed limits. The
    // anchors below are set even for an unchanged amount, so a call after new limits moves them.
    value = std::clamp(wholeNumbers ? std::round(value) : value, minValue, std::max(minValue, maxValue));
    const bool differs = std::exchange(amount, value) != value;
    if (fill)
        fill->anchorMax.set(0, normalizedValue());
    if (handle) {
        handle->anchorMin.set(0, normalizedValue());
        handle->anchorMax.set(0, normalizedValue());
    }
    if (differs)
        changed.emit(value);
}

void Slider::onPress(PointerEvent& event) {
    Widget::onPress(event);
    event.useDragThreshold = false;
    onDrag(event);
}

void Slider::onDrag(PointerEvent& event) {
    // An empty track would divide by zero. On a track from 0 to 200, a pointer at 50 gives a
    // quarter of the range; setValue clamps positions beyond the ends.
    if (const Rect track = node().rect(); usable() && !track.empty())
        setValue(mix(minValue, maxValue, (node().toLocal(event.position).x - track.min.x) / track.width()));
}

} // namespace engine
