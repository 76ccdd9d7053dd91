#pragma once

#include "engine/scene/Component.h"

struct Notification;

/// Asks the player to share how far they have come on the social network, logging in first when needed.
class ShareFacebookAchievementPopup : public engine::Component {
public:
    bool fbTriggered = false;

    void build();
    void OnShareClick();
    void OnFacebookPluginUpdate(const Notification& notification);
    void ResetAndHide();

protected:
    void onCreate() override;
};
