#pragma once

#include "engine/scene/Component.h"

namespace engine {

/// The pointer, which is the mouse or the first finger. One record lasts from a press to its release.
struct PointerEvent {
    /// In world units; Node::toLocal turns them into a node's.
    Vec2 position;
    Vec2 pressPosition;
    /// Since the last event.
    Vec2 delta;
    /// The topmost receiver under the pointer now.
    Ref<Node> over;
    /// The nodes that get the release and the drag. A handler may set them to retarget the gesture.
    Ref<Node> pressed;
    Ref<Node> dragged;
    bool dragging = false;
    /// Clear it in onPress to begin the drag at the first move.
    bool useDragThreshold = true;
};

/// Components take input by deriving from these. Their node's rectangle then catches the pointer, and they also get
/// what falls on descendants that have no handler of that kind. A gesture runs: press, drag begin, every move, release,
/// click or else drop and drag end.
class PointerHandler {
protected:
    virtual ~PointerHandler() = default;
};

class PressHandler : public virtual PointerHandler {
public:
    virtual void onPress(PointerEvent&) {}
    /// Goes to the pressed node wherever the pointer is.
    virtual void onRelease(PointerEvent&) {}
    /// Released over the pressed node, with no drag begun.
    virtual void onClick(PointerEvent&) {}
    /// The last node pressed hears this when a new press goes elsewhere, before the new node hears of it.
    virtual void onPressedElsewhere(PointerEvent&) {}
};

class DragHandler : public virtual PointerHandler {
public:
    virtual void onDragBegin(PointerEvent&) {}
    virtual void onDrag(PointerEvent&) {}
    virtual void onDragEnd(PointerEvent&) {}
};

class DropHandler : public virtual PointerHandler {
public:
    virtual void onDrop(PointerEvent&) = 0;
};

/// Told only while the pointer is down, as on a touch screen, and for every ancestor of the node under it.
class HoverHandler : public virtual PointerHandler {
public:
    virtual void onEnter(PointerEvent&) {}
    virtual void onExit(PointerEvent&) {}
};

class WheelHandler : public virtual PointerHandler {
public:
    /// Positive notches scroll up.
    virtual void onWheel(float notches) = 0;
};

/// Makes its node catch the pointer without drawing anything, and gives the area that does, in place of the rectangle.
class HitArea : public Component {
public:
    /// Grows the rectangle on every side; negative shrinks it.
    float margin = 0;
    /// The ellipse inside the rectangle.
    bool round = false;

    virtual bool hits(Vec2 local) const;
};

namespace input {

bool pointerDown();
bool pressedThisFrame();
bool releasedThisFrame();
/// In world units.
Vec2 pointerPosition();
/// The node that took the last press, if one did.
Node* selected();

/// Every node that would catch the pointer at a world position, topmost first.
std::vector<Node*> raycast(Vec2 world);

/// True during the frame in which the key went down. Names are SDL's: "Escape", "Space", "Return", "A".
bool keyPressed(std::string_view name);
/// The characters typed this frame.
const std::string& typedText();

/// For the host: events wait here until the next frame. Positions are window pixels.
void queuePress(Vec2 pixels);
void queueMove(Vec2 pixels);
void queueRelease();
void queueWheel(Vec2 pixels, float notches);
void queueKey(std::string name);
void queueText(std::string text);
/// For the engine: delivers what is queued.
void dispatch();

} // namespace input
} // namespace engine
