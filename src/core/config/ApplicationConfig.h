/*
 * Holds the records that describe a build: one for the application as a whole and, inside it, an
 * optional one for each platform, built on a common product record. AppConfigs::Load fills them
 * member by member over the defaults given here, so a default is what the game sees when the
 * documents do not name a field. The methods at the end read the Android record or the
 * application's own fields and change nothing.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

/// What a build is called on one platform, and its keys for that platform's services.
struct ProductConfig {
    std::string appName, packageName, gameCode;
    std::string chartboostAppId, chartboostAppSignature;
    std::string freeOrHd = "free|hd";
    // A list from the documents replaces this one whole, so it must name every icon that is
    // wanted.
    std::vector<std::string> icons = {"icons/196.png", "icons/144.png", "icons/96.png",
                                      "icons/72.png",  "icons/48.png",  "icons/36.png"};
    std::vector<std::string> splashScreens = {"splash/splash.png"};
    std::vector<std::string> allowedOrientations = {"LandscapeRight", "LandscapeLeft"};
    // Several defaults here and below are descriptive text and not empty, so a test for an empty
    // string does not show whether a value was configured.
    std::string marketUrl = "Marke URL of this app";
    std::string applovinSdkKey;
    std::string helpshiftApiKey, helpshiftAppId;
    std::string helpshiftDomainName = "Domain Name for Helpshift";
    std::string adjustAppToken, singularAppToken, bugsnagApiKey, soomlaApiKey;
};

// The platform record that lookups by name read. Its defaults apply only when the documents have
// an object for Android; otherwise there is no record at all.
struct AndroidConfig : ProductConfig {
    std::string GCM_SENDER_ID;
    std::string gameCircleApiKey;
    std::string loadingDialogTitle = "TODO-SET-THIS";
    std::string loadingDialogMessage;
    std::string loadingDialogCurrency = "coins";
    std::string supportUrl;
    std::string supportText = "Support text stuff";
    std::string amazonApplicationKey = "Amazon Application Key (Only used for kindle)";
    std::string androidPlatform = "google|kindle";
    std::string leaderboardId;
    std::string googlePlayKey = "Google purchases key";
    std::string cloudzillaKey = "Cloudzilla purchases key";
    std::string displayName;
    std::vector<std::string> pushNotificationsIcons = {"icons/notification24.png", "icons/notification32.png"};
};

struct IosConfig : ProductConfig {
    std::string KEYCHAIN_ACCESS_GROUP;
    std::string adjustUniversalLinkUrl = "TODO-SET-THIS";
};

struct MacConfig : ProductConfig {
    std::string appleId = "iTunes Connect Apple ID";
};

struct WebGLConfig : ProductConfig {
    std::string bundleVersion = "1.0";
    std::string supportUrl;
};

struct WindowsConfig : ProductConfig {
    std::string supportUrl = "Support url for help";
};

struct FacebookConfig : ProductConfig {};

/// The names, paths, servers and keys of a build.
struct ApplicationConfig {
    // The documents store these by number, from None as 0 to DailyTreasure as 3, so reordering
    // them changes the meaning of existing documents. AppConfigs.cpp checks the range before the
    // cast.
    enum class BonusCollectType { None, Login, BonusWheel, DailyTreasure };

    std::string gameName, gamePathName, internalAcronym;
    BonusCollectType bonusCollectType = BonusCollectType::None;
    std::string facebook_app_id, facebook_display_name, facebook_page_id;
    std::string amplitudeApiKey;
    std::string companyName;
    std::string gmsAppId, googleAnalyticsTrackingId, deeplinkScheme, domainName, vip_email;
    std::string HeyzapPublisherId;
    // Empty until the documents give an object for the platform, so test it before reading.
    std::optional<AndroidConfig> Free_Android;
    std::optional<IosConfig> Free_Ios;
    std::optional<WebGLConfig> Free_Webgl;
    // One key for the application, apart from applovinSdkKey in each product record.
    std::string APPLOVIN_SDK_KEY = "SDK Key for AppLovin";
    std::string propertiesFile = "(PROG) Ant Properties File";
    std::string antProjectName = "(PROG) Ant Project Name";
    std::string gameObjectName = "(PROG) Game Obj Name";
    std::string StagingServerURL = "Staging Server URL";
    std::string ProductionServerURL = "Production Server URL";
    std::string ResourcesDataPath = "Resources Data path for this game";
    std::vector<std::string> EnabledScenes = {"override_me"};
    std::vector<std::string> ResourcesToDisable = {"override_me"};
    bool isUmbrella = false;
    bool deprecated = false;
    int priority = 1;
    std::string googleSheetForMachines, staging_path;
    std::string BuildTime, GitBranch;
    std::string GDPR_TOS_URL, GDPR_Privacy_URL;

    /// A text field of the Android record by its name; none when there is no such field or no such record.
    std::optional<std::string> GetPropertyForPlatform(const std::string& name) const;
    /// The same, except that "applovinSdkKey" is this record's.
    std::optional<std::string> Key(const std::string& name) const;
    std::optional<std::string> GetSupportEmail(float amountPurchased) const;
    // Returns the same address as GetServerProductionURL; StagingServerURL is not consulted.
    std::string GetServerURL() const { return ProductionServerURL; }
    std::string GetServerProductionURL() const { return ProductionServerURL; }
    std::string GetAdminURL(bool staging) const;
    // Points into this record and owns nothing: the pointer is good until Free_Android is reset or
    // replaced, or this object ends.
    const AndroidConfig* ChooseConfig() const { return Free_Android ? &*Free_Android : nullptr; }
    // Gives empty text when there is no Android record, where Key with the same field name gives
    // no value. Through this method a missing record and an empty key look alike.
    std::string GetBugsnagApiKey() const { return Free_Android ? Free_Android->bugsnagApiKey : ""; }
    std::string GetSoomlaAppKey() const { return Free_Android ? Free_Android->soomlaApiKey : ""; }
    // Fixed in the code, as is Environment: nothing in the documents changes either, so the two
    // must be changed together.
    static bool IsProduction() { return true; }
    static std::string Environment() { return "PRODUCTION"; }
};

struct ProjectConstants {
    static constexpr const char* GameEngine = "1.1";
    static constexpr const char* RootBranch = "master";
};
