#pragma once

#include "engagement/notifications/LocalNotifications.h"
#include "engine/base/Object.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

/// One notification of the outbox.
struct OutboxEntry {
    int type = 0;
    std::string title, message, extraData, image;
    /// Unix seconds.
    std::int64_t due = 0;
    int interval = 0;
};

/// The outbox of local notifications, kept in the data folder: those planned, and those that fell due while the game
/// was closed, which wait in the in-app list.
struct Outbox {
    bool enabled = true;
    std::vector<OutboxEntry> pending, waiting;

    /// Moves every entry due at that moment to the list of those waiting (a repeating one also stays planned, at its
    /// next time) and gives them.
    std::vector<OutboxEntry> takeDue(std::int64_t now);
};
/// Reads an outbox file; a damaged one gives nothing.
std::optional<Outbox> readOutbox(std::string_view text);
std::string writeOutbox(const Outbox& outbox);

/// Escapes a text for the desktop's notification service, which reads markup.
std::string escapeNotificationText(std::string_view text);

/// The desktop's notifications: the outbox, the desktop's notification service while the game runs in a window
/// (through libnotify, loaded when first needed), and the in-app list for the rest.
class DesktopNotifications : public quorvane::plugins::NotificationPlugin, public engine::Object {
public:
    static constexpr const char* kFile = "notifications.json";
    static constexpr float kCheckSeconds = 1;

    /// With `toDesktop` false (the script harness) nothing is shown outside the game.
    DesktopNotifications(std::filesystem::path dataFolder, bool toDesktop);

    bool present() override { return true; }
    void post(const std::map<std::string, std::string>& notification) override;
    void cancel(const std::string& type, const std::string& title, const std::string& message,
                const std::string& repeats) override;
    void enableAll() override;
    void disableAll() override;

    const std::vector<OutboxEntry>& waiting() const { return outbox.waiting; }
    /// Opens one of the list, as its notification would, and takes it off the list.
    void openWaiting(std::size_t index);
    /// What opens a notification: its data goes to the deep links.
    std::function<void(const std::string& extraData)> onOpen;
    /// One fell due while the game runs and waits in the list.
    std::function<void(const OutboxEntry&)> onWaiting;
    /// Posted when the list of those waiting changes.
    static constexpr const char* kWaitingChanged = "OnNotificationsWaitingChanged";
    /// Checks for what fell due now.
    void check();
    /// Whether the last handing to the desktop's service worked; none before the first.
    std::optional<bool> lastShown() const { return shown; }

private:
    void save() const;
    bool showOnDesktop(const OutboxEntry& entry);

    std::filesystem::path file;
    Outbox outbox;
    bool toDesktop;
    std::optional<bool> shown;
};

DesktopNotifications* desktopNotifications();
/// The lobby's button and popup of the notifications that wait.
void installNotificationList();
