/*
 * Decides which notifications the game schedules, with what words, picture and delay, and hands
 * them to LocalNotificationsPlugin, which may still move them out of the night or drop them. Two
 * lazily built singletons share the work: one for the hints, the daily bonus, the ad, the level
 * answer and the challenge reminder, the other for winning back new players who leave. Each
 * observes the server sync from its construction on and takes its settings from the knobs until
 * one read succeeds. So Instance() has to be called before the sync that should be heard. The
 * force arguments pass over the enable flags and post for the present moment.
 */
#include "engagement/notifications/Scheduler.h"

#include "core/app/App.h"
#include "core/app/WordApp.h"
#include "core/base/NotificationCenter.h"
#include "core/device/DateTimeCheat.h"
#include "core/economy/GameEcon.h"
#include "core/player/Player.h"
#include "core/storage/KnobsModel.h"
#include "core/storage/StorageManager.h"
#include "core/text/Localization.h"
#include "engagement/ads/AdRules.h"
#include "engine/base/Log.h"
#include "engine/base/Static.h"
#include "engine/storage/Preferences.h"
#include "services/tracking/TrackingComponent.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

using namespace engine;
using namespace quorvane::plugins;

namespace {

// Key in the secure preferences that marks the welcome hint as scheduled, so that it is not
// scheduled again in later runs.
constexpr const char* kWelcomeScheduled = "1_hour_engagement_notif";
/// Where the notifications' default pictures are kept.
constexpr const char* kContentFolderSetting = "notification_content_folder";

engine::Static<std::unique_ptr<WGGenericNotificationsManager>> scheduler;
engine::Static<std::unique_ptr<InstallRecapture>> recapture;

std::string contentFolder() {
    return prefs().getString(kContentFolderSetting, "");
}

// Reads one knob through a pointer to its getter. Without storage or knobs the result is a null
// Json, which both ReadFrom methods turn down, so their owners go on listening for the next sync.
Json knob(Json (quorvane::storage::KnobsModel::*read)() const) {
    const quorvane::storage::StorageManager* storage = App::Storage();
    const quorvane::storage::KnobsModel* knobs = storage ? storage->getKnobs() : nullptr;
    return knobs ? (knobs->*read)() : Json();
}

/// The app clock's UTC now, as the device's local time that the notification layer takes.
DateTime utcNowAsLocal() {
    return DateTimeCheat::UtcNow().toLocal();
}

} // namespace

WGGenericNotificationsManager& WGGenericNotificationsManager::Instance() {
    if (!*scheduler)
        scheduler = std::make_unique<WGGenericNotificationsManager>();
    return **scheduler;
}

void WGGenericNotificationsManager::Reset() {
    scheduler = nullptr;
    ResetSettings();
}

// Values that hold until the knobs are read: the two hint kinds are off and the other four on. The
// folder is joined without a separator, so a stored folder has to bring its own trailing slash.
void WGGenericNotificationsManager::ResetSettings() {
    hint48Enabled = hint1Enabled = false;
    dailyBonusEnable = postAdEnabled = levelAnswerEnabled = dcMorningReminderEnabled = true;
    hint1Hours = 1;
    hint2Hours = 48;
    levelAnswerHours = 1;
    const std::string folder = contentFolder();
    urlEngagementImg = folder + "QuillrushRpnImg/FreeHint1hr.png";
    urlEngagementBase = folder + "QuillrushRpnImg/levels/";
    urlDailyBonusImg = folder + "QuillrushRpnImg/DailyReward.png";
    urlPostAdImg = folder + "QuillrushRpnImg/PostAdClick.png";
    postedNotif = false;
}

WGGenericNotificationsManager::WGGenericNotificationsManager() {
    ResetSettings();
    // The first successful read ends the listening, so later syncs leave the settings alone. A
    // sync without the expected section changes nothing, and the next one is tried.
    NotificationCenter::Observe(this, WordApp::ON_SERVER_DATA_SYNC, [this] {
        if (listening && ReadFromKnobs())
            listening = false;
    });
}

bool WGGenericNotificationsManager::ReadFromKnobs() {
    return ReadFrom(knob(&quorvane::storage::KnobsModel::getGenericNofications));
}

