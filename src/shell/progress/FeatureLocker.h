#pragma once

#include "core/config/GameConfig.h"

#include <optional>

/// Whether a feature of the shell is open to the player: the game's list names it, the platform is not one where it
/// stays locked, and the player has reached its level.
class FeatureLocker {
public:
    using FeatureNames = FeatureLockerConfig::FeatureNames;
    using LockedFeature = FeatureLockerConfig::LockedFeature;

    static bool IsFeatureUnlocked(FeatureNames featureName);
    static std::optional<LockedFeature> GetFeatureFromName(FeatureNames featureName);
    static const std::vector<LockedFeature>& FeatureList();
    /// "android", "ios" or "desktop", as the lists name platforms.
    static std::string CurrentPlatform();
};
