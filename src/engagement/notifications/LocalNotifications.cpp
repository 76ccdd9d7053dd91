/*
 * Turns typed notification requests into the text map that the device's scheduler takes. The
 * public posting methods end in PostNotif, which drops the request when notifications are off,
 * cancels the pending one of a single-instanced type, moves the moment out of the night and hands
 * the rest to the installed NotificationPlugin. The state is static: the game name, the two
 * availability flags and the player's switch, which is also kept in the preferences. Initialize
 * has to run with a present plugin before posts or cancels have any effect.
 */
#include "engagement/notifications/LocalNotifications.h"

#include "core/base/NotificationCenter.h"
#include "core/ports/AnalyticsPort.h"
#include "core/text/Localization.h"
#include "engine/base/Static.h"
#include "engine/storage/Preferences.h"
#include "engine/values/Text.h"
#include "services/tracking/Events.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <nlohmann/json.hpp>

using namespace engine;

namespace quorvane::plugins {

namespace {

constexpr const char* kSwitch = "player_notification_1";
// Stored values of the switch. Setup reads "greater than 1" as on, so 2 is on and 1 is off; both
// have to stay on their side of that test.
constexpr int kOn = 2, kOff = 1;

engine::Static<std::unique_ptr<NotificationPlugin>> notificationsPlugin;

// Types of which one may be pending: PostNotif cancels the earlier one before it posts. ALL and
// GENERAL are left out, so they are posted without a cancel.
constexpr std::array<NotificationType, 7> kSingleInstanced{
    NotificationType::BONUS_CREDITS, NotificationType::FREE_HINT_48,      NotificationType::FREE_HINT_1,
    NotificationType::POST_AD,       NotificationType::INSTALL_RECAPTURE, NotificationType::LEVEL_ANSWER,
    NotificationType::DC_REMINDER_M};

// Gives the localisation key of a type's default message. Numbers without a type, such as 3 or 8,
// give an empty key, which notificationTypeName takes as a sign to print the number instead.
const char* messageKey(int value) {
    switch (value) {
    case 0: return "ALL_NOTS";
    case 1: return "GENERAL";
    case 2: return "NM_BONUS";
    case 5: return "NM_FREE_HINT_48";
    case 6: return "NM_FREE_HINT_1";
    case 7: return "POST_AD";
    case 14: return "INSTALL_RECAPTURE";
    case 15: return "LEVEL_ANSWER";
    case 16: return "DC_REMINDER_M";
    default: return "";
    }
}

} // namespace

// Name for logs. Types whose message key differs from their name are spelled out, so 2 gives
// BONUS_CREDITS and not NM_BONUS; the others reuse the key, and a number without a key is printed
// as it is, 3 as "3".
std::string notificationTypeName(NotificationType type) {
    const std::string key = messageKey(static_cast<int>(type));
    switch (type) {
    case NotificationType::ALL: return "ALL";
    case NotificationType::BONUS_CREDITS: return "BONUS_CREDITS";
    case NotificationType::FREE_HINT_48: return "FREE_HINT_48";
    case NotificationType::FREE_HINT_1: return "FREE_HINT_1";
    default: return key.empty() ? std::to_string(static_cast<int>(type)) : key;
    }
}

// Builds the plain base plugin when none is installed. Its present() is false, so Initialize stops
// early and the layer stays unavailable, while callers still get an object to call.
NotificationPlugin& notificationPlugin() {
    if (!*notificationsPlugin)
        notificationsPlugin = std::make_unique<NotificationPlugin>();
    return **notificationsPlugin;
}

// Takes ownership and lets go of the plugin before it, so a reference got earlier from
// notificationPlugin() must not be kept across this call. A null pointer brings the plain base
// plugin back on the next access. Install before Initialize, which asks present() and passes the
// button texts once.
void installNotificationPlugin(std::unique_ptr<NotificationPlugin> given) {
    notificationsPlugin = std::move(given);
}

// The game name is set even when the device offers no notifications. In that case the flags are
// left alone, so after a Reset or at the start both stay false and Available() answers no.
void LocalNotificationsPlugin::Initialize(const std::string& gameName, bool available) {
    GAME_NAME = gameName;
    if (!notificationPlugin().present())
        return;
    notificationPlugin().initLocText(Localization::Localize("collect", "COLLECT"),
                                     Localization::Localize("ignore_upper", "IGNORE"));
    Setup();
    initialized = true;
    enabled = available;
}

void LocalNotificationsPlugin::Setup() {
    // With nothing stored the default is kOn, so a new player starts with notifications on.
    notification_status = prefs().getInt(kSwitch, kOn) > 1;
}

// Works on the memory alone: a switch stored as off stays stored, and the next Setup reads it
// back.
void LocalNotificationsPlugin::Reset() {
    initialized = enabled = false;
    notification_status = true;
    GAME_NAME.clear();
}

bool LocalNotificationsPlugin::Available() {
    return enabled && initialized;
}

bool LocalNotificationsPlugin::IsNotificationEnabled() {
    // Posting needs the player's switch as well; cancelling needs Available() alone, so pending
    // notifications can still be withdrawn while the switch is off.
    return Available() && notification_status;
}

bool LocalNotificationsPlugin::AllOn() {
    return notification_status;
}

bool LocalNotificationsPlugin::IsSingleInstanced(NotificationType type) {
    return std::ranges::find(kSingleInstanced, type) != kSingleInstanced.end();
}

std::optional<NotificationType> LocalNotificationsPlugin::ConvertIdToNotification(const std::string& id) {
    const std::optional<int> value = parseInt(id);
    // The range check lets the gaps through: "3" gives a value that has no enumerator, which is
    // legal because the enum has a fixed underlying type. "17" and "-1" give nothing.
    if (!value || *value < 0 || *value > 16)
        return std::nullopt;
    return static_cast<NotificationType>(*value);
}

std::string LocalNotificationsPlugin::DefaultMessage(NotificationType type) {
    const int value = static_cast<int>(type);
    return value >= 17 ? std::string() : Localization::Localize(messageKey(value), "");
}

// Shifting by ten hours before cutting to the date picks the night nearest to the time on either
// side of midnight. At 23:00 on the 5th, start is the 5th at 22:00 and end the 6th at 08:00; at
// 03:00 on the 6th both come out the same. At noon on the 5th, start is 22:00 that evening, still
// ahead, so the answer is false.
bool LocalNotificationsPlugin::AtNight(DateTime time) {
    const DateTime start = time.addHours(-10).date().addHours(22);
    const DateTime end = time.addHours(10).date().addHours(8);
    return time >= start && time <= end;
}

// Keeps the minutes, as it moves in whole hours: 22:30 becomes 08:30. Since 08:00 itself counts as
// night, 22:00 ends at 09:00.
DateTime LocalNotificationsPlugin::OfficeHours(DateTime proposed) {
    // The night is at most eleven hours long, so this ends.
    for (int hours = 0; hours < 24 && AtNight(proposed); ++hours)
        proposed = proposed.addHours(1);
    return proposed;
}

void LocalNotificationsPlugin::PostNotification(NotificationType type, DateTime when,
                                                std::optional<std::string> message, const Json& extraData) {
    PostNotif(type, when, NotificationInterval::NO_INTERVAL, "", std::move(message), extraData, std::nullopt);
}

void LocalNotificationsPlugin::PostNotification(NotificationType type, DateTime when, NotificationInterval interval,
                                                const std::string& title, std::optional<std::string> message,
                                                const Json& extraData) {
    PostNotif(type, when, interval, title, std::move(message), extraData, std::nullopt);
}

void LocalNotificationsPlugin::PostNotifWithImage(NotificationType type, DateTime when, NotificationInterval interval,
                                                  const std::string& title, std::optional<std::string> message,
                                                  const Json& extraData, const std::string& imageUrl) {
    PostNotif(type, when, interval, title, std::move(message), extraData, imageUrl);
}

// Gives no sign to the caller when a request is dropped. An empty title becomes the game name, and
// an absent message becomes the type's default.
void LocalNotificationsPlugin::PostNotif(NotificationType type, DateTime when, NotificationInterval interval,
                                         const std::string& title, std::optional<std::string> message,
                                         const Json& extraData, std::optional<std::string> image) {
    if (!IsNotificationEnabled())
        return;
    if (IsSingleInstanced(type))
        KillNotification(type);
    // The enum's values are the period in seconds, so DAILY goes out as "86400" with
    // "withInterval" true, and NO_INTERVAL as "0" with false.
    const int everySeconds = static_cast<int>(interval);
    // The device takes a delay, not a moment, so the night rule has to come first. Posted at 23:30
    // for 00:30, the moment moves to 08:30 and the delay is 32400 seconds. A moment already past
    // gives a negative delay, which is raised to 0 below.
    const DateTime moment = OfficeHours(when);
    const double seconds = std::trunc((moment - DateTime::now()).totalSeconds());
    notificationPlugin().post({
        {"title", title.empty() ? GAME_NAME : title},
        {"message", message ? *message : DefaultMessage(type)},
        {"interval", std::to_string(everySeconds)},
        {"type", std::to_string(static_cast<int>(type))},
        {"withInterval", everySeconds > 0 ? "true" : "false"},
        {"seconds", std::to_string(static_cast<long long>(std::max(0.0, seconds)))},
        {"extraData", extraData.is_null() ? "{}" : writeJson(extraData)},
        {"image", image.value_or("")},
    });
}

void LocalNotificationsPlugin::KillNotification(NotificationType type) {
    if (!Available())
        return;
    notificationPlugin().cancel(std::to_string(static_cast<int>(type)), GAME_NAME, DefaultMessage(type), Repeats(type));
}

// Sets the memory and the stored value together, without telling the device, the analytics or the
// observers; EnableNotifications and DisableNotifications do that around it.
void LocalNotificationsPlugin::ToggleNotification(bool value) {
    notification_status = value;
    prefs().setInt(kSwitch, value ? kOn : kOff);
    commitPreferences();
}

void LocalNotificationsPlugin::EnableNotifications() {
    if (!initialized)
        return;
    notificationPlugin().enableAll();
    ToggleNotification(true);
    Port<AnalyticsPort>::get().track(Events::NOTIFICATAION_ALL, Json{{"AllNotificationsChanged", true}});
    // Sent last, so that an observer asking AllOn() already gets the new value.
    NotificationCenter::Post("OnPushNotificationsChanged");
}

void LocalNotificationsPlugin::DisableNotifications() {
    if (!Available())
        return;
    notificationPlugin().disableAll();
    ToggleNotification(false);
    Port<AnalyticsPort>::get().track(Events::NOTIFICATAION_ALL, Json{{"AllNotificationsChanged", false}});
    Clear();
    NotificationCenter::Post("OnPushNotificationsChanged");
}

void LocalNotificationsPlugin::Clear() {
    // The device keeps what is pending: the scheduler replaces each kind as play goes on.
}

} // namespace quorvane::plugins