// Returns true once the section is found, even if it is empty. Before that point no setting is
// touched, so a false result leaves the earlier values whole.
bool WGGenericNotificationsManager::ReadFrom(const Json& generic) {
    if (!generic.is_object())
        return false;
    const Json* section = nullptr;
    for (const auto& [key, value] : generic.items())
        if (key == "quill_rush_notifications")
            section = &value;
    if (!section)
        return false;
    // Absent flags and absent values are treated differently: a flag becomes false whatever it
    // was, while a number or text keeps its present value. A section holding just "engagement_1":
    // 3 sets hint1Hours to 3, leaves hint2Hours at 48 and turns all six kinds off.
    const auto flag = [section](const char* key) { return asBool(member(*section, key)).value_or(false); };
    const auto number = [section](const char* key, int& into) { into = asInt(member(*section, key)).value_or(into); };
    const auto text = [section](const char* key, std::string& into) {
        into = asString(member(*section, key)).value_or(into);
    };
    hint48Enabled = flag("free_hint_48_enable");
    hint1Enabled = flag("free_hint_1_enable");
    dailyBonusEnable = flag("daily_bonus_enable");
    postAdEnabled = flag("post_ad_enable");
    levelAnswerEnabled = flag("level_answer_enabled");
    dcMorningReminderEnabled = flag("dc_morning_reminder_enable");
    number("engagement_1", hint1Hours);
    number("engagement_2", hint2Hours);
    text("engagement_image", urlEngagementImg);
    text("level_image_url", urlEngagementBase);
    number("level_answer_hours", levelAnswerHours);
    text("daily_bonus_image", urlDailyBonusImg);
    text("post_ad_image", urlPostAdImg);
    // A kind switched off by the server may still be pending on the device from an earlier post,
    // so it is withdrawn as well. KillNotification does nothing until LocalNotificationsPlugin is
    // available, so that layer has to be initialised before this read.
    const std::pair<bool, NotificationType> kinds[] = {{hint48Enabled, NotificationType::FREE_HINT_48},
                                                       {hint1Enabled, NotificationType::FREE_HINT_1},
                                                       {dailyBonusEnable, NotificationType::BONUS_CREDITS},
                                                       {postAdEnabled, NotificationType::POST_AD},
                                                       {levelAnswerEnabled, NotificationType::LEVEL_ANSWER},
                                                       {dcMorningReminderEnabled, NotificationType::DC_REMINDER_M}};
    for (const auto& [on, type] : kinds)
        if (!on)
            CancelDisabledNotification(type);
    return true;
}

void WGGenericNotificationsManager::CancelDisabledNotification(NotificationType type) {
    logInfo("WG Notifications-- cancel disabled: " + notificationTypeName(type));
    LocalNotificationsPlugin::KillNotification(type);
}

// Schedules two hints with separate conditions. Both types are single-instanced, so a new post
// cancels the pending one and the wait starts over. With hint2Hours at 48, a call on Monday at
// 10:00 aims at Wednesday at 10:00, and another on Tuesday at 10:00 moves that to Thursday.
void WGGenericNotificationsManager::SendEngagementNotifications(bool force) {
    const DateTime now = utcNowAsLocal();
    // The picture depends on the player's level at the time of the call: at level 12 the address
    // is urlEngagementBase followed by "12.png".
    if (hint48Enabled || force)
        LocalNotificationsPlugin::PostNotifWithImage(
            NotificationType::FREE_HINT_48, force ? now : now.addHours(hint2Hours), NotificationInterval::NO_INTERVAL,
            LocalNotificationsPlugin::GAME_NAME,
            Localization::Localize("notify_free_hint_48", "Almost there! Here\u2019s a FREE Hint to keep you going!"),
            Json{{"scene", 1}, {"hint", 1}, {"notification_type", "free_hint_reengage"}},
            fmt::format("{0}{1}.png", urlEngagementBase, currentPlayerLevel()));
    // The welcome hint goes out once: the stored mark stops later calls, and its delay is
    // therefore not pushed back by them. A forced call passes over both the setting and the mark.
    if ((hint1Enabled && !securePrefs().getBool(kWelcomeScheduled, false)) || force) {
        LocalNotificationsPlugin::PostNotifWithImage(
            NotificationType::FREE_HINT_1, force ? now : now.addHours(hint1Hours), NotificationInterval::NO_INTERVAL,
            Localization::Localize("notify_welcome_hint", "Free Welcome Hint to help you get started"),
            Localization::Localize("notify_good_luck", "Good luck!"),
            Json{{"scene", 1}, {"hint", 1}, {"notification_type", "free_hint_first"}}, urlEngagementImg);
        securePrefs().setBool(kWelcomeScheduled, true);
        // Commits the mark at once instead of leaving it to a later save, as the welcome hint is
        // meant for one scheduling across runs.
        commitPreferences();
    }
}

