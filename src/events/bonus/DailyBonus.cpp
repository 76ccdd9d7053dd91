/*
 * Keeps the daily bonus cycle and shows it. The manager holds the next day and the last collection
 * time, each cached in memory and mirrored in the secure preferences. offerDailyBonus opens the
 * popup once the wait is over; the popup copies the current day when it is enabled, and its button
 * hands the reward to HandleCollected. That moves the cycle, restarts the wait, credits the coins
 * and commits.
 */
#include "events/bonus/DailyBonus.h"

#include "core/app/App.h"
#include "core/device/DateTimeCheat.h"
#include "core/economy/CurrencyController.h"
#include "core/economy/GameEcon.h"
#include "core/player/Player.h"
#include "core/ports/GameBehavior.h"
#include "core/ports/NotificationsPort.h"
#include "core/ports/SocialPort.h"
#include "engine/base/Log.h"
#include "engine/storage/Preferences.h"
#include "services/tracking/Events.h"
#include "services/tracking/TrackerManager.h"
#include "shell/Texts.h"
#include "shell/hints/WGFreeHintPopup.h"
#include "shell/hints/WGHintDiscountManager.h"
#include "ui/coins/GridCoinCollectAnimation.h"
#include "ui/look/Look.h"
#include "ui/windows/WGWindowManager.h"

using namespace engine;

namespace {

/// The collection that reads back, or none.
std::optional<DateTime> savedCollection() {
    // A missing key and a text that does not parse both give an empty result. LastCollectTime
    // checks the key again to tell them apart, and warns only about the second.
    if (!securePrefs().has(WGDailyBonusManager::kLastKey))
        return std::nullopt;
    return DateTime::parse(securePrefs().getString(WGDailyBonusManager::kLastKey));
}

} // namespace

void WGDailyBonusManager::InitMonoSingleton() {
    if (securePrefs().has(kLastKey)) {
        // Called for its side effects: it fills the cache and repairs a bad saved time at startup.
        LastCollectTime();
        return;
    }
    // A new player: the first bonus comes a full wait after this first start. Its reminder waits for the
    // notification layer, which may come up after this manager.
    SetLastCollectTime(DateTimeCheat::UtcNow());
    // The lambda captures nothing on purpose: the closure is a temporary that is gone after this
    // statement, while the coroutine may run on for many frames.
    start([]() -> Routine {
        while (!Port<NotificationsPort>::get().available())
            co_await endOfFrame();
        Port<NotificationsPort>::get().scheduleDailyBonus();
    }());
}

int WGDailyBonusManager::CurrentDay() {
    // A negative value means that the day has not been read from the preferences yet.
    if (current_day >= 0)
        return current_day;
    const int saved = securePrefs().getInt(kDayKey, 0);
    if (saved < 0 || saved >= kDays) {
        logWarning(format("[WGDailyBonusManager] The saved day {0} is out of range and is clamped.", saved));
        // Going through the setter writes the repaired value back, so the warning does not return
        // at the next start: 7 becomes 4 and -2 becomes 0.
        SetCurrentDay(std::clamp(saved, 0, kDays - 1));
    } else {
        current_day = saved;
    }
    return current_day;
}

void WGDailyBonusManager::SetCurrentDay(int day) {
    current_day = std::clamp(day, 0, kDays - 1);
    securePrefs().setInt(kDayKey, current_day);
}

DateTime WGDailyBonusManager::LastCollectTime() {
    // The minimum time stands for "not read yet".
    if (lastCollect != DateTime::minValue())
        return lastCollect;
    const DateTime now = DateTimeCheat::UtcNow();
    const std::optional<DateTime> saved = savedCollection();
    // A time ahead of now would hold the bonus back until the clock had caught up with it and the
    // wait had passed as well. Replacing it with now limits the delay to one wait.
    if (saved && *saved <= now) {
        lastCollect = *saved;
        return lastCollect;
    }
    if (securePrefs().has(kLastKey))
        logWarning(saved ? "[WGDailyBonusManager] The last collection lies ahead of now, and is set to now."
                         : "[WGDailyBonusManager] The last collection does not read, and is set to now.");
    SetLastCollectTime(now);
    return lastCollect;
}

void WGDailyBonusManager::SetLastCollectTime(DateTime time) {
    lastCollect = time;
    securePrefs().setString(kLastKey, time.toString());
    // The player's copy follows each change made here. Without a player only the preference is
    // written.
    if (::Player* player = App::Player())
        player->last_daily_credits = time;
}

