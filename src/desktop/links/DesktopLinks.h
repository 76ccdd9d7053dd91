#pragma once

#include "engagement/links/Deeplinks.h"
#include "engine/base/Object.h"

#include <deque>
#include <filesystem>

/// The desktop's deep links: the one given with --open-link, those that later starts hand over through the data
/// folder, and the data of notifications opened from the desktop or the in-app list.
class DesktopLinks : public DeeplinkPlugin, public engine::Object {
public:
    static constexpr const char* kInbox = "links";
    /// As often as a still screen wakes anyway, so that looking for links left by later starts adds no wake of its own.
    static constexpr float kPollSeconds = 1.0f;

    DesktopLinks(std::filesystem::path dataFolder, std::string firstLink);

    std::string getAction() override;
    std::string getNotificationData() override;
    void notifyConsumed(const std::string& identifier) override;

    /// A notification was opened: its data arrives as the opening action would.
    void openNotification(const std::string& extraData);
    /// Takes the links that other starts left, each once.
    void collect();

private:
    void poll();
    void arrived();

    std::filesystem::path inbox;
    std::deque<std::string> links, notifications;
    int handed = 0;
};

/// For a second start given a link: when another instance holds the data folder, leaves the link there for it and
/// answers true; false when no game runs on that folder.
bool handLinkToRunningGame(const std::filesystem::path& dataFolder, const std::string& link);
