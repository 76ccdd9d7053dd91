/*
 * Switches nodes on and off, removes or copies them, and passes on messages and notifications,
 * mostly in reply to engine hooks such as creation, start, enabling, a frame or a scene load. The
 * operations meant for buttons and animations either act within the call or leave the work to
 * callLater, depending on a delay. Most references to other nodes may be empty and are tested
 * before use.
 */
#include "ui/behaviours/Activation.h"

#include "core/app/App.h"
#include "core/base/NotificationCenter.h"
#include "core/config/AppConfigs.h"
#include "core/util/CUtils.h"
#include "engine/base/Log.h"
#include "engine/widgets/Button.h"
#include "ui/messages/Messages.h"

using namespace engine;

namespace {

void setAllActive(const std::vector<Ref<Node>>& nodes, bool active) {
    for (Node* node : nodes)
        if (node)
            node->setActive(active);
}

} // namespace

void DestroyChildrenOnLevelWasLoaded::onSceneLoaded(int) {
    for (Node* child : node().children())
        if (child->get<DestroyOnLevelWasLoaded>())
            child->destroy();
}

// Does nothing for a node that is already inactive in the tree. The delayed call carries a name so
// that CancelDisable can withdraw just that one.
void DisableOnGameState::Disable() {
    if (!node().activeInTree() || disableWhenComplete == DisableWhenCompleteOptions::None)
        return;
    if (fadeTime <= 0)
        return DisableWhenComplete();
    callLater(
        fadeTime, [this] { DisableWhenComplete(); }, kDisableCall);
}

void DisableOnGameState::DisableWhenComplete() {
    // A node without a parent has nothing to switch off under the Parent option, so it stays as it
    // is.
    Node* target = disableWhenComplete == DisableWhenCompleteOptions::Parent ? node().parent() : &node();
    if (target)
        target->setActive(false);
}

void DisableOnNotification::onCreate() {
    // The enum's value is the index here, so the names must stay in the order of Notification.
    static constexpr const char* kNames[] = {"OnMachinesRepositioned", "OnReelsInitialized"};
    NotificationCenter::Observe(this, kNames[static_cast<int>(notification)], [this] { Disable(); });
}

void DisableOnAwake::onCreate() {
    if (doWhen == "On Awake()")
        node().setActive(false);
}

void DisableOnAwake::onStart() {
    if (doWhen == "On Start()")
        node().setActive(false);
}

void DisableSelfTimer::onEnable() {
    // Drops the call of an earlier activation, so each one gets its full time. With a time of 3, a
    // node enabled at second 0 and again at second 2 goes off at 5, not at 3.
    cancelCalls();
    callLater(time, [this] { node().setActive(false); });
}

void DisableSelfWhenTold::DisableSelf() {
    if (delay > 0)
        callLater(delay, [this] { Deactivate(); });
    else
        Deactivate();
}

void DeactivateWhenAllChildrenAreInactive::onFrame() {
    // Goes by each child's own switch, not by the state of the tree above it. A node without
    // children counts as having none active and acts on its first frame.
    for (const Node* child : node().children())
        if (child->activeSelf() && std::ranges::find(exceptions, child) == exceptions.end())
            return;
    Node* target = deactivateWhat == DeactivateWhat::Parent ? node().parent() : &node();
    if (target)
        target->setActive(false);
}

void DestroySelfWhenTold2::DestroySelf() {
    if (delay != 0)
        callLater(delay, [this] { node().destroy(); });
    else
        node().destroy();
}

void DisableOtherObject::onCreate() {
    if (otherObject)
        otherObject->setActive(false);
}

// Switches the partners on once, in the first frame after each activation, because reset then
// stays true until onDisable clears it. A partner that something else switches off later is not
// switched on again until this component has been disabled and enabled.
void DisablePartner::onFrame() {
    if (std::exchange(reset, true))
        return;
    if (enablePartner)
        setAllActive(partnersToDisable, true);
}

