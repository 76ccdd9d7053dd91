/*
 * Shows an in-game banner with a title and a message, and takes it away after a set time or at a
 * tap. Alert fills in the texts, makes the banner's node active and raises the animator's "show"
 * flag; a delayed call lowers the flag again, and the end of the Hide slide makes the node
 * inactive. A tap skips the slide and runs onTap. buildNotificationAlert creates the nodes and
 * wires these parts together.
 */
#include "engagement/notifications/NotificationAlert.h"

#include "engine/base/Static.h"
#include "engine/draw/Label.h"
#include "engine/motion/Animator.h"
#include "engine/scene/Camera.h"
#include "ui/look/Look.h"

using namespace engine;

namespace {

// Not an owner: onCreate sets it and onDestroy clears it, so callers of Instance() have to expect
// null.
engine::Static<NotificationAlert*> current;

constexpr float kBannerHeight = 170;
/// Where the banner rests, below the top edge, and where it waits, above it.
constexpr float kShownY = -110, kHiddenY = 140;

} // namespace

NotificationAlert* NotificationAlert::Instance() {
    return *current;
}

void NotificationAlert::onCreate() {
    current = this;
    if (!anim)
        anim = node().get<Animator>();
    if (notificationObj)
        notificationObj->setActive(IsNotificationAlertVisible());
}

void NotificationAlert::onDestroy() {
    // With two banners the later one holds the pointer; the check keeps the end of the earlier one
    // from clearing it.
    if (*current == this)
        current = nullptr;
}

void NotificationAlert::Alert(const std::string& title, const std::string& message) {
    if (titleText)
        look::setText(*titleText, look::literal(title));
    if (messageText)
        look::setText(*messageText, look::literal(message));
    OnAlertNotification();
}

void NotificationAlert::OnAlertNotification() {
    // A finished Hide leaves the node inactive, so it is made active again before the slide
    // starts.
    if (notificationObj)
        notificationObj->setActive(true);
    if (anim)
        anim->setFlag("show", true);
    // Restarts the time for a banner already up. With 5 seconds and alerts at 0 and 3, the banner
    // stays until 8; the first call, if left pending, would take it down at 5.
    cancelCalls("complete");
    callLater(
        showAnimationTime, [this] { OnAlertComplete(); }, "complete");
}

void NotificationAlert::OnAlertComplete() {
    if (anim && anim->running())
        anim->setFlag("show", false);
}

// Puts the banner away at once. The pending call is dropped and the flag lowered too, so neither
// is left over for the next alert.
void NotificationAlert::OnHideNotification() {
    cancelCalls("complete");
    if (anim)
        anim->setFlag("show", false);
    if (notificationObj)
        notificationObj->setActive(false);
}

void NotificationAlert::Tapped() {
    // Hidden before the callback runs, so that an alert raised inside onTap is not hidden straight
    // after.
    OnHideNotification();
    if (onTap)
        onTap();
}

// The animator's states hold plain references to the sheet and the alert. Sheet, alert and
// animator all hang on the same holder, and should stay so, because a state that outlived them
// would touch freed objects.
NotificationAlert& buildNotificationAlert(Node& parent) {
    Node& holder = parent.addChild("NotificationAlert", [](Node& node) { node.stretch(); });
    holder.add<Layer>(look::order::kToast);
    Node& sheet = look::box(holder, "Alert", look::top(0, kHiddenY, {960, kBannerHeight}));
    look::Button& card = look::cardButton(sheet, look::sized(960, kBannerHeight));
    card.node().name = "OpenAlert";
    Node& face = card.slab && card.slab->face ? *card.slab->face : card.node();
    look::glyph(face, look::left(90, 0, {96, 96}), look::icon::kNotifications, look::kGold);
    NotificationAlert& alert = holder.add<NotificationAlert>();
    alert.titleText = &look::heading(face, look::left(510, 32, {760, 60}), look::literal({}), 40);
    alert.messageText = &look::body(face, look::left(510, -34, {760, 64}), look::literal({}), 32);
    alert.notificationObj = &sheet;
    Animator& animator = holder.add<Animator>();
    animator.addState("Show", [&sheet] { return NodeTweener(&sheet).anchoredY(kShownY, 0.35f); });
    // Out of sight, the banner is put away.
    animator.addState("Hide", [&sheet, &alert] {
        return NodeTweener(&sheet).anchoredY(kHiddenY, 0.35f).onComplete([&alert] {
            if (alert.notificationObj)
                alert.notificationObj->setActive(false);
        });
    });
    // The name has to match the one given to setFlag in the methods above.
    animator.addFlag("show", "Show", "Hide");
    alert.anim = &animator;
    card.clicked.connect(&alert, [&alert] { alert.Tapped(); });
    return alert;
}