Decimal WGDailyBonusManager::RewardForDay(int day) {
    // The table holds pointers, so the second dereference below reads the amount as it stands at
    // the call. It needs one entry for each of the kDays days, in order; a day out of range pays
    // zero.
    GameEcon::Coins* rewards[] = {&GameEcon::dailyReward_0, &GameEcon::dailyReward_1, &GameEcon::dailyReward_2,
                                  &GameEcon::dailyReward_3, &GameEcon::dailyReward_4};
    return day >= 0 && day < kDays ? **rewards[day] : Decimal();
}

bool WGDailyBonusManager::CanCollect() {
    // With a wait of 24 hours, a collection at 10:00 opens the next one just after 10:00 on the
    // following day, not at 10:00 exactly.
    return DateTimeCheat::UtcNow() > LastCollectTime().addHours(*GameEcon::dailyBonusHours);
}

bool WGDailyBonusManager::CheckAvailable() {
    return CanCollect() && Port<SocialPort>::get().initialized();
}

bool WGDailyBonusManager::GivesHintDiscount(int day) {
    // Days count from 0, so 3 is the fourth. Without a discount manager this is false, and the day
    // pays its coins instead.
    return day == 3 && WGHintDiscountManager::Instance() != nullptr;
}

void WGDailyBonusManager::HandleCollected(Decimal coins, const std::string& source) {
    // The remainder closes the cycle: after day 4, (4 + 1) % 5 gives day 0. From here on
    // CurrentDay() names the next day, so a caller must work out the reward beforehand.
    SetCurrentDay((CurrentDay() + 1) % kDays);
    SetLastCollectTime(DateTimeCheat::UtcNow());
    // The discount day passes no coins, and then no credit is made.
    if (coins > Decimal())
        CurrencyController::CreditBalance(coins, source);
    // The player is saved after the new time and the credit are in place, and before the commit.
    if (::Player* player = App::Player())
        player->SaveState();
    // The coins and the cycle's move reach the disk together, before anyone is told.
    commitPreferences();
    Port<NotificationsPort>::get().scheduleDailyBonus();
    if (TrackerManager* tracker = TrackerManager::Instance())
        tracker->track(Events::DAILY_BONUS);
}

// Must run before the first onEnable, which uses collectButton and indexes the days filled here.
void WGDailyBonusPopup::build() {
    // Nothing to close: the day is there to collect.
    Node& panel = *look::popup(node(), {.title = "daily_bonus_upper", .size = {900, 0}, .closable = false}).panel;
    look::body(panel, look::sized(760, 110), "daily_bonus_explanation", 40);
    Node& row = look::row(panel, "Days", look::sized(860, 230), 12);
    for (int index = 0; index < WGDailyBonusManager::kDays; ++index) {
        Day day;
        Image& plate = look::plate(row, look::sized(158, 210), look::theme().tile, 26);
        day.node = plate.node();
        day.node->name = format("Day{0}", index + 1);
        day.background = plate;
        day.title = look::label(plate.node(), look::top(0, -30, {150, 40}),
                                {"day_n_upper", {std::to_string(index + 1)}}, 30, look::theme().ink);
        // The coin, the hint and the check share one spot on the plate. SetupDay leaves just one
        // of the three visible in each state.
        day.coin = look::coin(plate.node(), look::at(0, 10, {64, 64})).node();
        day.hint = look::glyph(plate.node(), look::at(0, 10, {64, 64}), look::icon::kHint, look::theme().ink).node();
        day.rewardText =
            look::label(plate.node(), look::bottom(0, 36, {150, 46}), look::literal("0"), 38, look::theme().ink);
        // The discount's minutes are written out, longer in some languages.
        day.rewardText->minFontSize = 26;
        day.check = look::glyph(plate.node(), look::at(0, 10, {96, 96}), look::icon::kCheck, look::kGo).node();
        days.push_back(day);
    }
    collectButton = look::mainButton(panel, {}, "collect", [this] { OnClick_Collect(); });
    collectButton->node().name = "CollectBonus";
    coinsAnim = look::coinFlight(node());
    coinsAnim->OnCompleteCallback = [this] { WGWindow::CloseWindow(node()); };
}

