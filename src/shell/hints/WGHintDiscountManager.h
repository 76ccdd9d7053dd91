#pragma once

#include "core/base/MonoSingleton.h"
#include "engine/values/DateTime.h"

/// The timed hint discount: a period, kept across restarts, during which every hint is cheaper. Nothing watches the
/// clock; the first question after the period ends it.
class WGHintDiscountManager : public MonoSingleton<WGHintDiscountManager> {
public:
    static constexpr const char* Notification_OnHintDiscountAvailable = "OnHintDiscountAvailable";
    static constexpr const char* Notification_OnHintDiscountExpire = "OnHintDiscountExpire";

    /// There is a manager, and its discount runs.
    static bool Running();

    /// The minimum date while no discount runs.
    engine::DateTime TimeHintDiscountExpire();
    void SetTimeHintDiscountExpire(engine::DateTime expiry);
    bool isHintDiscountAvailable();
    /// Starts a discount, or lengthens the running one.
    void AddSeconds(int seconds);
    void ResetExpireTime();

private:
    engine::DateTime _timeHintDiscountExpire;
    bool hintDiscountTimeLoaded = false;
};
