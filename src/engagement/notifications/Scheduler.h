#pragma once

#include "engagement/notifications/LocalNotifications.h"
#include "engine/base/Object.h"

#include <optional>
#include <string>

/// Plans the notifications that bring the player back: free hints, the level's next answer, the daily bonus, the
/// morning challenge's end and a reminder after an ad. Tuned by the "generic_notifications" knob.
class WGGenericNotificationsManager : public engine::Object {
public:
    using NotificationType = quorvane::plugins::NotificationType;

    static WGGenericNotificationsManager& Instance();
    static void Reset();
    WGGenericNotificationsManager();

    static inline bool hint48Enabled = false, hint1Enabled = false, dailyBonusEnable = true, postAdEnabled = true,
                       levelAnswerEnabled = true, dcMorningReminderEnabled = true;
    static inline int hint1Hours = 1, hint2Hours = 48, levelAnswerHours = 1;
    static inline std::string urlEngagementImg, urlEngagementBase, urlDailyBonusImg, urlPostAdImg;
    static inline bool postedNotif = false;

    static void SendEngagementNotifications(bool force = false);
    static void SendLevelAnwserNotification(const std::optional<std::string>& nextWord, bool force = false);
    static void CancelLevelAnswerNotification();
    static void SendPostAdNotification(bool force = false);
    static void CancelPostAdNotification();
    static void SendDailyBonusNotification(bool force = false);
    static void SendDailyChallengeMorningReminder(int hour, bool force = false);
    static void CancelDisabledNotification(NotificationType type);

    /// True once a section was read; until then the manager keeps listening for server syncs.
    bool ReadFromKnobs();
    bool ReadFrom(const engine::Json& knob);
    static void ResetSettings();

private:
    bool listening = true;
};

/// Posts one message when a low-level player leaves the application of their own accord. Tuned by the
/// "installrecapture" knob.
class InstallRecapture : public engine::Object {
public:
    static InstallRecapture& Instance();
    static void Reset();
    InstallRecapture();

    bool isFeatureEnabled = false;
    int levelThreshold = 0;
    std::string urlImage, message, urlStore;
    bool notifBlasted = false;

    bool OnServerSync();
    bool ReadFrom(const engine::Json& knob);
    /// As the application is paused or quits.
    void BlastRecaptureNotification();
    void SendNotification();
    static void QAHACK_BlastNotification();

private:
    bool listening = true;
};