// Everything that depends on the day is set afresh here, so a popup that is enabled again starts
// with the manager's present day and a working button.
void WGDailyBonusPopup::onEnable() {
    WGDailyBonusManager* manager = WGDailyBonusManager::Instance();
    collecting = false;
    collectButton->setInteractable(manager != nullptr);
    current_day = manager ? manager->CurrentDay() : 0;
    // With day 2 current, days 0 and 1 show as collected, 2 as current, and 3 and 4 as still to
    // come.
    for (int index = 0; index < WGDailyBonusManager::kDays; ++index)
        SetupDay(index, index == current_day ? 1 : index > current_day ? 2 : 0);
}

void WGDailyBonusPopup::SetupDay(int index, int state) {
    Day& day = days[static_cast<std::size_t>(index)];
    const bool collected = state == 0, current = state == 1;
    // Both branches also write the resting size, because collecting calls this again for the tile
    // that was raised.
    switch (App::Game()) {
    case WordGames::GameNames::Seekrush: day.node->scale = current ? Vec2(1.07f, 1.12f) : Vec2(1, 1); break;
    case WordGames::GameNames::Pebblet: day.node->setSize(current ? Vec2(168, 218) : Vec2(150, 198)); break;
    default: break;
    }
    const look::Theme& theme = look::theme();
    day.background->color = current ? theme.accent : theme.well();
    // Set after the whole colour is assigned, which would otherwise overwrite the dimming.
    day.background->color.a = collected ? 0.5f : 1;
    day.check->setActive(collected);
    const bool discount = WGDailyBonusManager::GivesHintDiscount(index);
    day.rewardText->text = discount ? localized("#_minutes", *GameEcon::hintDiscountDailyMinutes)
                                    : coinText(WGDailyBonusManager::RewardForDay(index));
    if (discount) {
        // The discount's days stay written out, dimmed once collected.
        day.coin->setActive(false);
        day.hint->setActive(!collected);
        day.rewardText->color.a = day.title->color.a = collected ? 0.67f : 1;
    } else {
        day.coin->setActive(!collected);
        day.hint->setActive(false);
        day.rewardText->node().setActive(!collected);
        day.title->color.a = collected ? 0.5f : 1;
    }
}

void WGDailyBonusPopup::OnClick_Collect() {
    WGDailyBonusManager* manager = WGDailyBonusManager::Instance();
    // A second click, during the coin flight for example, must not collect the following day.
    if (collecting || !manager || !collectButton->interactable())
        return;
    collecting = true;
    SetupDay(current_day, 0);
    collectButton->setInteractable(false);
    if (WGDailyBonusManager::GivesHintDiscount(current_day)) {
        // The setting is in minutes: 15 would add 900 seconds.
        WGHintDiscountManager::Instance()->AddSeconds(*GameEcon::hintDiscountDailyMinutes * 60);
        manager->HandleCollected();
        WGWindow::CloseWindow(node());
        return;
    }
    // The popup's own copy of the day keeps the reward in step with the tile on show. The source
    // text counts from 0, so the first day is credited as "Daily Bonus Reward 0".
    const int collected = current_day;
    // Must be read before HandleCollected credits the coins, as the flight counts from this
    // balance to the new one.
    const Decimal before = CurrencyController::GetBalance();
    manager->HandleCollected(WGDailyBonusManager::RewardForDay(collected), format("Daily Bonus Reward {0}", collected));
    if (coinsAnim)
        coinsAnim->Play(before, CurrencyController::GetBalance());
    else
        WGWindow::CloseWindow(node());
}

bool offerDailyBonus() {
    WGDailyBonusManager* manager = WGDailyBonusManager::Instance();
    WGWindowManager* windows = WGWindowManager::Instance();
    // The popup is opened by the last test, so nothing appears unless all the earlier ones pass.
    if (!manager || !windows || !manager->CheckAvailable() || !windows->ShowWidgetMonolith<WGDailyBonusPopup>())
        return false;
    // A player who never bought anything is offered a free hint right after the bonus, in the same queue.
    const ::Player* player = App::Player();
    GameBehavior* behavior = App::getBehavior();
    if (player && behavior && player->TotalPurchase() <= 0 &&
        GameEcon::IsEnabledAndLevelMet(behavior->PlayerLevel(), *GameEcon::freeHintPostDailyBonus))
        if (WGFreeHintPopup* hint = windows->ShowWidgetMonolith<WGFreeHintPopup>())
            hint->InitWithTag(HeyZapAdTag::rewarded_popup_auto);
    // True even when no free hint was offered: the answer is about the bonus popup alone.
    return true;
}
