#pragma once

#include "engine/motion/Ease.h"
#include "engine/scene/Component.h"

namespace engine {
class Group;
}

/// What covers the screen behind a popup. EXCLUSIVE draws nothing, and has the screen itself fade out.
enum class WGWindowBackgroundType {
    UNBLOCKED,
    DARKEN,
    VIGNETTE,
    VIGNETTE_DARK,
    INVISIBLE,
    BLUR_TRANSLUCENT,
    EXCLUSIVE
};

/// Marks the root of a popup, and tells the window manager when it has closed.
class WGWindow : public engine::Component {
public:
    /// Announces the closing on deactivation. A transition switches this off and announces it earlier.
    bool postOnCloseNotification = true;

    /// Safe to call twice. A popup that is still waiting for its turn leaves the queue.
    static void CloseWindow(engine::Node& window);
    void CloseWindow() { CloseWindow(node()); }

protected:
    /// Every popup covers the screen for Escape; its close button, if it has one, says how Escape closes it.
    void onCreate() override;
    void onDisable() override;
};

/// Chooses a popup's background. A popup without one gets DARKEN.
class WGWindowSetting : public engine::Component {
public:
    explicit WGWindowSetting(WGWindowBackgroundType type = WGWindowBackgroundType::DARKEN) : backgroundType(type) {}

    WGWindowBackgroundType backgroundType;
    /// A popup over play, such as a tutorial: a popup that opens over play takes its place at once, and it comes back
    /// where it was when that one closes.
    bool stepsAside = false;
    /// Opens over play, as the pause menu does: over a popup that steps aside, it is shown at once.
    bool opensOverPlay = false;
};

/// On a popup over play, as a tutorial or a hint's prompt: the play screen's own way out (its pause button) stays in
/// reach above it, and what that opens, the pause menu, is shown in its place until it closes.
class KeepsPauseInReach : public engine::Component {
protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

private:
    engine::Ref<engine::Component> lift;
};

/// Slides or fades a popup in whenever it is activated, and out when it is closed. The popup takes no input meanwhile.
class WindowTransitionTween : public engine::Component {
public:
    enum class Direction { Left, Right, Up, Down, Fade, None = 99 };

    Direction enterDirection = Direction::Fade;
    /// Announces the closing as the exit begins, so that the next popup enters while this one leaves.
    bool postWindowCloseNotification = true;
    float tweenDuration = 0.3f;
    engine::Ease easeType = engine::Ease::OutQuad;

    void TweenOffScreenAndDisable();
    /// On its way out.
    bool leaving() const { return exiting; }

protected:
    void onCreate() override;
    void onStart() override;
    void onEnable() override;
    void onDisable() override;

private:
    engine::Vec2 GetPosition(Direction direction) const;
    void SetInitialPosition();
    engine::Routine enter();
    void stopMoving();
    void announceClosing();

    engine::Ref<engine::Group> windowCanvasGroup;
    engine::Ref<WGWindow> wgWindow;
    engine::RoutineHandle entering;
    bool exiting = false;
};

/// Hides the board and its buttons while its node is active.
class HideGameUIWhileActive : public engine::Component {
protected:
    void onEnable() override;
    void onDisable() override;
};
