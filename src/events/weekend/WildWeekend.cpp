/*
 * Runs a weekend event in which finishing a number of levels earns coins, once per event. The
 * manager reads the event's data when it starts and whenever new data arrives; it keeps the goal
 * and award in the preferences, and the progress and collected mark in the player's properties.
 * The server timestamp ties progress to its event, and a different one clears it.
 * OnWildWeekendEventUpdate then refreshes the lobby button, while the popup reads the manager
 * afresh each time it is enabled.
 */
#include "events/weekend/WildWeekend.h"

#include "core/app/App.h"
#include "core/app/WordApp.h"
#include "core/base/NotificationCenter.h"
#include "core/device/DateTimeCheat.h"
#include "core/economy/CurrencyController.h"
#include "core/economy/GameEcon.h"
#include "core/player/Player.h"
#include "core/ports/GameBehavior.h"
#include "core/ports/SceneType.h"
#include "core/text/ClockTimes.h"
#include "core/text/Localization.h"
#include "engine/storage/Preferences.h"
#include "engine/values/Format.h"
#include "events/Rewards.h"
#include "shell/Texts.h"
#include "shell/events/GameEvents.h"
#include "ui/coins/GridCoinCollectAnimation.h"
#include "ui/look/Look.h"
#include "ui/ports/Contributions.h"
#include "ui/screens/SceneDictator.h"
#include "ui/windows/WGWindowManager.h"

#include <nlohmann/json.hpp>

using namespace engine;

namespace {

// Null while there is no player, so callers test the result before use.
PlayerProperties* properties() {
    ::Player* player = App::Player();
    return player ? player->Properties() : nullptr;
}

/// A goal or an award of the event's data: a whole number of at least 1, else the fallback.
int economyValue(const Json& economy, std::string_view key, int fallback) {
    const Json& value = member(economy, key);
    const std::optional<std::string> text = value.is_string() ? asString(value) : std::nullopt;
    // Null and empty text mean that the value was not given, and are turned away before any
    // reading as a number.
    if (value.is_null() || (text && text->empty()))
        return fallback;
    const std::optional<int> read = asInt(value);
    // With a fallback of 10, a value of 25 stays 25, while 0 and -3 both give 10. A goal of 0
    // would count as reached at once.
    return read && *read >= 1 ? *read : fallback;
}

} // namespace

// Looked up at each call rather than kept, so a replaced event is picked up. Null without the
// events manager or without such an event.
GameEventV2* WildWeekendManager::WildWeekendEvent() {
    GameEventsManager* events = GameEventsManager::Instance();
    return events ? events->getEvent(WILD_WEEKEND_EVENT_ID) : nullptr;
}

void WildWeekendManager::InitMonoSingleton() {
    NotificationCenter::Observe(this, GameEventsManager::Notification_OnGameEventDataReceived,
                                [this](const Notification&) { RetrieveWeekendInfo(); });
    // The event's data may have arrived before this manager began to listen, so it is also read
    // once right away.
    RetrieveWeekendInfo();
}

bool WildWeekendManager::IsAvailable() {
    const GameEventV2* event = WildWeekendEvent();
    const PlayerProperties* progress = properties();
    // Matching timestamps mean that the stored progress belongs to this event. Once the award is
    // collected this turns false, which hides the lobby button, stops the counting of levels and
    // makes CheckComplete false.
    return Instance() && event && progress && !progress->WWWEventCollected() &&
           progress->WWWServerTimestamp == event->serverTimestamp && event->timeEnd > DateTimeCheat::UtcNow();
}

void WildWeekendManager::GainLevelComplete(int levelsToGain) {
    PlayerProperties* progress = properties();
    if (!IsAvailable() || !progress)
        return;
    // Neither a negative stored value nor a negative gain takes the result below 0: -1 with a gain
    // of 3 gives 3, and 2 with a gain of -5 gives 0. There is no upper limit, so progress can pass
    // the goal.
    progress->WWWEventProgress = std::max(std::max(progress->WWWEventProgress, 0) + levelsToGain, 0);
    progress->Save();
}

int WildWeekendManager::GetLevelsComplete() const {
    const PlayerProperties* progress = properties();
    return progress ? std::max(progress->WWWEventProgress, 0) : 0;
}

int WildWeekendManager::GetLevelsTotal() {
    // The -1 stands for a goal that InitWildWeekend has not saved yet; the award below follows the
    // same rule.
    return prefs().getInt(kGoalKey, -1);
}

Decimal WildWeekendManager::GetAwardAmount() {
    return Decimal(prefs().getInt(kAwardKey, -1));
}

