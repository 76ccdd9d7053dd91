/*
 * Keeps the discount as a single expiry date, held in memory and in the encrypted store, where the
 * minimum date means that none runs. Questions go through TimeHintDiscountExpire, which loads the
 * date on first use and ends a discount that has run out. Starts and ends are announced through
 * the notification center, while lengthening is silent.
 */
#include "shell/hints/WGHintDiscountManager.h"

#include "core/base/NotificationCenter.h"
#include "core/device/DateTimeCheat.h"
#include "engine/storage/Preferences.h"

using engine::DateTime;

namespace {

constexpr const char* timeHintExpireKey = "time_hint_discount_expire";

void store(DateTime expiry) {
    engine::securePrefs().setString(timeHintExpireKey, expiry.toString());
}

} // namespace

bool WGHintDiscountManager::Running() {
    WGHintDiscountManager* manager = Instance();
    return manager && manager->isHintDiscountAvailable();
}

DateTime WGHintDiscountManager::TimeHintDiscountExpire() {
    if (!hintDiscountTimeLoaded) {
        hintDiscountTimeLoaded = true;
        // A text that does not read back, from another build or a damaged store, counts as no discount.
        const std::optional<DateTime> saved = engine::securePrefs().has(timeHintExpireKey)
                                                  ? DateTime::parse(engine::securePrefs().getString(timeHintExpireKey))
                                                  : std::nullopt;
        _timeHintDiscountExpire = saved.value_or(DateTime::minValue());
        if (!saved)
            store(_timeHintDiscountExpire);
    }
    // Without the first test the minimum date, being long past, would announce an end at every
    // question. The date is cleared and stored before the notice goes out, so an observer that
    // asks again sees no discount and causes no second notice.
    if (_timeHintDiscountExpire != DateTime::minValue() && DateTimeCheat::UtcNow() > _timeHintDiscountExpire) {
        _timeHintDiscountExpire = DateTime::minValue();
        store(_timeHintDiscountExpire);
        NotificationCenter::Post(Notification_OnHintDiscountExpire, this);
    }
    return _timeHintDiscountExpire;
}

void WGHintDiscountManager::SetTimeHintDiscountExpire(DateTime expiry) {
    // Counts as loaded, so the next question does not read the store over the date just set.
    hintDiscountTimeLoaded = true;
    _timeHintDiscountExpire = expiry;
    store(expiry);
}

bool WGHintDiscountManager::isHintDiscountAvailable() {
    return TimeHintDiscountExpire() != DateTime::minValue();
}

void WGHintDiscountManager::AddSeconds(int seconds) {
    // The question also ends an expired discount, so the other branch always adds to a running
    // one. Adding 600 seconds at 12:00 gives 12:10, and 600 more at 12:05 gives 12:20.
    if (!isHintDiscountAvailable()) {
        SetTimeHintDiscountExpire(DateTimeCheat::UtcNow().addSeconds(seconds));
        NotificationCenter::Post(Notification_OnHintDiscountAvailable, this);
    } else {
        SetTimeHintDiscountExpire(_timeHintDiscountExpire.addSeconds(seconds));
    }
}

// The notice is posted even if no discount was running.
void WGHintDiscountManager::ResetExpireTime() {
    SetTimeHintDiscountExpire(DateTime::minValue());
    NotificationCenter::Post(Notification_OnHintDiscountExpire, this);
}
