/*
 * Keeps the kit's color theme and its step-by-step achievements. The theme is one shared optional
 * value that callers read through a pointer. Achievements are built from a JSON list, with a
 * record in secure preferences taking precedence over the list's entry. Each counted step writes
 * the goal back before its reward callback runs.
 */
#include "games/letterwheel/kit/KitRecords.h"

#include "engine/base/Log.h"
#include "engine/storage/Preferences.h"

#include <nlohmann/json.hpp>

using namespace engine;
using Tindrel::Achievement;

namespace {

constexpr const char* kAchievementKey = "achievement_";

Static<std::optional<QRDColorTheme>> currentTheme;

// Missing or mistyped numbers become 0 and flags false. The reward's three fields sit flat beside
// the goal's own, under the same keys that save writes, so a key has to change in both places.
Achievement readAchievement(const Json& json) {
    const auto text = [&](const char* key) { return toText(member(json, key)); };
    const auto number = [&](const char* key) { return asInt(member(json, key)).value_or(0); };
    const auto flag = [&](const char* key) { return asBool(member(json, key)).value_or(false); };
    return {text("id"),
            text("description"),
            text("icon"),
            text("type"),
            flag("isUnlocked"),
            number("totalStep"),
            number("currentStep"),
            {text("reward_type"), number("reward_number"), flag("isRewardReceived")}};
}

void save(const Achievement& goal) {
    const Json json{{"id", goal.id},
                    {"description", goal.description},
                    {"icon", goal.icon},
                    {"isUnlocked", goal.isUnlocked},
                    {"type", goal.type},
                    {"currentStep", goal.currentStep},
                    {"totalStep", goal.totalStep},
                    {"reward_type", goal.reward.type},
                    {"reward_number", goal.reward.number},
                    {"isRewardReceived", goal.reward.received}};
    securePrefs().setString(kAchievementKey + goal.id, writeJson(json));
}

} // namespace

// The pointer leads into the shared value, so it must not be kept past FlushStatics.
const QRDColorTheme* QRDColorTheme::currentColorTheme() {
    if (currentTheme->has_value())
        return &currentTheme->value();
    logError("couldn't load default color theme");
    return nullptr;
}

void QRDColorTheme::SetTheme(QRDColorTheme theme) {
    currentTheme = std::move(theme);
}

void QRDColorTheme::FlushStatics() {
    currentTheme->reset();
}

void Achievements::Load(const Json& list) {
    achievements.clear();
    for (const Json& entry : list) {
        const std::string saved = securePrefs().getString(kAchievementKey + toText(member(entry, "id")));
        // The saved record is taken whole, not merged: a new description or step total in the list
        // does not reach a goal that already has one. The list's entry is used when the saved text
        // does not parse.
        achievements.push_back(readAchievement(parseJson(saved).value_or(entry)));
    }
}

void Achievements::AddSteps(const std::string& id, int steps) {
    const auto goal = std::ranges::find(achievements, id, &Achievement::id);
    if (goal == achievements.end() || goal->isUnlocked)
        return;
    // Steps past the total are cut off, which lets the equality below detect completion: 3 of 5
    // plus 4 becomes 5, not 7, and unlocks the goal.
    goal->currentStep = std::min(goal->currentStep + steps, goal->totalStep);
    goal->isUnlocked = goal->currentStep == goal->totalStep;
    // Saved before the callback, so the unlocked state is already stored when the reward is
    // handled. An unlocked goal returns early above, so later steps do not call onReward again for
    // it.
    save(*goal);
    if (goal->isUnlocked && onReward)
        onReward(*goal);
}
