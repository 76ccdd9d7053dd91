/*
 * Turns queued presses, moves, wheel turns, keys and text into calls on the handlers of the nodes
 * under the pointer. The queue functions only store closures; dispatch runs them in order, then
 * lets Escape be answered, so handlers run there and not where input arrives. One shared state
 * holds the pointer event, the hovered chain, the selected node and the flags, keys and text that
 * last from one dispatch to the next. What a press lands on is found by hit-testing the visible
 * nodes and then climbing to the nearest ancestor with a fitting handler.
 */
#include "engine/input/Input.h"

#include "engine/input/Escape.h"

#include "engine/base/Log.h"
#include "engine/base/Static.h"
#include "engine/draw/Graphic.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Visible.h"

#include <algorithm>
#include <ranges>

namespace engine {

// The empty check also keeps the division below from meeting a zero size. Dividing by the size
// makes the round shape an ellipse that touches the sides: in an area 200 by 100, a point 80 right
// of the centre gives 0.4 and hits, while a corner gives about 0.71 and misses.
bool HitArea::hits(Vec2 local) const {
    const Rect area = node().rect().grown(margin);
    if (area.empty() || !area.contains(local))
        return false;
    return !round || glm::length((local - area.center()) / area.size()) <= 0.5f;
}

namespace input {
namespace {

/// In canvas units.
constexpr float kDragThreshold = 20;

struct State {
    std::vector<std::function<void()>> queue;
    std::vector<std::string> keys;
    std::string typed;
    PointerEvent pointer;
    std::vector<Ref<Node>> hovered;
    Ref<Node> selected;
    bool down = false;
    bool pressed = false;
    bool released = false;
};

Static<State> state;

template <class Handler>
std::vector<Handler*> handlersOn(const Node* node) {
    std::vector<Handler*> handlers;
    if (node && !node->destroying())
        for (const auto& component : node->components())
            if (auto* handler = dynamic_cast<Handler*>(component.get()); handler && component->running())
                handlers.push_back(handler);
    return handlers;
}

// Starts with the node itself, and gives null when neither it nor an ancestor has a running
// handler. A null node is fine here and in deliverInput, which then calls nothing.
template <class Handler>
Node* nearestWith(Node* node) {
    while (node && handlersOn<Handler>(node).empty())
        node = node->parent();
    return node;
}

template <class Handler>
void deliverInput(Node* node, void (Handler::*call)(PointerEvent&)) {
    for (Handler* handler : handlersOn<Handler>(node))
        guarded("a pointer handler", [&] { (handler->*call)(state->pointer); });
}

// Equal layers keep the entry met first from the back, so the later one in the tree wins. With
// layers 0, 5, 5, 3 that would all catch, the 3 is taken, then the second 5; the first 5 and the 0
// are never tested.
Node* topmostAt(Vec2 world) {
    static std::vector<VisibleNode> visible;
    listVisible(visible, ListOrder::Tree);
    // The last of the highest layer that catches it; below that layer, nothing is asked.
    const VisibleNode* top = nullptr;
    for (auto entry = visible.rbegin(); entry != visible.rend(); ++entry)
        if ((!top || entry->order > top->order) && catches(*entry, world))
            top = &*entry;
    return top ? top->node : nullptr;
}

// The chain runs from the node up to the root, so going from one child to its sibling leaves their
// common parents without an exit or enter. Exits come before enters, and null leaves everything.
void hover(Node* over) {
    std::vector<Ref<Node>> chain;
    for (; over; over = over->parent())
        chain.emplace_back(over);
    const auto before = std::exchange(state->hovered, chain);
    const auto lacks = [](const auto& nodes, const Node* node) {
        return std::ranges::find(nodes, node, &Ref<Node>::get) == nodes.end();
    };
    for (Node* node : before)
        if (lacks(chain, node))
            deliverInput(node, &HoverHandler::onExit);
    for (Node* node : chain)
        if (lacks(before, node))
            deliverInput(node, &HoverHandler::onEnter);
}

// Does nothing unless the pointer is down, so press can call it freely. A drag ends with onDrop,
// then onDragEnd, and never clicks; otherwise a click needs the same press handler under the
// pointer as at the press.
void release() {
    if (!std::exchange(state->down, false))
        return;
    state->released = true;
    PointerEvent& pointer = state->pointer;
    pointer.delta = {0, 0};
    // Looked up afresh, since the scene may have changed since the last move.
    pointer.over = topmostAt(pointer.position);
    deliverInput(pointer.pressed, &PressHandler::onRelease);
    if (pointer.dragging) {
        deliverInput(nearestWith<DropHandler>(pointer.over), &DropHandler::onDrop);
        deliverInput(pointer.dragged, &DragHandler::onDragEnd);
    } else if (nearestWith<PressHandler>(pointer.over) == pointer.pressed) {
        deliverInput(pointer.pressed, &PressHandler::onClick);
    }
    hover(nullptr);
}

// A press while one is still held first ends that one in full. Pressing where nothing handles
// presses clears the selection, and the node selected before is still told.
void press(Vec2 world) {
    release();
    state->down = state->pressed = true;
    PointerEvent& pointer = state->pointer;
    pointer = {.position = world, .pressPosition = world, .over = topmostAt(world)};
    pointer.pressed = nearestWith<PressHandler>(pointer.over);
    pointer.dragged = nearestWith<DragHandler>(pointer.over);
    if (Ref<Node> before = std::exchange(state->selected, pointer.pressed); before && before != pointer.pressed)
        deliverInput(before.get(), &PressHandler::onPressedElsewhere);
    hover(pointer.over);
    deliverInput(pointer.pressed, &PressHandler::onPress);
}

void move(Vec2 world) {
    PointerEvent& pointer = state->pointer;
    pointer.delta = world - pointer.position;
    pointer.position = world;
    if (!state->down || pointer.delta == Vec2(0))
        return;
    pointer.over = topmostAt(world);
    hover(pointer.over);
    // The straight distance from the press point, not the path's length, turned into canvas units:
    // with a view 10 high and a canvas 1000 high, 0.3 in the world is 30 and passes the threshold
    // of 20.
    const float travelled =
        glm::distance(world, pointer.pressPosition) * screen::canvasSize().y / screen::view().height();
    if (!pointer.dragging && pointer.dragged && (!pointer.useDragThreshold || travelled >= kDragThreshold)) {
        pointer.dragging = true;
        // The move that begins a drag also delivers its first onDrag below.
        deliverInput(pointer.dragged, &DragHandler::onDragBegin);
    }
    if (pointer.dragging)
        deliverInput(pointer.dragged, &DragHandler::onDrag);
}

} // namespace

bool pointerDown() {
    return state->down;
}

bool pressedThisFrame() {
    return state->pressed;
}

bool releasedThisFrame() {
    return state->released;
}

Vec2 pointerPosition() {
    return state->pointer.position;
}

Node* selected() {
    return state->selected;
}

// A running HitArea decides alone, in place of the node's rectangle and graphics; one that is not
// running leaves the decision to them. The flat check comes first because the transform is
// inverted further down.
bool catches(const VisibleNode& entry, Vec2 world) {
    if (!entry.takesInput || entry.world.flat() || (entry.clip && !entry.clip->contains(world)))
        return false;
    // Most nodes have nothing that could catch it, which their components' flags tell without a cast.
    bool hasArea = false;
    bool mayCatch = false;
    const auto blocking = [](const Component& component) {
        return component.role() == Component::Role::Graphic && static_cast<const Graphic&>(component).blocksInput;
    };
    for (const auto& component : entry.node->components()) {
        hasArea = hasArea || component->isHitArea();
        mayCatch = mayCatch || (component->running() && (component->handlesPointer() || blocking(*component)));
    }
    if (!hasArea && !mayCatch)
        return false;
    const Vec2 local = entry.world.inverse().apply(world);
    if (const auto* area = hasArea ? entry.node->get<HitArea>() : nullptr; area && area->running())
        return area->hits(local);
    if (!mayCatch || entry.rect.empty() || !entry.rect.contains(local) || entry.node->destroying())
        return false;
    // A pointer handler catches over the whole rectangle, a blocking graphic only where it covers
    // the point.
    return std::ranges::any_of(entry.node->components(), [local, &blocking](const auto& component) {
        return component->running() &&
               (component->handlesPointer() ||
                (blocking(*component) && static_cast<const Graphic&>(*component).covers(local)));
    });
}

std::vector<Node*> raycast(Vec2 world) {
    std::vector<VisibleNode> visible;
    listVisible(visible);
    std::vector<Node*> hits;
    // Topmost first. Reverse iterators, not a reversed view, so that every compiler we build with takes it.
    for (auto entry = visible.rbegin(); entry != visible.rend(); ++entry)
        if (catches(*entry, world))
            hits.push_back(entry->node);
    return hits;
}

bool keyPressed(std::string_view name) {
    return std::ranges::find(state->keys, name) != state->keys.end();
}

const std::string& typedText() {
    return state->typed;
}

void queuePress(Vec2 pixels) {
    // Pixels become world coordinates only when the event runs, so by the camera of that moment.
    state->queue.emplace_back([pixels] { press(screen::toWorld(pixels)); });
}

void queueMove(Vec2 pixels) {
    state->queue.emplace_back([pixels] { move(screen::toWorld(pixels)); });
}

void queueRelease() {
    state->queue.emplace_back(release);
}

void queueWheel(Vec2 pixels, float notches) {
    state->queue.emplace_back([=] {
        for (auto* handler : handlersOn<WheelHandler>(nearestWith<WheelHandler>(topmostAt(screen::toWorld(pixels)))))
            handler->onWheel(notches);
    });
}

void queueKey(std::string name) {
    state->queue.emplace_back([name = std::move(name)] { state->keys.push_back(name); });
}

void queueText(std::string text) {
    state->queue.emplace_back([text = std::move(text)] { state->typed += text; });
}

// The flags are cleared here and not at the end, so they stay readable until the next dispatch. A
// press and release in one batch leave both set with the pointer up.
void dispatch() {
    state->pressed = state->released = false;
    state->keys.clear();
    state->typed.clear();
    // The queue is swapped out first, so an event queued by a handler waits for the next dispatch
    // and cannot disturb this loop.
    for (const auto& event : std::exchange(state->queue, {}))
        guarded("input", event);
    // Comes after the queue, since answerEscape looks for a key that these events add.
    guarded("escape", answerEscape);
}

} // namespace input
} // namespace engine
