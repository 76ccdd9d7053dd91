/*
 * Shows coin amounts as text: a label that counts, a component that keeps it at the wallet's
 * balance, and a badge for coins just added. Balance changes reach CurrencyBalance by signal and
 * count up, while a data sync, a closed store or an enable sets the number at once. The badge runs
 * on its own clock: Add fills it and restarts its time, and onFrame hides it when the time is up.
 */
#include "ui/coins/Counters.h"

#include "core/app/WordApp.h"
#include "core/base/NotificationCenter.h"
#include "core/economy/CurrencyController.h"
#include "core/economy/GameEcon.h"
#include "engine/base/Clock.h"
#include "engine/draw/Label.h"
#include "engine/scene/Camera.h"
#include "engine/values/Format.h"
#include "ui/messages/Messages.h"

using namespace engine;

namespace {

constexpr float kLingerSeconds = 0.5f;
constexpr float kBadgeSlideSeconds = 0.25f, kBadgeFadeSeconds = 0.5f;
constexpr const char* kShowPartners = "Invoke_ShowPartners";

} // namespace

std::string formatCoins(Decimal value) {
    return formatValue(value, GameEcon::numberFormatInt->empty() ? "N0" : *GameEcon::numberFormatInt);
}

void TweenCoinsText::show(Decimal value) {
    currentTextValue = value;
    coinText->text = formatCoins(value);
}

bool TweenCoinsText::countingTo(Decimal value) const {
    return tween.running() && value == currentTargetValue;
}

void TweenCoinsText::Set(Decimal instantValue) {
    // This also drops a hide still waiting from the last count, so the number set now stays on
    // screen.
    HaltImmediate();
    show(instantValue);
}

void TweenCoinsText::Tween(Decimal startValue, Decimal endValue, float seconds) {
    // Several balance signals may bring the same target; starting again for each would stretch the
    // count.
    if (countingTo(endValue))
        return;
    HaltImmediate();
    currentTargetValue = endValue;
    // From 100 to 300, t = 0.25 shows 150. Since show also stores the number, a CountUp that
    // interrupts this one goes on from what is on the label.
    const auto step = [=, this](float t) { show(startValue + (endValue - startValue) * Decimal::fromFloat(t)); };
    tween = tweenValue(this, 0, 1, seconds, step).ease(Ease::Linear).onComplete([this] {
        callLater(kLingerSeconds, [this] { DisableAfter(); });
    });
}

void TweenCoinsText::CountUp(Decimal endValue, float seconds) {
    if (endValue < currentTextValue)
        Set(endValue);
    else
        Tween(currentTextValue, endValue, seconds);
}

void TweenCoinsText::HaltImmediate() {
    tween.kill();
    cancelCalls();
}

void TweenCoinsText::DisableAfter() {
    if (disableAfterTween)
        node().setActive(false);
}

void CurrencyBalance::onStart() {
    UpdateBalance(true);
    for (const char* name : {WordApp::ON_SERVER_DATA_SYNC, "OnWGStoreClosed"})
        NotificationCenter::Observe(this, name, [this] { UpdateBalance(true); });
    CurrencyController::onBalanceChanged->connect(this, [this] { UpdateBalance(false); });
}

void CurrencyBalance::UpdateBalance(bool instantly) {
    // Without a player there is no balance to show, and the text stays as it is.
    if (!App::Player())
        return;
    const Decimal balance = CurrencyController::GetBalance();
    if (!text)
        CExtension::SetText(node(), formatCoins(balance));
    else if (instantly)
        text->Set(balance);
    else
        text->CountUp(balance, countUpTime);
}

void PlayerCoinAddedBalance::onStart() {
    canvasGroup->alpha = 0;
    if (slideOut) {
        // The resting place is read before the node is moved. From (-330, 40) the badge tucks in
        // at (0, 40), so it slides sideways only.
        slideOutPosition = slideOut->anchoredPosition;
        slideOut->anchoredPosition = slideInPosition = {0, slideOutPosition.y};
    }
    bump(true);
}

void PlayerCoinAddedBalance::bump(bool large) {
    // Ending the last punch and restoring the scale first keeps quick adds from building on a
    // half-finished punch and leaving the text at a wrong size.
    punchScale.kill();
    text->node().scale = {1, 1};
    punchScale = tween(text->node()).punchScale(Vec2(large ? 0.2f : 0.08f), large ? 0.15f : 0.08f, 5, 8);
}

void PlayerCoinAddedBalance::Add(int addAmount) {
    // Adds pile up while the badge shows: 5 and then 3 read "+8". Hide sets the sum back to zero.
    showingValue += addAmount;
    text->text = "+" + formatValue(showingValue, "n0");
    bump(false);
    if (!isShowing)
        Show();
    // Counted from the latest add, so a steady flow of coins keeps the badge open.
    remainingTime = showDuration;
}

void PlayerCoinAddedBalance::Add(int addAmount, float delay) {
    callLater(delay, [this, addAmount] { Add(addAmount); });
}

void PlayerCoinAddedBalance::Show() {
    // A Hide just before may still be waiting to bring the partners back, which would put them
    // beside the open badge. Cancelling by name leaves the delayed adds waiting.
    cancelCalls(kShowPartners);
    isShowing = true;
    tween(slideOut).anchoredPosition(slideOutPosition, kBadgeSlideSeconds);
    tween(canvasGroup).alpha(1, kBadgeFadeSeconds);
    ShowOpposingPartners(false);
}

void PlayerCoinAddedBalance::Hide() {
    tween(canvasGroup).alpha(0, kBadgeFadeSeconds);
    // The partners return once the fade is over, under a name that Show can cancel.
    callLater(
        kBadgeFadeSeconds, [this] { ShowOpposingPartners(true); }, kShowPartners);
    tween(slideOut).anchoredPosition(slideInPosition, kBadgeSlideSeconds);
    showingValue = 0;
    isShowing = false;
}

void PlayerCoinAddedBalance::ShowOpposingPartners(bool showThem) {
    for (const auto& partner : opposingPartners)
        partner->setActive(showThem);
}

void PlayerCoinAddedBalance::onFrame() {
    if (!isShowing)
        return;
    remainingTime -= clock::delta();
    if (remainingTime <= 0)
        Hide();
    else if (remainingTime < showDuration * 0.8f && !std::exchange(bumped, true))
        bump(true);
}
