/*
 * Assembles a hint button from the shared look pieces. HintButtonLook::build makes only the
 * visible parts, while buildHintButtonGroup adds the components that mark the group, keep its
 * price current and, for some kinds, count down or glow.
 */
#include "shell/hints/HintButtonLook.h"

#include "engine/scene/Scene.h"
#include "shell/hints/HintButtons.h"
#include "ui/look/Look.h"

using namespace engine;

namespace {

constexpr float kButtonSide = 128;

const char* iconOf(HintKind kind) {
    switch (kind) {
    case HintKind::Picker: return look::icon::kTarget;
    case HintKind::Mega: return look::icon::kBolt;
    case HintKind::Plain: break;
    }
    // Plain leaves the switch and gets its icon here.
    return look::icon::kHint;
}

} // namespace

HintButtonLook HintButtonLook::build(Node& group, HintKind kind) {
    HintButtonLook parts;
    look::Button& button = look::roundButton(group, look::at(0, 0, {kButtonSide, kButtonSide}), iconOf(kind));
    button.node().name = "HintButton";
    parts.button = button;
    parts.costText = look::priceTag(group, look::at(0, -86, {150, 56}), "0");
    // On dark glass of its own, as the price is, so that it reads over a moon or a sun as well as over the night.
    Node& crossed = look::glass(group, look::at(0, 94, {124, 46}), 23).node();
    crossed.name = "FullPrice";
    parts.crossedOutText = look::label(crossed, look::sized(110, 42), look::literal("0"), 34, kWhite);
    // A thin plate tilted by 12 degrees serves as the stroke through the full price.
    Image& strike = look::plate(crossed, look::at(0, 0, {100, 6}), look::lighter(look::kAlert, 0.25f), 3);
    strike.node().rotation = -12;
    crossed.setActive(false);
    parts.crossedOutCost = crossed;
    return parts;
}

Node* HintButtonGroup::find(HintKind kind) {
    for (HintButtonGroup* group : findComponents<HintButtonGroup>())
        if (group->kind == kind)
            return &group->node();
    return nullptr;
}

HintButtonLook buildHintButtonGroup(Node& group, HintKind kind) {
    HintButtonLook parts = HintButtonLook::build(group, kind);
    group.add<HintButtonGroup>(kind);
    // The display keeps its own copy of the references, so the caller can go on using the returned
    // ones.
    HintPriceDisplay& prices = group.add<HintPriceDisplay>(kind, parts);
    if (kind == HintKind::Picker) {
        look::Pill& countdown = look::pill(group, look::at(0, 146, {0, 48}), look::literal({}));
        countdown.label->fontSize = 30;
        // Other kinds leave these two references empty, which makes HintPriceDisplay::onFrame
        // return at once.
        prices.discountTimerGroup = countdown.node();
        prices.discountTimerText = countdown.label;
    }
    if (kind == HintKind::Plain) {
        Image& glow = look::picture(group, look::at(0, 0, {260, 260}), Sprite::glow());
        glow.color = look::kGold;
        // Moved to the front of the child order, so that the glow lies behind the button that was
        // built before it.
        glow.node().setSiblingIndex(0);
        group.add<HintReminderAnimation>().shineImage = glow;
    }
    return parts;
}
