/*
 * Shows short-lived messages and closes flyouts. The banner and the toast each run a timed
 * routine, but the banner drops a message raised while one is showing, whereas the toast queues
 * it. The flyout is driven by its node's activation instead and switches the node off when its
 * tweens end. The closer checks for a new touch each frame and compares the selected node with its
 * exceptions.
 */
#include "ui/messages/Messages.h"

#include "engine/base/Log.h"
#include "engine/draw/Label.h"
#include "engine/input/Input.h"
#include "engine/motion/Animator.h"
#include "engine/scene/Camera.h"
#include "engine/values/Format.h"
#include "ui/messages/MessageParams.h"

using namespace engine;

namespace {

constexpr float kFadeSeconds = 0.3f;
constexpr float kBannerHoldSeconds = 3.5f;
// The time for the animator to play the hiding before the children are switched off; a longer
// animation would be cut short.
constexpr float kToastHideSeconds = 1;
constexpr float kToastMargin = 30;

} // namespace

std::string MessageParams::ToString() const {
    // Indexed by the enum's value, so the order must follow PromptType.
    static constexpr const char* kPrompts[] = {"OK", "CLOSE", "OK_CLOSE"};
    return engine::format("[MessageParams] Message={0}, Prompt={1}, Localize={2}", Message,
                          kPrompts[static_cast<int>(Prompt)], Localize);
}

void WGGameplayMessage::onStart() {
    // A message raised before the start is left showing.
    if (!isMessageShowing)
        hide();
}

void WGGameplayMessage::ShowMessage(const std::string& message) {
    if (isMessageShowing || !running())
        return;
    message_text->text = message;
    start(fadeInAndOut());
}

Routine WGGameplayMessage::fadeInAndOut() {
    isMessageShowing = true;
    message_canvas_group->alpha = 0;
    message_group->setActive(true);
    co_await tween(message_canvas_group).alpha(1, kFadeSeconds).ease(Ease::OutSine);
    co_await seconds(kBannerHoldSeconds);
    co_await tween(message_canvas_group).alpha(0, kFadeSeconds);
    hide();
}

void WGGameplayMessage::hide() {
    isMessageShowing = false;
    message_canvas_group->alpha = 0;
    message_group->setActive(false);
}

void Toast::onCreate() {
    instance = this;
    showChildren(false);
}

void Toast::ShowMessage(const std::string& msg, float time) {
    queue.push_back({msg, time});
    if (!showing.running())
        showing = start(showQueued());
}

Routine Toast::showQueued() {
    Animator& animator = *node().get<Animator>();
    Label& label = *messageTransform->get<Label>();
    while (!queue.empty()) {
        // Copied before the pop, which destroys the queued entry. Lines added during the waits
        // below are picked up by the same loop.
        const AToast next = queue.front();
        queue.pop_front();
        label.text = next.msg;
        // Measured after the text is set, and capped at the message's box: in a box 900 wide, a
        // line of 500 gets a background of 530 and one of 1200 gets 930.
        const float width = std::min(label.preferredSize().x, messageTransform->size().x);
        backgroundTransform->sizeDelta.set(0, width + kToastMargin);
        showChildren(true);
        animator.setFlag("show", true);
        co_await seconds(next.time);
        animator.setFlag("show", false);
        co_await seconds(kToastHideSeconds);
        showChildren(false);
    }
}

void Toast::showChildren(bool shown) {
    // Only the children are switched; the node itself holds the animator and runs the routine.
    for (Node* child : node().children())
        child->setActive(shown);
}

void FlyoutMessage::onEnable() {
    Group& group = node().getOrAdd<Group>();
    // Every run starts from the same state, since the last one left the node faded out and higher
    // up, or was cut off midway. A full run takes 0.3 + 2 + 0.3 = 2.6 seconds.
    group.alpha = 0;
    node().anchoredPosition = {0, -16};
    sequence(this)
        .append(tween(node()).anchoredY(0, kFadeSeconds))
        .join(tween(group).alpha(1, 0.2f))
        .append(tween(node()).anchoredY(10, 2).ease(Ease::InOutQuad))
        .append(tween(node()).anchoredY(16, kFadeSeconds).ease(Ease::InQuad))
        .join(tween(group).alpha(0, kFadeSeconds))
        .onComplete([this] { node().setActive(false); });
}

void FlyoutMessage::onDisable() {
    // Otherwise a sequence cut off here could still complete and switch off a node that has been
    // activated again.
    killTweens(this);
}

void EventSystemFlyoutCloser::onFrame() {
    if (!input::pointerDown())
        return;
    const Node* selected = input::selected();
    logInfo("click currentSelected: " + (selected ? selected->name : "nothing"));
    // Only the listed nodes themselves are spared, not their children. A touch that selects
    // nothing closes the target.
    if (selected && std::ranges::any_of(clickExceptionObjects, [&](const Node* spared) { return spared == selected; }))
        return;
    if (closeOnPointerClick)
        (closeTarget ? *closeTarget : node()).setActive(false);
}

void CExtension::SetText(Node& object, const std::string& value) {
    if (Label* label = object.get<Label>())
        SetText(*label, value);
}

void CExtension::SetText(Label& label, const std::string& value) {
    label.text = value;
}

void CExtension::SetTimeText(Label& label, const std::string& preFix, int time) {
    // Whole hours are dropped: 3725 seconds end as 02:05.
    label.text = preFix + engine::format("{0:D2}:{1:D2}", time / 60 % 60, time % 60);
}
