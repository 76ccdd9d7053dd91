#include "shell/hints/HintButtons.h"

#include "core/base/NotificationCenter.h"
#include "core/device/DateTimeCheat.h"
#include "core/economy/GameEcon.h"
#include "engine/base/Clock.h"
#include "engine/draw/Graphic.h"
#include "engine/draw/Label.h"
#include "engine/input/Input.h"
#include "engine/motion/Tween.h"
#include "engine/values/Format.h"
#include "shell/ShellBehavior.h"
#include "shell/Texts.h"
#include "shell/hints/WGHintDiscountManager.h"
#include "ui/windows/WGWindowManager.h"

#include <cmath>

using namespace engine;

namespace {

/// The discount's countdown shows the seconds.
constexpr double kCountdownSeconds = 1;

} // namespace

HintPrices HintPrices::of(HintKind kind) {
    switch (kind) {
    case HintKind::Picker:
        return {GameEcon::HintPickerCost(), GameEcon::HintPickerCostUnaltered(), GameEcon::HintPickerCostDiscounted()};
    case HintKind::Mega:
        return {GameEcon::HintMEGACost(), GameEcon::HintMEGACostUnaltered(), GameEcon::HintMEGACostDiscounted()};
    case HintKind::Plain: break;
    }
    return {GameEcon::HintCost(), GameEcon::HintCostUnaltered(), GameEcon::HintCostDiscounted()};
}

void HintPriceDisplay::onCreate() {
    for (const char* change : {WGHintDiscountManager::Notification_OnHintDiscountAvailable,
                               WGHintDiscountManager::Notification_OnHintDiscountExpire})
        NotificationCenter::Observe(this, change, [this] { UpdateDisplay(); });
}

void HintPriceDisplay::onEnable() {
    if (kind == HintKind::Mega && !ShellBehavior::current().SupportsMegaHint())
        node().setActive(false);
}

void HintPriceDisplay::UpdateDisplay() {
    const HintPrices prices = HintPrices::of(kind);
    const bool discount = WGHintDiscountManager::Running();
    if (look.costText)
        look.costText->text = coinText(alwaysShowDiscount ? prices.discounted : prices.now);
    if (look.crossedOutText)
        look.crossedOutText->text = coinText(prices.full);
    if (look.crossedOutCost)
        look.crossedOutCost->setActive(alwaysShowDiscount || discount);
    if (discountTimerGroup)
        discountTimerGroup->setActive(discount);
    updateCountdown();
}

void HintPriceDisplay::onFrame() {
    if (alwaysShowDiscount || !discountTimerText)
        return;
    // By the clock rather than by frames, since a still screen's frame stands for all the time that it slept.
    const double now = clock::unscaledNow();
    if (now >= nextTick) {
        nextTick = now + kCountdownSeconds;
        // Asking ends an elapsed discount, whose notice then refreshes every button.
        counting = WGHintDiscountManager::Running();
        if (counting)
            updateCountdown();
    }
    // A still screen wakes for the countdown's next second.
    if (counting)
        wakeWithin(nextTick - now);
}

void HintPriceDisplay::updateCountdown() {
    WGHintDiscountManager* manager = WGHintDiscountManager::Instance();
    if (!discountTimerText || !manager || !manager->isHintDiscountAvailable())
        return;
    discountTimerText->text = countdownText(manager->TimeHintDiscountExpire() - DateTimeCheat::UtcNow());
}

std::string HintPriceDisplay::countdownText(TimeSpan remaining) {
    const std::int64_t hours = remaining.ticks() / TimeSpan::kTicksPerHour;
    return format("{0}:{1}:{2}", formatValue(hours, "00"), formatValue(remaining.minutes(), "00"),
                  formatValue(remaining.seconds(), "00"));
}

void HintReminderAnimation::SetNextTime() {
    nextTime = clock::now() + idleTriggerTime;
}

void HintReminderAnimation::onStart() {
    SetNextTime();
    if (!shineImage)
        return;
    startPos = shineImage->node().localPosition();
    if (startHidden && !doShakeInstead) {
        shineImage->node().setActive(false);
        shineImage->color.a = 0;
    }
}

void HintReminderAnimation::onFrame() {
    // A popup over the board hides the reminder, which would cost every step of its glow drawn under it.
    const WGWindowManager* windows = WGWindowManager::Instance();
    if (input::pointerDown() || (windows && windows->HasQueuedWindows()))
        SetNextTime();
    else if (clock::now() >= nextTime) {
        play();
        SetNextTime();
    }
    wakeWithin(nextTime - clock::now());
}

void HintReminderAnimation::play() {
    if (!shineImage)
        return;
    Node& image = shineImage->node();
    image.setActive(true);
    if (doShakeInstead) {
        tween(image).localJump(startPos, 50, 2, 1);
        return;
    }
    shining.stop();
    shining = start(shine());
}

namespace {

/// A glow's light changes this many times a second: plenty for a slow shine, and each change is a frame to draw.
constexpr double kShineSteps = 15;

Routine fade(Image& image, float to, double duration) {
    const float from = image.color.a;
    const int steps = std::max(1, static_cast<int>(std::lround(duration * kShineSteps)));
    for (int step = 1; step <= steps; ++step) {
        co_await unscaledSeconds(duration / steps);
        image.color.a = std::lerp(from, to, static_cast<float>(step) / static_cast<float>(steps));
    }
}

} // namespace

Routine HintReminderAnimation::shine() {
    // In steps that wait between them rather than a tween of every frame, so that a still screen sleeps between them.
    Image& image = *shineImage;
    co_await fade(image, 1, 0.3);
    co_await unscaledSeconds(0.5);
    co_await fade(image, 0, 0.5);
    co_await unscaledSeconds(0.5);
    image.node().setActive(false);
}

void HintReminderAnimation::onDisable() {
    shining.stop();
    if (shineImage && !doShakeInstead) {
        shineImage->color.a = 0;
        shineImage->node().setActive(false);
    }
}
