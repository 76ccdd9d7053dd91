#pragma once

#include "core/base/FrameSkipper.h"
#include "engine/base/Static.h"
#include "engine/input/Input.h"

#include <string>

namespace debugconsole {

/// Hides or shows the console's tab in the corner. The games' controllers flip it when they start in an editor.
class HideGVCDebug : public engine::Component {
public:
    static inline engine::Static<bool> hidden;

    /// Flips the tab; a message first shows for a second, then the state for three, which replaces it at once.
    static void ToggleHideButton(const std::string& overrideMessage);
};

/// While held, the game runs at the General panel's fast or slow speed, or stands still; released, at its own.
class UIButtonEventSpeedUpTIme : public engine::Component, public engine::PressHandler, public engine::HoverHandler {
public:
    enum class TimeEffect { SpeedUp, SlowDown, Pause };
    static inline engine::Static<float> pauseTimeScale{0.0f};
    TimeEffect timeEffect = TimeEffect::SpeedUp;

    void onPress(engine::PointerEvent&) override;
    void onRelease(engine::PointerEvent&) override { resetSoon(); }
    void onExit(engine::PointerEvent&) override { resetSoon(); }

private:
    void resetSoon();
};

/// A click moves the game's speed to its scale over a short while, once; or, while held, keeps it there.
class SpeedUpTimeOnClick : public engine::Component, public engine::PressHandler {
public:
    enum class TimeChangeStyle { OnClick, WhilePressing };
    static inline engine::Static<bool> alreadyEnabledThisSession;
    float timeScale = 8, changeDuration = 0.08f;
    bool onlyActivateOncePerSession = false;
    TimeChangeStyle timeChangeStyle = TimeChangeStyle::OnClick;

    void onPress(engine::PointerEvent&) override;
    void onRelease(engine::PointerEvent&) override;
    void onClick(engine::PointerEvent&) override;

protected:
    void onEnable() override;
    void onFrame() override;

private:
    bool clickedAlready = false;
    float m_currentTimeScale = 1, from = 1, progress = 1;
};

/// A box of texture totals that empties itself at its first tick: only its heading ever shows, for half a second.
class TextureMemoryDebugger : public FrameSkipper {
public:
    std::string toDisplay;

protected:
    void onCreate() override;
    void UpdateLogic() override;

private:
    static inline engine::Static<engine::Ref<TextureMemoryDebugger>> instance;
};

/// Sets the coins or wipes the saved settings when a scene holds it with a flag set, on any device.
class DevelopmentOnly : public engine::Component {
public:
    bool setBalance = false, clearAllPrefs = false;
    int balance = 0;

protected:
    void onStart() override;
};

/// Leaves its own node switched off.
class HideIfNotDEV : public engine::Component {
protected:
    void onStart() override;
};

/// Logs each step of its node's life that is switched on, for finding the order in which things run.
class ExecutionOrderTester : public engine::Component {
public:
    bool doLog = true, useErrors = false;
    bool onCreateLog = false, onEnableLog = true, onStartLog = false, onFrameLog = false, onDisableLog = true,
         onDestroyLog = false;

protected:
    void onCreate() override { say(onCreateLog, "Awake"); }
    void onEnable() override { say(onEnableLog, "OnEnable"); }
    void onStart() override { say(onStartLog, "Start"); }
    void onFrame() override { say(onFrameLog, "Update"); }
    void onDisable() override { say(onDisableLog, "OnDisable"); }
    void onDestroy() override { say(onDestroyLog, "OnDestroy"); }

private:
    void say(bool on, const char* step) const;
};

} // namespace debugconsole
