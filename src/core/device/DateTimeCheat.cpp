/*
 * Adds a shift in seconds to the system clock. Seconds() loads the saved shift on first need and
 * gives 0 off a test device, while mSeconds() returns the value in memory without either step. The
 * Add methods go through saveShift, which updates memory, then the preferences, then notifies if
 * asked.
 */
#include "core/device/DateTimeCheat.h"

#include "core/app/WordApp.h"
#include "core/base/NotificationCenter.h"
#include "core/device/CompanyDevices.h"
#include "core/ports/DebugConsolePort.h"
#include "engine/storage/Preferences.h"

namespace {

constexpr const char* kShiftKey = "DebugTimeDateCheat";
constexpr int kSecondsPerDay = 86400;

engine::Static<int> shift;
engine::Static<bool> initialized;

void LoadSeconds() {
    shift = engine::prefs().getInt(kShiftKey, 0);
    initialized = true;
}

void saveShift(int seconds, bool postNotification, engine::Object* sender) {
    // Without this, a listener that calls Seconds() during propertyChanged could load the old
    // saved shift over the new one.
    if (!*initialized)
        LoadSeconds();
    DateTimeCheat::setMSeconds(seconds);
    engine::prefs().setInt(kShiftKey, seconds);
    // Posted last, so that listeners already read the new time.
    if (postNotification)
        NotificationCenter::Post(WordApp::ON_DEFERRED_READY, sender);
}

} // namespace

int DateTimeCheat::Seconds() {
    if (!CompanyDevices::CompanyDevice())
        return 0;
    if (!*initialized)
        LoadSeconds();
    return shift;
}

int DateTimeCheat::mSeconds() {
    return shift;
}

// Changes memory only; saveShift writes the preference.
void DateTimeCheat::setMSeconds(int seconds) {
    shift = seconds;
    Port<DebugConsolePort>::get().propertyChanged("SimulatedDate");
}

engine::DateTime DateTimeCheat::Now() {
    return engine::DateTime::now().addSeconds(Seconds());
}

engine::DateTime DateTimeCheat::UtcNow() {
    return engine::DateTime::utcNow().addSeconds(Seconds());
}

// The shift is added before the time is cut off, so one hour added at 23:30 gives tomorrow.
engine::DateTime DateTimeCheat::Today() {
    return Now().date();
}

engine::DateTime DateTimeCheat::GetSimulatedDateTime() {
    return engine::DateTime::now().addSeconds(mSeconds());
}

engine::DateTime DateTimeCheat::GetSimulatedUTCDateTime() {
    return engine::DateTime::utcNow().addSeconds(mSeconds());
}

std::string DateTimeCheat::GetSimulatedDate() {
    return Now().format("yyyy-MM-dd HH:mm:ss");
}

void DateTimeCheat::AddSecondsStatic(int secondsCount, bool postNotification, engine::Object* sender) {
    // The saved shift must be in memory before the sum: 3600 saved and 60 added make 3660.
    if (!*initialized)
        LoadSeconds();
    saveShift(shift + secondsCount, postNotification, sender);
}

void DateTimeCheat::AddDaysStatic(int daysCount, bool postNotification, engine::Object* sender) {
    // A negative count goes back in time; the product must fit an int.
    AddSecondsStatic(daysCount * kSecondsPerDay, postNotification, sender);
}

void DateTimeCheat::ResetDateStatic(engine::Object* sender) {
    // Counts as loaded without a read, since 0 replaces whatever was saved.
    initialized = true;
    setMSeconds(0);
    engine::prefs().remove(kShiftKey);
    NotificationCenter::Post(WordApp::ON_DEFERRED_READY, sender);
}

// Loads early because mSeconds() does not load by itself.
void DateTimeCheat::onStart() {
    if (!*initialized)
        LoadSeconds();
}
