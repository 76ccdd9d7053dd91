#pragma once

#include "core/base/FrameSkipper.h"
#include "engine/values/DateTime.h"

/// The app clock, which everything that counts days and expiry times reads. It is the system's, except on a test
/// device, where testers can shift it by a saved number of seconds.
class DateTimeCheat : public FrameSkipper {
public:
    static engine::DateTime Now();
    static engine::DateTime UtcNow();
    static engine::DateTime Today();
    /// The shift in effect.
    static int Seconds();

    /// For the debug displays: the shift as it stands, whatever the device.
    static int AdjustedSeconds() { return mSeconds(); }
    static int mSeconds();
    static void setMSeconds(int seconds);
    static engine::DateTime GetSimulatedDateTime();
    static engine::DateTime GetSimulatedUTCDateTime();
    static std::string GetSimulatedDate();

    /// The notification is "OnDeferredReady", which makes the timed features look again. A reset always posts it.
    static void AddSecondsStatic(int secondsCount, bool postNotification, engine::Object* sender = nullptr);
    static void AddDaysStatic(int daysCount, bool postNotification, engine::Object* sender = nullptr);
    static void ResetDateStatic(engine::Object* sender = nullptr);
    void AddSeconds(int secondsCount, bool postNotification) { AddSecondsStatic(secondsCount, postNotification, this); }
    void AddDays(int daysCount, bool postNotification) { AddDaysStatic(daysCount, postNotification, this); }
    void ResetDate() { ResetDateStatic(this); }

protected:
    void onStart() override;
};
