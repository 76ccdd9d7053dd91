#pragma once

#include <string>
#include <vector>

/// The features of the shell that open with the player's level.
struct FeatureLockerConfig {
    enum class FeatureNames { NONE = 0, DAILY_CHALLENGES = 1 };

    struct LockedFeature {
        FeatureNames featureNameEnum = FeatureNames::NONE;
        int unlockLevel = 0;
        /// Platforms, as the device names them, on which it never opens.
        std::vector<std::string> lockedPlatformList;
    };

    std::vector<LockedFeature> featureList;

    /// Blanks count as underscores. An unknown name logs an error and gives NONE.
    static FeatureNames TranslateStringToFeatureName(std::string name);
};

/// A build's links, sharing texts and feature locks.
struct GameConfig {
    std::string vip_email = "VIP Support Email";
    std::string termsOfServiceURL, privacyPolicyUrl;
    std::string facebookRecommenderUrl = "Redirect Url for Recommend (facebook)";
    std::string recommenderUrl = "Redirect Url for Recommend";
    std::string facebookViralText = "facebookViralText";
    std::string twitterViralText = "twitterViralText";
    std::string pinterestViralText = "pinterestViralText";
    std::string smsViralText = "smsViralText";
    std::string emailSubjectViralText = "emailSubjectViralText";
    std::string emailBodyViralText = "emailBodyViralText";
    std::string facebookViralImage = "/facebook/achievements/1?img=true&p=fb";
    std::string twitterViralImage = "/facebook/achievements/1?img=true&p=tw";
    std::string pinterestViralImage = "/facebook/achievements/1?img=true&p=pi";
    std::string tapForCreditsAmount = "1";
    std::string limitOfTapCreditsAmount = "500";
    int tapPaddingSide = 0;
    int tapPaddingButton = 0;
    bool socialEnabled = false;
    FeatureLockerConfig featureLockerConfig;
};