DateTime WildWeekendManager::GetEndDate() const {
    const GameEventV2* event = WildWeekendEvent();
    return event ? event->timeEnd : DateTime();
}

bool WildWeekendManager::HasCollected() const {
    const PlayerProperties* progress = properties();
    return progress && progress->WWWEventCollected();
}

bool WildWeekendManager::ShowNewWeekendInLobby() const {
    // The seen mark goes back to 0 when InitWildWeekend meets a new timestamp, so each event is
    // announced until its popup has been opened once.
    return SceneDictator::GetSceneType() == SceneType::Lobby && IsAvailable() && prefs().getInt(kSeenKey) != 1;
}

bool WildWeekendManager::CheckComplete() {
    WildWeekendManager* manager = Instance();
    return IsAvailable() && manager && manager->GetLevelsComplete() >= GetLevelsTotal();
}

void WildWeekendManager::SetHasSeenFirstTime() {
    // Spares a commit each time the popup opens again.
    if (prefs().getInt(kSeenKey) == 1)
        return;
    prefs().setInt(kSeenKey, 1);
    commitPreferences();
}

void WildWeekendManager::SetSavedCollected(bool collected) {
    if (PlayerProperties* progress = properties()) {
        progress->SetWWWEventCollected(collected);
        progress->Save();
    }
}

void WildWeekendManager::RetrieveWeekendInfo() {
    const GameEventV2* event = WildWeekendEvent();
    PlayerProperties* progress = properties();
    if (!event || !progress)
        return;
    // Has to come before the timestamps are compared, as it may copy the old one over. With an old
    // stamp and an event stamp of 100 and 0 in the player's properties, the migration sets 100,
    // the two match and the progress is kept; compared earlier, they would differ and it would be
    // cleared.
    migrateOldProgress();
    InitWildWeekend(event->eventDataJson, event->serverTimestamp != progress->WWWServerTimestamp);
    // Sent last, so that listeners read the new goal and progress.
    OnWildWeekendEventUpdate->emit();
}

void WildWeekendManager::migrateOldProgress() {
    Preferences& saved = prefs();
    // None of the old keys holds anything of use, so there is nothing to move and no commit is
    // needed.
    if (saved.getInt(kOldProgressKey, 0) <= 0 && saved.getInt(kOldStampKey, -1) == -1 &&
        saved.getInt(kOldCollectedKey) != 1)
        return;
    const GameEventV2* event = WildWeekendEvent();
    PlayerProperties* progress = properties();
    // Old progress is carried over only if it was made in the current event; that of an earlier
    // one is dropped with its keys.
    if (event && progress && saved.getInt(kOldStampKey, -1) == event->serverTimestamp) {
        progress->WWWServerTimestamp = saved.getInt(kOldStampKey, -1);
        progress->WWWEventProgress = std::max(saved.getInt(kOldProgressKey, 0), 0);
        progress->SetWWWEventCollected(saved.getInt(kOldCollectedKey) == 1);
        progress->Save();
    }
    // Removed whether or not they were carried over, so the move happens once. The caller has
    // already made sure of an event and a player, so progress is not dropped merely because the
    // event's data is late.
    for (const char* key : {kOldStampKey, kOldProgressKey, kOldCollectedKey})
        saved.remove(key);
    commitPreferences();
}

// With clearProgress set there must be a current event, as its timestamp is read without a test;
// RetrieveWeekendInfo returns early when there is none.
void WildWeekendManager::InitWildWeekend(const std::string& json, bool clearProgress) {
    const Json data = parseJson(json.empty() ? "{}" : json).value_or(Json::object());
    if (clearProgress) {
        if (PlayerProperties* progress = properties()) {
            // Saved together with the zeroed progress, so the next retrieval finds equal
            // timestamps and leaves the levels gained since then alone.
            progress->WWWServerTimestamp = WildWeekendEvent()->serverTimestamp;
            progress->WWWEventProgress = 0;
            progress->SetWWWEventCollected(false);
            progress->Save();
        }
        // A new event has not been seen yet, so the lobby may announce it.
        prefs().setInt(kSeenKey, 0);
    }
    // Written at every retrieval, not only for a new event, so a goal changed on the server takes
    // effect while the progress stays. Data that does not parse gives the default goal and award.
    const Json& economy = member(data, "economy");
    prefs().setInt(kGoalKey, economyValue(economy, "levels", econ_default_levels));
    prefs().setInt(kAwardKey, economyValue(economy, "award", econ_default_award));
    commitPreferences();
    // Comes after the values are saved, because the popup reads the goal and award from the
    // preferences as it is enabled.
    if (ShowNewWeekendInLobby())
        if (WGWindowManager* windows = WGWindowManager::Instance())
            windows->ShowWidgetMonolith<WildWeekendPopup>();
}

