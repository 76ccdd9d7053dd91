/*
 * Decides whether a feature is open from a list copied out of the game's configuration on first
 * use. A feature that is not listed, or is locked on this platform, stays closed at any level.
 */
#include "shell/progress/FeatureLocker.h"

#include "core/app/App.h"
#include "core/config/AppConfigs.h"
#include "core/ports/GameBehavior.h"
#include "services/ports/PlatformPorts.h"

#include <algorithm>

namespace {

/// Read once, the first time it is needed.
engine::Static<std::optional<FeatureLockerConfig>> cachedConfig;

} // namespace

const std::vector<FeatureLocker::LockedFeature>& FeatureLocker::FeatureList() {
    // Without a configuration an empty list is cached and kept, which closes every feature, so the
    // first question must come after the configuration is there.
    if (!*cachedConfig) {
        const AppConfigs* configs = App::Configuration();
        cachedConfig = configs ? configs->gameConfig.featureLockerConfig : FeatureLockerConfig{};
    }
    return (*cachedConfig)->featureList;
}

std::optional<FeatureLocker::LockedFeature> FeatureLocker::GetFeatureFromName(FeatureNames featureName) {
    const std::vector<LockedFeature>& list = FeatureList();
    // If a feature is listed twice, the first entry counts.
    const auto found = std::ranges::find(list, featureName, &LockedFeature::featureNameEnum);
    return found == list.end() ? std::nullopt : std::optional(*found);
}

std::string FeatureLocker::CurrentPlatform() {
    switch (Port<NativePort>::get().platform()) {
    case NativePort::Platform::Android: return "android";
    case NativePort::Platform::Ios: return "ios";
    case NativePort::Platform::Other: break;
    }
    return "desktop";
}

bool FeatureLocker::IsFeatureUnlocked(FeatureNames featureName) {
    const std::optional<LockedFeature> entry = GetFeatureFromName(featureName);
    // The missing entry is tested first because the platform list is read through it.
    if (!entry || std::ranges::find(entry->lockedPlatformList, CurrentPlatform()) != entry->lockedPlatformList.end())
        return false;
    // The unlock level itself is enough: with level 10, a player at 9 is refused and one at 10 is
    // let in.
    return App::getBehavior()->PlayerLevel() >= entry->unlockLevel;
}
