#pragma once

#include "engine/motion/Tween.h"
#include "engine/widgets/Button.h"

/// The base of behaviours on a button's node. Override OnButtonClick, and call this one for the click's sound.
class MyButton : public engine::Component {
public:
    bool useCustomSound = false;
    /// Found on the first frame.
    engine::Ref<engine::Button> button;

    virtual void OnButtonClick();

protected:
    /// A subclass that overrides it must call this one.
    void onStart() override;
};

/// Gives a plain button the default click.
class WGButtonSound : public MyButton {
protected:
    void onStart() override;
};

/// One way in which a toggle button shows its state.
class MyToggleButtonChange : public engine::Component {
public:
    virtual void DoChange(bool isOn) = 0;
};

/// Cross-fades the graphic on its node.
class MyToggleColorChange : public MyToggleButtonChange {
public:
    engine::Color color_on, color_off;
    float changeDuration = 0.1f;

    void DoChange(bool isOn) override;

private:
    engine::Tween fade;
};

/// A button that flips between on and off.
class MyToggleButton : public MyButton {
public:
    std::vector<engine::Ref<MyToggleButtonChange>> toggleChanges;

    bool IsOn() const { return isOn; }
    void SetIsOn(bool value);
    void UpdateButtons();
    void OnButtonClick() override;

protected:
    virtual void OnStateChange() {}

private:
    bool isOn = false;
};
