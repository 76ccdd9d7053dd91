#pragma once

#include "engine/values/Decimal.h"
#include "engine/values/Json.h"

#include <optional>
#include <string>

/// The road of one level, shared by every game: what is told to whom as a level starts, is solved, moves the player on
/// and is left behind. It is the one caller of the level events, the analytics and the notifications, so that every
/// game reports alike; a game only gives the properties of its own events.
namespace LevelRoad {

/// Every level below this one is reported as reached, and from there on its multiples.
inline constexpr int kReportedLevelStep = 10;

/// Tracks "Level Start", plans the reminders to come back, and the one that gives away the answer named, if any.
void started(const engine::Json& properties, const std::optional<std::string>& answerToRemind = std::nullopt);
/// Tells the timed events, tracks "Level Complete" and drops the reminder of this level's answer.
void completed(const engine::Json& properties);
/// Makes `next` the player's level and saves it, and reports the levels reached.
void advance(int next);
/// The first answer still to find changed: the reminder that gives it away is planned again.
void answerChanged(const std::optional<std::string>& answerToRemind);
/// The player goes on from a solved level: a moment for an interstitial.
void leftCleared();
/// Credits a reward, such as a chapter's, and tells every coin counter on screen, which the player's own credit does
/// not. Call it in the frame that the level advances, so that leaving early loses nothing.
void pay(engine::Decimal amount, const std::string& source);
/// For a game's other events; one without properties is tracked with an empty object.
void track(const std::string& event, const engine::Json& properties);
void track(const std::string& event);

} // namespace LevelRoad