// Offers the answer to the next level to players who have bought nothing. The forced call skips
// the setting and the delay, but not the checks on the word and on purchases. Without a next word
// it returns before anything is posted or cancelled.
void WGGenericNotificationsManager::SendLevelAnwserNotification(const std::optional<std::string>& nextWord,
                                                                bool force) {
    if (!levelAnswerEnabled && !force)
        return;
    const DateTime when = force ? utcNowAsLocal() : utcNowAsLocal().addHours(levelAnswerHours);
    const Json extra{{"scene", 1}, {"notification_type", "levelcomplete_answer"}};
    if (!nextWord || nextWord->empty())
        return;
    const Player* player = App::Player();
    // A missing player is treated like one without purchases and goes on to the post.
    if (player && player->NumPurchase() > 0) {
        // The exchange reads the mark and clears it in one step, so a buyer's repeated calls send
        // one cancel for what was posted before the purchase, not one each time.
        if (std::exchange(postedNotif, false))
            LocalNotificationsPlugin::KillNotification(NotificationType::LEVEL_ANSWER);
        return;
    }
    // The level and the word are fixed when this is posted: at level 12 with the word CAT, the
    // English text reads "Clear level 12, the answer is CAT!". A later post for another word
    // replaces it, as the type is single-instanced.
    LocalNotificationsPlugin::PostNotification(
        NotificationType::LEVEL_ANSWER, when,
        Localization::Format(Localization::Localize("notify_level_answer", "Clear level {0}, the answer is {1}!"),
                             {std::to_string(currentPlayerLevel()), *nextWord}),
        extra);
    postedNotif = true;
}

void WGGenericNotificationsManager::CancelLevelAnswerNotification() {
    LocalNotificationsPlugin::KillNotification(NotificationType::LEVEL_ANSWER);
}

// The five minutes are counted before the night rule applies: a call at 21:58 aims at 22:03 and is
// moved to 08:03.
void WGGenericNotificationsManager::SendPostAdNotification(bool force) {
    if (!postAdEnabled && !force)
        return;
    const DateTime now = utcNowAsLocal();
    LocalNotificationsPlugin::PostNotifWithImage(
        NotificationType::POST_AD, force ? now : now.addMinutes(5), NotificationInterval::NO_INTERVAL,
        LocalNotificationsPlugin::GAME_NAME,
        Localization::Localize("notify_post_ad", "Come Back to complete another level!"),
        Json{{"scene", 1}, {"notification_type", "postad"}}, urlPostAdImg);
}

void WGGenericNotificationsManager::CancelPostAdNotification() {
    LocalNotificationsPlugin::KillNotification(NotificationType::POST_AD);
}

void WGGenericNotificationsManager::SendDailyBonusNotification(bool force) {
    if (!dailyBonusEnable && !force)
        return;
    // The wait counts from this call, and a repeated call replaces the pending reminder, so
    // calling it again before the bonus is due pushes the reminder back.
    const DateTime when = force ? utcNowAsLocal() : DateTimeCheat::Now().addHours(*GameEcon::dailyBonusHours);
    LocalNotificationsPlugin::PostNotifWithImage(
        NotificationType::BONUS_CREDITS, when, NotificationInterval::NO_INTERVAL, LocalNotificationsPlugin::GAME_NAME,
        Localization::Localize("notify_daily_bonus", "Collect your Free Coins!"),
        Json{{"notification_type", "daily_reward"}}, urlDailyBonusImg);
}

