#pragma once

#include "engine/values/DateTime.h"
#include "engine/values/Json.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace quorvane::plugins {

enum class NotificationType : int {
    ALL = 0,
    GENERAL = 1,
    BONUS_CREDITS = 2,
    FREE_HINT_48 = 5,
    FREE_HINT_1 = 6,
    POST_AD = 7,
    INSTALL_RECAPTURE = 14,
    LEVEL_ANSWER = 15,
    DC_REMINDER_M = 16,
};

enum class NotificationInterval : int { NO_INTERVAL = 0, DAILY = 86400, WEEKLY = 604800, MONTHLY = 2419200 };

std::string notificationTypeName(NotificationType type);

/// The device's scheduler of local notifications. Every argument is text, as the device takes it.
class NotificationPlugin {
public:
    virtual ~NotificationPlugin() = default;
    /// False where the device offers none: then nothing is ever handed to it.
    virtual bool present() { return false; }
    virtual void initLocText(const std::string& /*collect*/, const std::string& /*ignore*/) {}
    /// "type", "title", "message", "seconds", "withInterval", "interval", "extraData", "image".
    virtual void post(const std::map<std::string, std::string>& /*notification*/) {}
    virtual void cancel(const std::string& /*type*/, const std::string& /*title*/, const std::string& /*message*/,
                        const std::string& /*repeats*/) {}
    virtual void enableAll() {}
    virtual void disableAll() {}
};

NotificationPlugin& notificationPlugin();
void installNotificationPlugin(std::unique_ptr<NotificationPlugin> plugin);

/// The layer over the device's notifications: types, the player's master switch, the night rule, posting and
/// cancelling. Every moment it takes is in local time.
class LocalNotificationsPlugin {
public:
    static inline std::string GAME_NAME;

    static void Initialize(const std::string& gameName, bool available);
    static void Setup();
    /// Back to the state before initialisation.
    static void Reset();

    static bool Available();
    static bool IsNotificationEnabled();
    static bool AllOn();

    static void PostNotification(NotificationType type, engine::DateTime when, std::optional<std::string> message,
                                 const engine::Json& extraData);
    static void PostNotification(NotificationType type, engine::DateTime when, NotificationInterval interval,
                                 const std::string& title, std::optional<std::string> message,
                                 const engine::Json& extraData);
    static void PostNotifWithImage(NotificationType type, engine::DateTime when, NotificationInterval interval,
                                   const std::string& title, std::optional<std::string> message,
                                   const engine::Json& extraData, const std::string& imageUrl);
    static void KillNotification(NotificationType type);
    static void EnableNotifications();
    static void DisableNotifications();
    static void ToggleNotification(bool value);
    static void Clear();

    static bool IsSingleInstanced(NotificationType type);
    static std::string Repeats(NotificationType) { return "1"; }
    static std::optional<NotificationType> ConvertIdToNotification(const std::string& id);
    /// Moves a moment out of the night (22:00 to 08:00, both included) an hour at a time.
    static engine::DateTime OfficeHours(engine::DateTime proposed);
    static bool AtNight(engine::DateTime time);
    /// The default message of a type's key, localised.
    static std::string DefaultMessage(NotificationType type);

private:
    static void PostNotif(NotificationType type, engine::DateTime when, NotificationInterval interval,
                          const std::string& title, std::optional<std::string> message, const engine::Json& extraData,
                          std::optional<std::string> image);

    static inline bool initialized = false, enabled = false, notification_status = true;
};

} // namespace quorvane::plugins
