/*
 * Passes each step of a level on to the app's ports, the current behaviour and the player, and
 * keeps no state of its own. Both forms of track end in the analytics port. The answer reminder is
 * planned by started, planned again by answerChanged and cancelled by completed.
 */
#include "shell/frame/LevelRoad.h"

#include "core/app/App.h"
#include "core/economy/CurrencyController.h"
#include "core/player/Player.h"
#include "core/ports/AdsPort.h"
#include "core/ports/AnalyticsPort.h"
#include "core/ports/GameBehavior.h"
#include "core/ports/LevelEventsPort.h"
#include "core/ports/NotificationsPort.h"

#include <nlohmann/json.hpp>

namespace LevelRoad {

void started(const engine::Json& properties, const std::optional<std::string>& answerToRemind) {
    track("Level Start", properties);
    Port<NotificationsPort>::get().scheduleEngagement();
    Port<NotificationsPort>::get().scheduleLevelAnswer(answerToRemind);
}

void completed(const engine::Json& properties) {
    Port<LevelEventsPort>::get().onLevelComplete();
    track("Level Complete", properties);
    Port<NotificationsPort>::get().cancelLevelAnswer();
}

void advance(int next) {
    // The level is set before the player's state is saved. A missing behaviour or player skips
    // only its own step, and the level is still reported.
    if (GameBehavior* behavior = App::getBehavior())
        behavior->SetPlayerLevel(next);
    if (Player* player = App::Player())
        player->SaveState();
    // With a step of 10, levels 1 to 9 are reported, then 10, 20 and 30, but not 11; level 20 goes
    // out as "level_20".
    if (next < kReportedLevelStep || next % kReportedLevelStep == 0)
        track("level_" + std::to_string(next), engine::Json::object());
}

void answerChanged(const std::optional<std::string>& answerToRemind) {
    Port<NotificationsPort>::get().scheduleLevelAnswer(answerToRemind);
}

void pay(engine::Decimal amount, const std::string& source) {
    CurrencyController::CreditBalance(amount, source);
}

void leftCleared() {
    Port<AdsPort>::get().onLevelCleared();
}

void track(const std::string& event, const engine::Json& properties) {
    Port<AnalyticsPort>::get().track(event, properties);
}

void track(const std::string& event) {
    track(event, engine::Json::object());
}

} // namespace LevelRoad
