#pragma once

#include "engine/base/Static.h"
#include "engine/scene/Component.h"

#include <deque>

namespace engine {
class Group;
class Label;
} // namespace engine

/// The play screen's banner: shows a line for a few seconds. A message raised meanwhile is dropped.
class WGGameplayMessage : public engine::Component {
public:
    engine::Ref<engine::Node> message_group;
    engine::Ref<engine::Group> message_canvas_group;
    engine::Ref<engine::Label> message_text;

    void ShowMessage(const std::string& message);

protected:
    void onStart() override;
    void onDisable() override { hide(); }

private:
    engine::Routine fadeInAndOut();
    void hide();

    bool isMessageShowing = false;
};

/// Shows short lines one after another. Its node needs an animator with the flag "show".
class Toast : public engine::Component {
public:
    static inline engine::Static<engine::Ref<Toast>> instance;

    engine::Ref<engine::Node> backgroundTransform, messageTransform;

    void ShowMessage(const std::string& msg, float time = 2);

protected:
    void onCreate() override;

private:
    struct AToast {
        std::string msg;
        float time;
    };

    engine::Routine showQueued();
    void showChildren(bool shown);

    std::deque<AToast> queue;
    engine::RoutineHandle showing;
};

/// Floats up and fades away each time its node is activated, then deactivates it.
class FlyoutMessage : public engine::Component {
protected:
    void onEnable() override;
    void onDisable() override;
};

/// Closes a flyout or menu when the player touches anything but the exceptions.
class EventSystemFlyoutCloser : public engine::Component {
public:
    std::vector<engine::Ref<engine::Node>> clickExceptionObjects;
    bool closeOnPointerClick = true;
    /// Its own node when empty.
    engine::Ref<engine::Node> closeTarget;

protected:
    void onFrame() override;
};

/// Shorthands for writing into labels.
struct CExtension {
    /// Does nothing to a node without a label.
    static void SetText(engine::Node& object, const std::string& value);
    static void SetText(engine::Label& label, const std::string& value);
    /// The prefix, then the seconds as mm:ss.
    static void SetTimeText(engine::Label& label, const std::string& preFix, int time);
};