std::string WildWeekendManager::Debug_GetEventInfo() {
    WildWeekendManager* manager = Instance();
    if (!manager)
        return "null instance";
    const GameEventV2* event = WildWeekendEvent();
    const PlayerProperties* progress = properties();
    // Shows the stored numbers as they are, without the lower limit of 0 that GetLevelsComplete
    // applies.
    const std::string latest =
        progress ? format("Timestamp: {0}\nLevelsCompleted: {1}\nHasCollected: {2}", progress->WWWServerTimestamp,
                          progress->WWWEventProgress, progress->WWWEventCollected())
                 : std::string("no player");
    const Preferences& saved = prefs();
    const std::string old =
        format("Timestamp: {0}\nLevelsCompleted: {1}\nHasCollected: {2}",
               saved.has(kOldStampKey) ? std::to_string(saved.getInt(kOldStampKey)) : "nonexistent",
               saved.has(kOldProgressKey) ? std::to_string(saved.getInt(kOldProgressKey)) : "nothing",
               saved.has(kOldCollectedKey) ? std::to_string(saved.getInt(kOldCollectedKey)) : "nada!");
    return format("Event Data:\n{0}\n\nLatest Event Progress:\n{1}\n\nOld Latest Event Progress:\n{2}",
                  event ? writeJson(event->serialize(), 2) : "no current event", latest, old);
}

std::pair<std::string, std::string> weekendEndTexts(DateTime endUtc, const std::string& language) {
    // The added second turns an end of 23:59:59 into the full hour after it, so the text can name
    // a round hour.
    const DateTime end = endUtc.addSeconds(1).toLocal();
    const int hour = end.hour();
    // An end on Sunday at 23:59:59 local time becomes Monday, hour 0. English texts name Monday
    // with that hour; for other languages the second is taken off again for the day alone, giving
    // Sunday with hour 0.
    const bool midnight = hour == 0 && language != "en";
    // The weekday's name is the player's language's.
    return {(midnight ? end.addSeconds(-1) : end).format("dddd"), clocktimes::atHour(hour, language)};
}

// Refresh switches off the very node this component sits on, so onEnable alone could not bring the
// button back when an event starts. These signals reach it while it is hidden; the first also
// renews the text after a change of language.
void WildWeekendButton::watch() {
    NotificationCenter::Observe(this, Localization::ON_LOCALIZE, [this](const Notification&) { Refresh(); });
    NotificationCenter::Observe(this, WordApp::ON_DEFERRED_READY, [this](const Notification&) { Refresh(); });
    WildWeekendManager::OnWildWeekendEventUpdate->connect(this, [this] { Refresh(); });
}

void WildWeekendButton::onEnable() {
    Refresh();
}

void WildWeekendButton::Refresh() {
    if (!button)
        return;
    const bool available = WildWeekendManager::IsAvailable();
    // Set before the tests below, so the button shows or hides correctly even when it has no label
    // to fill.
    button->node().setActive(available);
    WildWeekendManager* manager = WildWeekendManager::Instance();
    if (!available || !remainingText || !manager)
        return;
    remainingText->text =
        format("{0} ({1}/{2})", Localization::Localize("wild_word_n_weekend_upper", "WILD WORD\nWEEKEND"),
               manager->GetLevelsComplete(), WildWeekendManager::GetLevelsTotal());
}

void WildWeekendPopup::build() {
    const look::Popup popup = look::popup(node(), {.title = "wild_weekend_title_upper", .celebrate = true});
    Node& panel = *popup.panel;
    button_close = popup.closeButton;
    description = look::body(panel, look::sized(760, 200), look::literal({}), 44);
    description_collect = look::column(panel, "Complete", look::sized(760, 200), 8);
    look::heading(*description_collect, look::sized(720, 80), "congratulations_upper_ex", 60);
    description_collect_text = look::body(*description_collect, look::sized(720, 110), look::literal({}), 42);
    amount = look::coinAmount(panel, look::sized(400, 110), "0");
    progress_bar = look::progressBar(panel, look::sized(640, 64), look::Ground::Panel);
    progress = progress_bar->label;
    button_collect = look::mainButton(panel, {}, "collect", [this] { Collect(); });
    button_collect->node().name = "CollectWeekend";
    button_continue = look::mainButton(panel, {}, "continue_upper", [this] { Continue(); });
    button_continue->node().name = "ContinueWeekend";
    coinsAnimControl = look::coinFlight(node());
    // The award is marked as collected by now, so this signal makes the lobby button hide itself;
    // the window closes after it.
    coinsAnimControl->OnCompleteCallback = [this] {
        WildWeekendManager::OnWildWeekendEventUpdate->emit();
        WGWindow::CloseWindow(node());
    };
}

