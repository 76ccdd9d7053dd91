#pragma once

#include "engine/scene/Component.h"

/// The ad units of the dialog kit.
struct Admob {
    std::string androidInterstitial, iosInterstitial, androidBanner, iosBanner, androidRewarded, iosRewarded;
};

/// The settings of the dialog kit. Periods are in seconds.
struct WordGameConfig {
    Admob admob;
    int adPeriod = 0, rewardedVideoPeriod = 0, rewardedVideoAmount = 0;
    std::string androidPackageID, iosAppID, facebookPageID;
};

/// Holds the dialog kit's settings in a scene.
class ConfigController : public engine::Component {
public:
    WordGameConfig config;

    /// Empty settings while the scene has no controller.
    static const WordGameConfig& Config();
};
