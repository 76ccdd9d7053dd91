#pragma once

#include "engine/scene/Component.h"

#include <functional>
#include <string>

namespace engine {
class Animator;
class Label;
} // namespace engine

/// A banner that slides down at the top of the screen for a few seconds when a notification comes while the game
/// runs. A tap on it opens what it tells of.
class NotificationAlert : public engine::Component {
public:
    enum class Type { taskComplete = 0 };

    /// What is shown; hidden until an alert comes.
    engine::Ref<engine::Node> notificationObj;
    engine::Ref<engine::Animator> anim;
    Type alertType = Type::taskComplete;
    float showAnimationTime = 5.0f;
    engine::Ref<engine::Label> titleText, messageText;
    /// What a tap on the banner opens.
    std::function<void()> onTap;

    /// The one on the run's root, if it is built.
    static NotificationAlert* Instance();

    /// Shows the banner with these words.
    void Alert(const std::string& title, const std::string& message);
    void OnAlertNotification();
    /// The banner's time is up: it slides away.
    void OnAlertComplete();
    void OnHideNotification();
    virtual bool IsNotificationAlertVisible() { return false; }
    void Tapped();

protected:
    void onCreate() override;
    void onDestroy() override;
};

/// Builds the banner, hidden, at the top of a canvas.
NotificationAlert& buildNotificationAlert(engine::Node& parent);