void WildWeekendPopup::onEnable() {
    WildWeekendManager* manager = WildWeekendManager::Instance();
    if (!manager)
        return;
    collecting = false;
    // Any opening counts as seen, whether it came from the lobby button or by itself, so the
    // announcement does not return for this event.
    manager->SetHasSeenFirstTime();
    const int done = manager->GetLevelsComplete(), goal = WildWeekendManager::GetLevelsTotal();
    const bool complete = done >= goal;
    button_collect->node().setActive(complete);
    // A finished event whose award is already taken still shows the button, but it cannot be
    // pressed.
    button_collect->setInteractable(complete && !manager->HasCollected());
    button_continue->node().setActive(!complete);
    button_close->node().setActive(!complete);
    amount->text = coinText(WildWeekendManager::GetAwardAmount());
    progress->text = format("{0}/{1}", done, goal);
    // The test keeps a goal of -1 or 0 out of the division. With 3 of 10 levels the bar stands at
    // 0.3; with 12 of 10 the label says 12/10 and the bar stops at full.
    progress_bar->setValue(goal > 0 ? std::clamp(static_cast<float>(done) / static_cast<float>(goal), 0.0f, 1.0f) : 0);
    description->node().setActive(!complete);
    description_collect->setActive(complete);
    if (complete) {
        // The heading says the first line; the rest goes below it.
        const std::string text = localized("wildweekendpopup_complete_desc", goal);
        const std::size_t firstBreak = text.find('\n');
        // A translation without a line break is shown whole.
        description_collect_text->text = firstBreak == std::string::npos ? text : text.substr(firstBreak + 1);
    } else {
        const auto [day, hour] = weekendEndTexts(manager->GetEndDate(), clocktimes::language());
        description->text = localized("wildweekendpopup_description", goal, day, hour);
    }
}

void WildWeekendPopup::Collect() {
    WildWeekendManager* manager = WildWeekendManager::Instance();
    // Completion is tested again because the event may have ended while the popup was open. It has
    // to be tested before the collected mark is set, since that mark makes CheckComplete false.
    if (collecting || !manager || !button_collect->interactable() || manager->HasCollected() ||
        !WildWeekendManager::CheckComplete())
        return;
    collecting = true;
    button_collect->setInteractable(false);
    // The award and the mark that it was collected are saved together, in this frame.
    manager->SetSavedCollected(true);
    payReward(WildWeekendManager::GetAwardAmount(), "Wild Weekend Complete", coinsAnimControl.get(), node());
}

void WildWeekendPopup::Continue() {
    WGWindow::CloseWindow(node());
    if (GameBehavior* behavior = App::getBehavior())
        behavior->WildWeekedOnContinue();
}

bool offerWildWeekend() {
    WildWeekendManager* manager = WildWeekendManager::Instance();
    WGWindowManager* windows = WGWindowManager::Instance();
    // A new weekend is offered only in the lobby and until seen; a reached goal is offered in any
    // scene, again and again until it is collected or the event ends.
    return manager && windows && (manager->ShowNewWeekendInLobby() || WildWeekendManager::CheckComplete()) &&
           windows->ShowWidgetMonolith<WildWeekendPopup>() != nullptr;
}

void installWildWeekendButton() {
    contribute(mount::kLobbyButtons, 30, [](Node& buttons) {
        look::Button& button =
            look::roundButton(buttons, look::sized(128, 128), look::icon::kTrophy, {},
                              look::literal(Localization::Localize("wild_word_n_weekend_upper", "WILD WORD\nWEEKEND")));
        button.node().name = "WildWeekend";
        auto& way = button.node().add<WildWeekendButton>();
        way.button = button;
        button.clicked.connect(&way, [] {
            if (WGWindowManager* windows = WGWindowManager::Instance())
                windows->ShowWidgetMonolith<WildWeekendPopup>();
        });
        // The label is taken from the round button's first child. If there is none, Refresh still
        // shows and hides the button but writes no text.
        way.remainingText = button.node().child(0).get<Label>();
        if (way.remainingText)
            way.remainingText->fontSize = 26;
        // Follows once both fields are set, as Refresh does nothing without its button. The call
        // after it settles whether the new button shows at all, without waiting for a signal.
        way.watch();
        way.Refresh();
    });
}
