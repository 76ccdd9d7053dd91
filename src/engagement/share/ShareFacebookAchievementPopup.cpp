/*
 * Offers a share button that hands over to FacebookPlugin's tasks and closes the popup again from
 * the plug-in's updates. The fbTriggered flag joins the two halves: a click sets it, updates are
 * ignored while it is false, and ResetAndHide clears it as the node is switched off. A login that
 * fails after a click closes the popup without another message.
 */
#include "engagement/share/ShareFacebookAchievementPopup.h"

#include "core/base/NotificationCenter.h"
#include "engagement/social/FacebookPlugin.h"
#include "ui/look/Look.h"

using namespace engine;

void ShareFacebookAchievementPopup::build() {
    Node& panel =
        *look::popup(node(), {.title = "share_achievement_upper", .onClose = [this] { ResetAndHide(); }}).panel;
    Node& column = look::column(panel, "Share", look::sized(760, 360), 20);
    look::body(column, look::sized(720, 160), "share_achievement");
    look::mainButton(column, {}, "share_upper", [this] { OnShareClick(); }).node().name = "Share";
}

void ShareFacebookAchievementPopup::onCreate() {
    NotificationCenter::Observe(this, FacebookPlugin::OnFacebookPluginUpdate,
                                [this](const Notification& notification) { OnFacebookPluginUpdate(notification); });
}

void ShareFacebookAchievementPopup::OnShareClick() {
    if (FacebookPlugin::TaskComplete(FacebookPlugin::PUBLISH))
        return ResetAndHide();
    // Set before the task starts, so that an update posted while the task is still being started
    // is not ignored.
    fbTriggered = true;
    if (FacebookPlugin::TaskComplete(FacebookPlugin::TASK_LOGIN))
        FacebookPlugin::PerformTask(FacebookPlugin::PUBLISH);
    else
        FacebookPlugin::PerformFirstAvailableTask();
}

void ShareFacebookAchievementPopup::OnFacebookPluginUpdate(const Notification& notification) {
    if (!fbTriggered)
        return;
    // LOGIN is 0, so a missing number becomes -1, which matches no branch; a fallback of 0 would
    // pass for a login.
    const int request = asInt(member(notification.data, "request")).value_or(-1);
    const bool success = asBool(member(notification.data, "success")).value_or(false);
    if (request == FacebookPlugin::REQUEST_PUBLISH)
        ResetAndHide();
    else if (request == FacebookPlugin::LOGIN && success)
        FacebookPlugin::PerformTask(FacebookPlugin::PUBLISH);
    else if (request == FacebookPlugin::LOGIN)
        ResetAndHide();
}

void ShareFacebookAchievementPopup::ResetAndHide() {
    fbTriggered = false;
    node().setActive(false);
}