// Schedules a reminder that repeats each day, ten minutes before the given hour. The forced form
// is a single post without an interval, and since the type is single-instanced, it first cancels a
// pending daily one.
void WGGenericNotificationsManager::SendDailyChallengeMorningReminder(int hour, bool force) {
    if (!dcMorningReminderEnabled && !force)
        return;
    const std::string message = Localization::Localize(
        "notify_morning_ending", "Hurry, Morning Challenge ends in 10 minutes!  Complete it now.");
    const Json extra{{"scene", 1}, {"daily_challenge", true}, {"notification_type", "AMChallenge_ending"}};
    if (force) {
        LocalNotificationsPlugin::PostNotification(NotificationType::DC_REMINDER_M, utcNowAsLocal(),
                                                   NotificationInterval::NO_INTERVAL, "", message, extra);
        return;
    }
    const DateTime now = DateTimeCheat::Now();
    // The ten minutes are also written out in the message, so the two have to change together. For
    // hour 12 the moment is 11:50.
    DateTime when = now.date().addHours(hour).addMinutes(-10);
    // When today's moment has come or gone, the first reminder is for tomorrow. Called at 11:55
    // for hour 12, or at 11:50 sharp, it starts at 11:50 the next day; otherwise the past moment
    // would become a delay of 0 and the reminder would be due at once.
    if (now >= when)
        when = when.addDays(1);
    LocalNotificationsPlugin::PostNotification(NotificationType::DC_REMINDER_M, when, NotificationInterval::DAILY, "",
                                               message, extra);
}

InstallRecapture& InstallRecapture::Instance() {
    if (!*recapture)
        recapture = std::make_unique<InstallRecapture>();
    return **recapture;
}

void InstallRecapture::Reset() {
    recapture = nullptr;
}

InstallRecapture::InstallRecapture() {
    NotificationCenter::Observe(this, WordApp::ON_SERVER_DATA_SYNC, [this] { OnServerSync(); });
}

// True just for the call that reads the settings. A failed read gives false and keeps listening;
// once the settings are in, later calls return false without reading.
bool InstallRecapture::OnServerSync() {
    if (!listening)
        return false;
    if (ReadFrom(knob(&quorvane::storage::KnobsModel::getInstallRecapture)))
        listening = false;
    return !listening;
}

// Here each absent value is replaced, not kept: the feature goes off, the texts become empty and
// the level becomes 0, which shuts out players above level 0.
bool InstallRecapture::ReadFrom(const Json& knob) {
    if (!knob.is_object() || !hasMember(knob, "notification"))
        return false;
    const Json& section = member(knob, "notification");
    isFeatureEnabled = asBool(member(section, "enable")).value_or(false);
    levelThreshold = asInt(member(section, "level")).value_or(0);
    urlImage = asString(member(section, "image")).value_or("");
    urlStore = asString(member(section, "url")).value_or("");
    message = asString(member(section, "message")).value_or("");
    return true;
}

void InstallRecapture::BlastRecaptureNotification() {
    // The intent of this leave: the tracking component turns it into the last one only as the session ends.
    if (!isFeatureEnabled || notifBlasted ||
        TrackingComponent::CurrentIntent() != TrackingComponent::AppPauseIntent::None)
        return;
    // The threshold itself is included: with 3, a player at level 3 gets the notification and one
    // at level 4 does not.
    if (currentPlayerLevel() > levelThreshold)
        return;
    SendNotification();
    // Marks it as sent, so leaving the game again does not send another.
    notifBlasted = true;
}

// Carries the store address in the extra data under "url". The five seconds are subject to the
// night rule like the other delays: leaving at 22:30 puts it shortly after 08:30.
void InstallRecapture::SendNotification() {
    LocalNotificationsPlugin::PostNotifWithImage(NotificationType::INSTALL_RECAPTURE, utcNowAsLocal().addSeconds(5),
                                                 NotificationInterval::NO_INTERVAL, "", message,
                                                 Json{{"url", urlStore}}, urlImage);
}

// Sends without looking at the feature flag, the level, the intent or the earlier send, and does
// not mark it as sent. It works on an existing object and does not build one, so before the first
// Instance() call nothing happens.
void InstallRecapture::QAHACK_BlastNotification() {
    if (*recapture)
        (*recapture)->SendNotification();
}
