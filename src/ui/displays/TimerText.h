#pragma once

#include "engine/scene/Component.h"

/// Counts seconds up or down in the label on its node. Deactivating the node stops it.
class TimerText : public engine::Component {
public:
    bool countUp = true;
    bool runOnStart = false;
    int timeValue = 0;
    bool showHour = false, showMinute = true, showSecond = true;
    /// A second after a countdown has shown 0.
    std::function<void()> onCountDownComplete;

    void Run();
    void Stop() { ticking.stop(); }
    bool isRunning() const { return ticking.running(); }
    /// A negative time counts as 0.
    void SetTime(int seconds);
    void AddTime(int seconds);
    void UpdateText();

protected:
    void onStart() override;

private:
    engine::Routine tick();

    engine::RoutineHandle ticking;
};

/// Shows, in the label on its node, how long it is until a periodic action can be used again.
class ClockText : public engine::Component {
public:
    std::string action;
    /// Seconds between uses.
    int duration = 0;
    std::string contentWhenComplete;
    bool availableFirstTime = true;
    std::function<void()> onClockComplete;

    void ShowClockText();
    void UpdateTimeClockText();
    void UpdateText();
    void ClockComplete();

private:
    /// False when the action is available.
    bool readRemainingTime();
    engine::Routine tick();

    int remainingTime = 0;
    engine::RoutineHandle ticking;
};
