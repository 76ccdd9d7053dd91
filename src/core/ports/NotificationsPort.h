#pragma once

#include <optional>
#include <string>

#include "core/ports/Port.h"

/// The device's local notifications.
class NotificationsPort {
public:
    virtual ~NotificationsPort() = default;

    /// The notification layer is up, and what is posted now is kept.
    virtual bool available() { return false; }
    virtual bool allOn() { return false; }
    virtual void setAllOn(bool /*on*/) {}
    /// Plans the reminders to come back and play.
    virtual void scheduleEngagement() {}
    /// Plans the one that gives away a word of the level in progress, in place of the last.
    virtual void scheduleLevelAnswer(const std::optional<std::string>& /*word*/) {}
    virtual void cancelLevelAnswer() {}
    /// Plans the reminder of the next daily bonus; called when one is collected and on the first run.
    virtual void scheduleDailyBonus() {}
    /// Plans the daily reminder ten minutes before that hour, when the morning challenge ends.
    virtual void scheduleChallengeReminder(int /*hour*/) {}
    /// Notifications that fell due while the game was closed, waiting to be opened from the lobby.
    virtual int waitingCount() { return 0; }
};
