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
    return look::icon::kHint;
}

} // namespace

HintButtonLook HintButtonLook::build(Node& group, HintKind kind) {
    HintButtonLook parts;
    look::Button& button = look::roundButton(group, look::at(0, 0, {kButtonSide, kButtonSide}), iconOf(kind));
    button.node().name = "HintButton";
    parts.button = button;
    parts.costText = look::priceTag(group, look::at(0, -86, {150, 56}), "0");
    Node& crossed = look::box(group, "FullPrice", look::at(0, 94, {130, 46}));
    parts.crossedOutText = look::label(crossed, look::sized(130, 46), look::literal("0"), 36, kWhite);
    parts.crossedOutText->shadowOffset = {0, -2};
    Image& strike = look::plate(crossed, look::at(0, 0, {110, 6}), look::kAlert, 3);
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
    HintPriceDisplay& prices = group.add<HintPriceDisplay>(kind, parts);
    if (kind == HintKind::Picker) {
        look::Pill& countdown = look::pill(group, look::at(0, 146, {0, 48}), look::literal({}));
        countdown.label->fontSize = 30;
        prices.discountTimerGroup = countdown.node();
        prices.discountTimerText = countdown.label;
    }
    if (kind == HintKind::Plain) {
        Image& glow = look::picture(group, look::at(0, 0, {260, 260}), Sprite::glow());
        glow.color = look::kGold;
        glow.node().setSiblingIndex(0);
        group.add<HintReminderAnimation>().shineImage = glow;
    }
    return parts;
}
