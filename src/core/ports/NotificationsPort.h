#pragma once

#include <optional>
#include <string>

#include "core/ports/Port.h"

/// The device's local notifications.
class NotificationsPort {
public:
    virtual ~NotificationsPort() = default;

    virtual bool allOn() { return false; }
    virtual void setAllOn(bool /*on*/) {}
    /// Plans the reminders to come back and play.
    virtual void scheduleEngagement() {}
    /// Plans the one that gives away a word of the level in progress, in place of the last.
    virtual void scheduleLevelAnswer(const std::optional<std::string>& /*word*/) {}
    virtual void cancelLevelAnswer() {}
};
