/*
 * Matches a configured name exactly, capitals included, once its blanks are underscores: "DAILY
 * CHALLENGES" is found, "Daily Challenges" is not.
 */
#include "core/config/GameConfig.h"

#include "engine/base/Log.h"

#include <algorithm>

FeatureLockerConfig::FeatureNames FeatureLockerConfig::TranslateStringToFeatureName(std::string name) {
    std::ranges::replace(name, ' ', '_');
    if (name == "NONE")
        return FeatureNames::NONE;
    if (name == "DAILY_CHALLENGES")
        return FeatureNames::DAILY_CHALLENGES;
    engine::logError("Failed to convert " + name);
    return FeatureNames::NONE;
}
