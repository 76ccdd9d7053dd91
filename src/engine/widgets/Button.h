#pragma once

#include "engine/input/Input.h"

namespace engine {

/// The base of the things that can be pressed. It has no looks of its own: those follow stateChanged.
class Widget : public Component, public PressHandler, public HoverHandler {
public:
    enum class State { Normal, Pressed, Disabled };

    /// Disabled means that this widget's own flag is off; a group that forbids input does not change its looks.
    Signal<State> stateChanged;

    bool interactable() const { return ownInteractable; }
    void setInteractable(bool interactable);
    /// Its own flag and the groups around it allow input.
    bool usable() const;
    State state() const { return current; }

    void onPress(PointerEvent&) override;
    void onRelease(PointerEvent&) override;
    void onEnter(PointerEvent&) override;
    void onExit(PointerEvent&) override;

protected:
    virtual void onStateChanged(State) {}
    void onDisable() override;

private:
    void refresh();

    State current = State::Normal;
    bool ownInteractable = true;
    bool held = false;
    bool inside = false;
};

class Button : public Widget {
public:
    Signal<> clicked;

    void onClick(PointerEvent&) override;
};

/// Lets at most one of its toggles be on.
class ToggleGroup : public Component {
public:
    /// Whether a click may switch off the one that is on.
    bool allowSwitchOff = false;

private:
    friend class Toggle;
    Ref<class Toggle> chosen;
};

class Toggle : public Widget {
public:
    /// Also raised when code changes the value.
    Signal<bool> changed;

    bool isOn() const { return on; }
    void setOn(bool value);
    void setGroup(ToggleGroup* toggles);

    void onClick(PointerEvent&) override;

private:
    Ref<ToggleGroup> group;
    bool on = false;
};

/// A value along its node's width. Switch interactable off for a plain gauge.
class Slider : public Widget, public DragHandler {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    /// Its right anchor follows the value.
    Ref<Node> fill;
    /// Both its horizontal anchors follow the value.
    Ref<Node> handle;
    Signal<float> changed;

    float value() const { return amount; }
    float normalizedValue() const;
    void setValue(float value);

    void onPress(PointerEvent& event) override;
    void onDrag(PointerEvent& event) override;

private:
    float amount = 0;
};

} // namespace engine
