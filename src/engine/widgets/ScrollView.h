#pragma once

#include "engine/input/Input.h"

namespace engine {

/// Moves its content within its node by dragging, inertia and the mouse wheel. Add a Mask to clip it.
class ScrollView : public Component, public PressHandler, public DragHandler, public WheelHandler {
public:
    /// A descendant.
    Ref<Node> content;
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    /// Lets the content be pulled past its ends and spring back.
    bool elastic = true;
    /// The part of its speed that the content keeps after a second.
    float decelerationRate = 0.135f;
    /// In the node's units a second.
    Vec2 velocity{0, 0};
    Signal<Vec2> scrolled;

    /// (0, 0) shows the content's bottom left and (1, 1) its top right.
    Vec2 normalizedPosition() const;
    void setNormalizedPosition(Vec2 position);
    /// Brings a descendant of the content as near to the middle as the ends allow.
    void centerOn(const Node& item);
    bool dragging() const { return held; }

    void onPress(PointerEvent&) override;
    void onDragBegin(PointerEvent& event) override;
    void onDrag(PointerEvent& event) override;
    void onDragEnd(PointerEvent& event) override;
    void onWheel(float notches) override;

protected:
    void onLateFrame() override;
    void onDisable() override;

private:
    Vec2 axes() const;
    Rect contentRect() const;
    Vec2 overshoot(Vec2 move = {}) const;
    void moveBy(Vec2 move);

    Vec2 grabPointer;
    Vec2 grabContent;
    Vec2 lastContent;
    bool held = false;
};

} // namespace engine
