#pragma once

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"

/// Small parts that templates put on nodes to switch them, or others, on and off, remove them, and pass on messages
/// and notifications. Each acts by itself, or through the operation that a button or animation calls.

/// Removes its node at every scene load.
class DestroyOnLevelWasLoaded : public engine::Component {
protected:
    void onSceneLoaded(int) override { node().destroy(); }
};

/// Removes those of its children that carry a DestroyOnLevelWasLoaded, at every scene load.
class DestroyChildrenOnLevelWasLoaded : public engine::Component {
protected:
    void onSceneLoaded(int) override;
};

/// Deactivates itself or its parent some time after it is told to.
class DisableOnGameState : public engine::Component {
public:
    enum class DisableWhenCompleteOptions { None, Self, Parent };

    float fadeTime = 1;
    DisableWhenCompleteOptions disableWhenComplete = DisableWhenCompleteOptions::Self;

    /// Only while its node is active.
    virtual void Disable();
    virtual void CancelDisable() { cancelCalls(kDisableCall); }

protected:
    void DisableWhenComplete();

private:
    static constexpr const char* kDisableCall = "DisableWhenComplete";
};

/// Disables itself after a notification.
class DisableOnNotification : public DisableOnGameState {
public:
    enum class Notification { OnMachinesRepositioned, OnReelsInitialized };
    Notification notification = Notification::OnMachinesRepositioned;

protected:
    void onCreate() override;
};

/// Deactivates its node as it is made ("On Awake()") or as it starts ("On Start()").
class DisableOnAwake : public engine::Component {
public:
    std::string doWhen = "On Awake()";

protected:
    void onCreate() override;
    void onStart() override;
};

class HideOnAwake : public engine::Component {
protected:
    void onCreate() override { node().setActive(false); }
};

/// Deactivates its node at the first touch.
class DisableOnAnyInput : public engine::Component {
public:
    virtual void ProcessInput() { node().setActive(false); }

protected:
    void onFrame() override {
        if (engine::input::pointerDown())
            ProcessInput();
    }
};

/// Deactivates its node so many seconds after each activation.
class DisableSelfTimer : public engine::Component {
public:
    float time = 0;

protected:
    void onEnable() override;
};

class DisableSelfWhenTold : public engine::Component {
public:
    float delay = 0;

    void DisableSelf();
    void Deactivate() { node().setActive(false); }

protected:
    void onEnable() override { cancelCalls(); }
};

/// Deactivates its node, or its parent, once none of its children but the exceptions is active.
class DeactivateWhenAllChildrenAreInactive : public engine::Component {
public:
    enum class DeactivateWhat { Self, Parent };
    DeactivateWhat deactivateWhat = DeactivateWhat::Parent;
    std::vector<engine::Ref<engine::Node>> exceptions;

protected:
    void onFrame() override;
};

/// Removes its node when it is switched off.
class DestroyOnDisable : public engine::Component {
protected:
    void onDisable() override { node().destroy(); }
};

class DestroySelfWhenTold2 : public engine::Component {
public:
    float delay = 0;

    void DestroySelf();
    void DestroySelfNoDelay() { node().destroy(); }
};

/// Deactivates another node as it is made.
class DisableOtherObject : public engine::Component {
public:
    engine::Ref<engine::Node> otherObject;

protected:
    void onCreate() override;
};

/// Keeps its partners on while it is active, and switches them off with it.
class DisablePartner : public engine::Component {
public:
    bool enablePartner = true, disablePartner = true;
    std::vector<engine::Ref<engine::Node>> partnersToDisable;

protected:
    void onFrame() override;
    void onDisable() override;

private:
    bool reset = false;
};

/// Switches its partners on and off with itself, or the other way round.
class ActivePartners : public engine::Component {
public:
    bool enable = true, disable = true, useOppositeStates = false;
    std::vector<engine::Ref<engine::Node>> partners;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    void setAll(bool active);
};

class ActivateGameObjectOnStartup : public engine::Component {
public:
    std::vector<engine::Ref<engine::Node>> activateGameObject;

protected:
    void onStart() override;
};

class SetActiveOnStart : public engine::Component {
public:
    bool state = false;
    engine::Ref<engine::Node> target;

protected:
    void onStart() override;
};

class EnableWhenTold : public engine::Component {
public:
    engine::Ref<engine::Node> target;
    float delay = 0;

    void EnableTarget();
    void Activate();
    void Deactivate();
};

/// Posts a notification when its button is clicked.
class OnClickDispatchNotification : public engine::Component {
public:
    std::string notificationName;

    void OnClick();

protected:
    void onCreate() override;
};

class OnDisableSendNotification : public engine::Component {
public:
    std::string notification;
    bool doOnEnable = false;

protected:
    void onEnable() override;
    void onDisable() override;
};

/// Sends a message by name, which the node need not handle.
class OnDisableSendMessage : public engine::Component {
public:
    engine::Ref<engine::Node> go;
    std::string function;

protected:
    void onDisable() override;
};

class OnEnableSendMessage : public engine::Component {
public:
    engine::Ref<engine::Node> go;
    std::string function;

protected:
    void onEnable() override;
};

class SendOnEnable : public engine::Component {
public:
    std::vector<engine::Ref<engine::Node>> sendOnEnableTo;

protected:
    void onEnable() override;
};

/// Moves a node along with the pointer while it is dragged.
class UIDragObjectSimple : public engine::Component, public engine::DragHandler {
public:
    engine::Ref<engine::Node> m_transform;

    void onDrag(engine::PointerEvent& event) override;
};

/// Shows the game's name in the label on its node.
class SetTextToGameName : public engine::Component {
protected:
    void onStart() override;
};

/// Raises its event at the first start, and then at the first start a period after the last time. The time is saved.
class PeriodAction : public engine::Component {
public:
    std::string actionName;
    int periodInSeconds = 1;
    int startInSeconds = 0;
    engine::Signal<> onActionReached;

    void UpdateAction();

protected:
    void onStart() override;
};

/// Makes copies of a template at its place: once, or over and over.
class InstantiateObject : public engine::Component {
public:
    engine::Template gameObj;
    bool isChild = true;
    float delayTime = 0;
    bool repeat = false;
    bool infinity = true;
    int numRepeat = 0;
    float gapTime = 0;

protected:
    void onStart() override;

private:
    engine::Routine spawn();
    void makeCopy();
};