void DisablePartner::onDisable() {
    if (disablePartner)
        setAllActive(partnersToDisable, false);
    reset = false;
}

void ActivePartners::onEnable() {
    if (enable)
        setAll(true);
}

void ActivePartners::onDisable() {
    if (disable)
        setAll(false);
}

void ActivePartners::setAll(bool active) {
    // Opposite states turn the value round: with useOppositeStates set, true reaches the partners
    // as false.
    setAllActive(partners, active != useOppositeStates);
}

void ActivateGameObjectOnStartup::onStart() {
    setAllActive(activateGameObject, true);
}

void SetActiveOnStart::onStart() {
    if (target)
        target->setActive(state);
}

void EnableWhenTold::EnableTarget() {
    if (delay > 0)
        callLater(delay, [this] { Activate(); });
    else
        Activate();
}

void EnableWhenTold::Activate() {
    if (target)
        target->setActive(true);
}

void EnableWhenTold::Deactivate() {
    if (target)
        target->setActive(false);
}

void OnClickDispatchNotification::onCreate() {
    if (auto* button = node().get<Button>())
        button->clicked.connect(this, [this] { OnClick(); });
}

void OnClickDispatchNotification::OnClick() {
    NotificationCenter::Post(notificationName, this);
}

void OnDisableSendNotification::onEnable() {
    if (doOnEnable)
        NotificationCenter::Post(notification, this);
}

// Nothing is posted while the app is quitting, when this hook may run as well.
void OnDisableSendNotification::onDisable() {
    if (!quitting())
        NotificationCenter::Post(notification, this);
}

void OnDisableSendMessage::onDisable() {
    logInfo("MESSAGE SENT");
    if (go)
        go->send(function);
}

void OnEnableSendMessage::onEnable() {
    if (go)
        go->send(function);
}

void SendOnEnable::onEnable() {
    for (Node* target : sendOnEnableTo)
        if (target)
            target->send("OnEnable");
}

void UIDragObjectSimple::onDrag(PointerEvent& event) {
    // Adds the pointer's movement instead of taking over its position, so the node does not jump
    // to the pointer when the drag begins.
    if (m_transform)
        m_transform->setWorldPosition(m_transform->worldPosition() + event.delta);
}

void SetTextToGameName::onStart() {
    if (const AppConfigs* configs = App::Configuration())
        CExtension::SetText(node(), configs->appConfig.gameName);
}

void PeriodAction::onStart() {
    // Zero stands for no saved time. The time written then lies in the past, so that the period
    // ends startInSeconds from now: at 1000, with a period of 60 and a start of 10, it is 950, and
    // the period ends at 1010.
    if (CUtils::GetActionTime(actionName) == 0)
        CUtils::SetActionTime(actionName, CUtils::GetCurrentTime() - periodInSeconds + startInSeconds);
    UpdateAction();
}

// Nothing here checks again by itself after onStart; a period that ends while the node lives is
// noticed at the next call. The new time is saved before the listeners run.
void PeriodAction::UpdateAction() {
    if (!CUtils::IsActionAvailable(actionName, periodInSeconds))
        return;
    CUtils::SetActionTime(actionName);
    onActionReached.emit();
}

void InstantiateObject::onStart() {
    // A repeat without a gap is refused outright, so not even the first copy is made.
    if (repeat && gapTime == 0)
        return logError("You must set gap time between each repeat.");
    start(spawn());
}

Routine InstantiateObject::spawn() {
    co_await seconds(delayTime);
    makeCopy();
    // The first copy is not counted as a repeat: numRepeat 3 makes four copies in all. With
    // infinity set, numRepeat is ignored.
    for (int made = 1; repeat && (infinity || made <= numRepeat); ++made) {
        co_await seconds(gapTime);
        makeCopy();
    }
}

void InstantiateObject::makeCopy() {
    Node& copy = instantiate(gameObj, isChild ? &node() : nullptr);
    copy.setWorldPosition(node().worldPosition());
    copy.rotation = node().rotation;
    copy.scale = {1, 1};
}
