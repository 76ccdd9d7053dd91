#pragma once

#include "engine/draw/Sprite.h"
#include "ui/buttons/MyButton.h"

/// Clicks and swaps its node's image when the toggle on that node changes. In the three subclasses the toggle is a
/// mute switch: it is on while the setting is off.
class WGMyToggle : public engine::Component {
public:
    engine::Sprite on, off;

protected:
    void onStart() override;
    virtual void OnToggleChange(bool state);
    /// Sets the toggle, and runs the handler once whether or not that changed it.
    void startAs(bool state);

    engine::Ref<engine::Toggle> toggle;
};

class WGToggleSoundToggle : public WGMyToggle {
public:
    /// Muted along with the sound.
    engine::Ref<engine::Toggle> musicToggle;

protected:
    void onStart() override;
    void OnToggleChange(bool state) override;
};

class WGToggleMusicToggle : public WGMyToggle {
protected:
    void onStart() override;
    void OnToggleChange(bool state) override;
};

class WGToggleNotificationsToggle : public WGMyToggle {
protected:
    void onStart() override;
    void OnToggleChange(bool state) override;
};

/// A toggle button that is on while the music is.
class ButtonMusicToggle : public MyToggleButton {
protected:
    void onStart() override;
    void OnStateChange() override;
};

/// A toggle button that is on while all notifications are.
class ButtonNotificationsToggle : public MyToggleButton {
protected:
    void onStart() override;
    void OnStateChange() override;
};
