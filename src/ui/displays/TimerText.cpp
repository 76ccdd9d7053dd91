/*
 * Writes clocks into labels for two components, each with one routine that ticks once a second.
 * TimerText counts its own value up or down, while ClockText takes the time left from CUtils and
 * then counts it down by itself.
 */
#include "ui/displays/TimerText.h"

#include "core/util/CUtils.h"
#include "engine/values/Format.h"
#include "ui/messages/Messages.h"

using namespace engine;

namespace {

constexpr const char* kFullClock = "{0:D2}:{1:D2}:{2:D2}";

// The pattern picks its parts by number. 3725 seconds give 01:02:05 in full, and 02:05 with a
// pattern that leaves out {0}.
void writeClock(Node& node, const char* pattern, int seconds) {
    const TimeSpan span = TimeSpan::fromSeconds(seconds);
    CExtension::SetText(node, engine::format(pattern, span.hours(), span.minutes(), span.seconds()));
}

} // namespace

void TimerText::onStart() {
    UpdateText();
    if (runOnStart)
        Run();
}

void TimerText::Run() {
    // A second routine would count the same value twice as fast.
    if (node().activeInTree() && !isRunning())
        ticking = start(tick());
}

Routine TimerText::tick() {
    while (true) {
        UpdateText();
        co_await seconds(1);
        // Checked after the wait, so that 0 stays on show for a second. From 2 the label shows 2,
        // 1, 0 and the countdown ends after 3 seconds.
        if (!countUp && timeValue <= 0)
            break;
        timeValue += countUp ? 1 : -1;
    }
    // Cleared first, so that the callback can start the next countdown.
    ticking = {};
    if (onCountDownComplete)
        onCountDownComplete();
}

void TimerText::SetTime(int seconds) {
    timeValue = std::max(0, seconds);
    UpdateText();
}

void TimerText::AddTime(int seconds) {
    timeValue += seconds;
    UpdateText();
}

void TimerText::UpdateText() {
    const char* withHours = showSecond ? kFullClock : "{0:D2}:{1:D2}";
    writeClock(node(), showHour && showMinute ? withHours : "{1:D2}:{2:D2}", timeValue);
}

bool ClockText::readRemainingTime() {
    if (CUtils::IsActionAvailable(action, duration, availableFirstTime))
        return false;
    // The cast drops the fraction: a duration of 3600 and a delta of 600.9 leave 3000.
    remainingTime = duration - static_cast<int>(CUtils::GetActionDeltaTime(action));
    return true;
}

void ClockText::ShowClockText() {
    // Calling this again restarts the clock from a fresh reading.
    ticking.stop();
    if (readRemainingTime())
        ticking = start(tick());
    else
        ClockComplete();
}

Routine ClockText::tick() {
    // From 2 it shows 2 and 1, then the completion text in place of a 0.
    for (; remainingTime >= 1; --remainingTime) {
        UpdateText();
        co_await seconds(1);
    }
    ClockComplete();
}

void ClockText::UpdateTimeClockText() {
    if (readRemainingTime())
        UpdateText();
}

void ClockText::UpdateText() {
    writeClock(node(), kFullClock, remainingTime);
}

void ClockText::ClockComplete() {
    CExtension::SetText(node(), contentWhenComplete);
    if (onClockComplete)
        onClockComplete();
}
