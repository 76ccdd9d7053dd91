/*
 * Fills the configuration records from two JSON documents, the generic one and the game's own.
 * Load parses both, lays the game's over the generic one and hands the sections of the result to
 * their readers, which pass the members on to the read overloads, chosen by the type of the field.
 * A missing member is not an error, since the records start out with defaults. Members are found
 * by the text of their names, so renaming a field in a record does not change the name that the
 * documents must use.
 */
#include "core/config/AppConfigs.h"

#include "engine/base/Log.h"
#include "engine/storage/Resources.h"

#include <nlohmann/json.hpp>

using engine::Json;

// Pairs the address of each field with two key names, a short one and a full one. The addresses
// point into this very object, so the list must not be used after the tier has been moved, copied
// elsewhere or destroyed.
std::vector<EncodeToSource> DailyChallengeTier::EncodedFields() {
    return {{&stage, "stage", "stage"},
            {&letters, "l", "letters"},
            {&wordLength, "min", "wordLength"},
            {&reqWords, "req", "reqWords"},
            {&reward, "rew", "reward"},
            {&guessesAllowed, "g", "guessesAllowed"},
            {&givenLetters, "gl", "givenLetters"},
            {&availableLetters, "al", "availableLetters"}};
}

namespace {

// A member that is missing, or of another type, leaves the field as it was.
void read(const Json& object, const char* name, std::string& field) {
    if (auto value = engine::asString(engine::member(object, name)))
        field = std::move(*value);
}
void read(const Json& object, const char* name, int& field) {
    if (auto value = engine::asInt(engine::member(object, name)))
        field = *value;
}
void read(const Json& object, const char* name, bool& field) {
    if (auto value = engine::asBool(engine::member(object, name)))
        field = *value;
}
// Replaces the whole list and does not append: a document that gives one icon leaves one, not the
// default six and one more.
void read(const Json& object, const char* name, std::vector<std::string>& field) {
    if (auto value = engine::asStrings(engine::member(object, name)))
        field = std::move(*value);
}
// Unlike the overload for lists, this one adds to what is there. A key that the document names is
// overwritten, other keys stay, and an entry that is not text is skipped without dropping the
// rest.
void read(const Json& object, const char* name, std::map<std::string, std::string>& field) {
    for (const auto& [key, value] : engine::member(object, name).items())
        if (auto text = engine::asString(value))
            field[key] = std::move(*text);
}

// Reads the part that the platform records share. It takes the base record, so the Android, iOS
// and web readers call it with their own records and with the same JSON object: shared and
// platform members lie side by side in the document, not nested.
void readProduct(const Json& json, ProductConfig& record) {
    read(json, "appName", record.appName);
    read(json, "packageName", record.packageName);
    read(json, "gameCode", record.gameCode);
    read(json, "chartboostAppId", record.chartboostAppId);
    read(json, "chartboostAppSignature", record.chartboostAppSignature);
    read(json, "freeOrHd", record.freeOrHd);
    read(json, "icons", record.icons);
    read(json, "splashScreens", record.splashScreens);
    read(json, "allowedOrientations", record.allowedOrientations);
    read(json, "marketUrl", record.marketUrl);
    read(json, "applovinSdkKey", record.applovinSdkKey);
    read(json, "helpshiftApiKey", record.helpshiftApiKey);
    read(json, "helpshiftAppId", record.helpshiftAppId);
    read(json, "helpshiftDomainName", record.helpshiftDomainName);
    read(json, "adjustAppToken", record.adjustAppToken);
    read(json, "singularAppToken", record.singularAppToken);
    read(json, "bugsnagApiKey", record.bugsnagApiKey);
    read(json, "soomlaApiKey", record.soomlaApiKey);
}

// A text field added to the Android record needs a line here to be loaded and an entry in
// androidFields in ApplicationConfig.cpp to be found by name. The two lists are kept by hand, and
// nothing checks one against the other.
void readAndroid(const Json& json, AndroidConfig& record) {
    readProduct(json, record);
    read(json, "GCM_SENDER_ID", record.GCM_SENDER_ID);
    read(json, "gameCircleApiKey", record.gameCircleApiKey);
    read(json, "loadingDialogTitle", record.loadingDialogTitle);
    read(json, "loadingDialogMessage", record.loadingDialogMessage);
    read(json, "loadingDialogCurrency", record.loadingDialogCurrency);
    read(json, "supportUrl", record.supportUrl);
    read(json, "supportText", record.supportText);
    read(json, "amazonApplicationKey", record.amazonApplicationKey);
    read(json, "androidPlatform", record.androidPlatform);
    read(json, "leaderboardId", record.leaderboardId);
    read(json, "googlePlayKey", record.googlePlayKey);
    read(json, "cloudzillaKey", record.cloudzillaKey);
    read(json, "displayName", record.displayName);
    read(json, "pushNotificationsIcons", record.pushNotificationsIcons);
}

/// A platform record exists only where the document has an object for it.
template <class Record, class Reader>
void readPlatform(const Json& json, const char* name, std::optional<Record>& field, Reader reader) {
    // The reader is a parameter because each platform has members of its own; the test for an
    // object and the making of the record are the same for all.
    const Json& object = engine::member(json, name);
    // Leaves the optional alone, so a platform that the documents do not name stays without a
    // record, and callers can tell this from a record full of defaults.
    if (!object.is_object())
        return;
    // A new record starts from its defaults. One that is there already is kept, so a second load
    // writes over it member by member.
    if (!field)
        field.emplace();
    reader(object, *field);
}

void readApplication(const Json& json, ApplicationConfig& record) {
    read(json, "gameName", record.gameName);
    read(json, "gamePathName", record.gamePathName);
    read(json, "internalAcronym", record.internalAcronym);
    // The number is cast to the enumeration, so it is checked against the range first: 2 gives
    // BonusWheel, while 4 or -1 leaves the field as it was. The upper bound is the last
    // enumerator, DailyTreasure, and has to grow when one is added after it.
    if (auto type = engine::asInt(engine::member(json, "bonusCollectType")); type && *type >= 0 && *type <= 3)
        record.bonusCollectType = static_cast<ApplicationConfig::BonusCollectType>(*type);
    read(json, "facebook_app_id", record.facebook_app_id);
    read(json, "facebook_display_name", record.facebook_display_name);
    read(json, "facebook_page_id", record.facebook_page_id);
    read(json, "amplitudeApiKey", record.amplitudeApiKey);
    read(json, "companyName", record.companyName);
    read(json, "gmsAppId", record.gmsAppId);
    read(json, "googleAnalyticsTrackingId", record.googleAnalyticsTrackingId);
    read(json, "deeplinkScheme", record.deeplinkScheme);
    read(json, "domainName", record.domainName);
    read(json, "vip_email", record.vip_email);
    read(json, "HeyzapPublisherId", record.HeyzapPublisherId);
    readPlatform(json, "Free_Android", record.Free_Android, readAndroid);
    // The iOS and web records have just two members each beyond the shared ones, so their readers
    // are written in place.
    readPlatform(json, "Free_Ios", record.Free_Ios, [](const Json& object, IosConfig& ios) {
        readProduct(object, ios);
        read(object, "KEYCHAIN_ACCESS_GROUP", ios.KEYCHAIN_ACCESS_GROUP);
        read(object, "adjustUniversalLinkUrl", ios.adjustUniversalLinkUrl);
    });
    readPlatform(json, "Free_Webgl", record.Free_Webgl, [](const Json& object, WebGLConfig& web) {
        readProduct(object, web);
        read(object, "bundleVersion", web.bundleVersion);
        read(object, "supportUrl", web.supportUrl);
    });
    // Not the same as applovinSdkKey in the platform records, which readProduct fills.
    // ApplicationConfig::Key answers the name "applovinSdkKey" from this field.
    read(json, "APPLOVIN_SDK_KEY", record.APPLOVIN_SDK_KEY);
    read(json, "propertiesFile", record.propertiesFile);
    read(json, "antProjectName", record.antProjectName);
    read(json, "gameObjectName", record.gameObjectName);
    read(json, "StagingServerURL", record.StagingServerURL);
    read(json, "ProductionServerURL", record.ProductionServerURL);
    read(json, "ResourcesDataPath", record.ResourcesDataPath);
    read(json, "EnabledScenes", record.EnabledScenes);
    read(json, "ResourcesToDisable", record.ResourcesToDisable);
    read(json, "isUmbrella", record.isUmbrella);
    read(json, "deprecated", record.deprecated);
    read(json, "priority", record.priority);
    read(json, "googleSheetForMachines", record.googleSheetForMachines);
    read(json, "staging_path", record.staging_path);
    read(json, "BuildTime", record.BuildTime);
    read(json, "GitBranch", record.GitBranch);
    read(json, "GDPR_TOS_URL", record.GDPR_TOS_URL);
    read(json, "GDPR_Privacy_URL", record.GDPR_Privacy_URL);
}

void readFeatures(const Json& json, FeatureLockerConfig& record) {
    const Json& list = engine::member(json, "featureList");
    // Comes before the list is cleared, so a missing or malformed list keeps the features that are
    // there, while an empty array removes them.
    if (!list.is_array())
        return;
    // The features are replaced as a whole. Without this a second load would add each of them
    // again.
    record.featureList.clear();
    for (const Json& entry : list) {
        FeatureLockerConfig::LockedFeature feature;
        // An entry without a name is still added, with the default of featureNameEnum. The name is
        // translated once, here, so later code can compare enumerators and not text.
        if (auto name = engine::asString(engine::member(entry, "featureName")))
            feature.featureNameEnum = FeatureLockerConfig::TranslateStringToFeatureName(*name);
        read(entry, "unlockLevel", feature.unlockLevel);
        read(entry, "lockedPlatformList", feature.lockedPlatformList);
        record.featureList.push_back(std::move(feature));
    }
}

void readGame(const Json& json, GameConfig& record) {
    // Belongs to the game section. The application section has a member of the same name, read
    // into a field of its own, and neither stands in for the other.
    read(json, "vip_email", record.vip_email);
    read(json, "termsOfServiceURL", record.termsOfServiceURL);
    read(json, "privacyPolicyUrl", record.privacyPolicyUrl);
    read(json, "facebookRecommenderUrl", record.facebookRecommenderUrl);
    read(json, "recommenderUrl", record.recommenderUrl);
    read(json, "facebookViralText", record.facebookViralText);
    read(json, "twitterViralText", record.twitterViralText);
    read(json, "pinterestViralText", record.pinterestViralText);
    read(json, "smsViralText", record.smsViralText);
    read(json, "emailSubjectViralText", record.emailSubjectViralText);
    read(json, "emailBodyViralText", record.emailBodyViralText);
    read(json, "facebookViralImage", record.facebookViralImage);
    read(json, "twitterViralImage", record.twitterViralImage);
    read(json, "pinterestViralImage", record.pinterestViralImage);
    read(json, "tapForCreditsAmount", record.tapForCreditsAmount);
    read(json, "limitOfTapCreditsAmount", record.limitOfTapCreditsAmount);
    read(json, "tapPaddingSide", record.tapPaddingSide);
    read(json, "tapPaddingButton", record.tapPaddingButton);
    read(json, "socialEnabled", record.socialEnabled);
    // The features lie one level deeper, in an object of their own inside the game section. When
    // it is absent, readFeatures finds no array and changes nothing.
    readFeatures(engine::member(json, "featureLockerConfig"), record.featureLockerConfig);
}

// Reads one daily challenge tier. Its members go by the names in EncodedFields and not through the
// read overloads, so a new tier field is added there.
void readTier(const Json& json, const char* name, std::optional<DailyChallengeTier>& field) {
    const Json& object = engine::member(json, name);
    if (!object.is_object())
        return;
    // Unlike readPlatform, this makes a new tier even when there is one, so no value of the former
    // tier survives: a document that gives only the reward gets the defaults for everything else.
    field.emplace().Decode(object, EncodableModel::TemplateModel::Server);
}

void readEcon(const Json& json, EconConfig& record) {
    read(json, "NumberFormat", record.NumberFormat);
    // Pairs each key with a pointer to an int member, so that one loop reads them all and a new
    // number takes one line. The element type is written out because a bare braced list gives the
    // loop no type to deduce. Fields of other types cannot go in here and are read outside the
    // loop.
    for (const auto& [name, field] : std::initializer_list<std::pair<const char*, int EconConfig::*>>{
             {"DefaultPlayerCoins", &EconConfig::DefaultPlayerCoins},
             {"DCGuessAgainPrice", &EconConfig::DCGuessAgainPrice},
             {"HintCost", &EconConfig::HintCost},
             {"HintPickerCost", &EconConfig::HintPickerCost},
             {"MegaHintCost", &EconConfig::MegaHintCost},
             {"EmailPromptUnlockLevel", &EconConfig::EmailPromptUnlockLevel},
             {"EmailPromptFrequency", &EconConfig::EmailPromptFrequency},
             {"ReviewPromptUnlockLevel", &EconConfig::ReviewPromptUnlockLevel},
             {"GameOfTheWeekUnlockLevel", &EconConfig::GameOfTheWeekUnlockLevel},
             {"HintTutorialLevel", &EconConfig::HintTutorialLevel},
             {"PickerHintTutorialLevel", &EconConfig::PickerHintTutorialLevel},
             {"MegaHintTutorialLevel", &EconConfig::MegaHintTutorialLevel},
             {"ExtraReqIncrement", &EconConfig::ExtraReqIncrement},
             {"MaxExtraReqLevelsPerChapter", &EconConfig::MaxExtraReqLevelsPerChapter},
             {"ExtraRequiredQuantityPerLevel", &EconConfig::ExtraRequiredQuantityPerLevel},
             {"InitalExtraWordsReq", &EconConfig::InitalExtraWordsReq},
             {"ExtraWordsReqInc", &EconConfig::ExtraWordsReqInc},
             {"MaxExtraWordsReq", &EconConfig::MaxExtraWordsReq},
             {"HintsPerChapterNonBuyer", &EconConfig::HintsPerChapterNonBuyer},
             {"HintsPerChapterOneTimeBuyer", &EconConfig::HintsPerChapterOneTimeBuyer},
             {"HintsPerChapterRepeatBuyer", &EconConfig::HintsPerChapterRepeatBuyer},
             {"TimerHours", &EconConfig::TimerHours},
             {"Day1Reward", &EconConfig::Day1Reward},
             {"Day2Reward", &EconConfig::Day2Reward},
             {"Day3Reward", &EconConfig::Day3Reward},
             {"Day4Reward", &EconConfig::Day4Reward},
             {"Day5Reward", &EconConfig::Day5Reward},
             {"WordCoinBonus", &EconConfig::WordCoinBonus},
             {"ChapterCompleteBonus", &EconConfig::ChapterCompleteBonus},
             {"RateBonus", &EconConfig::RateBonus},
             {"FacebookConnectBonus", &EconConfig::FacebookConnectBonus},
             {"VideoAdRewardCoins", &EconConfig::VideoAdRewardCoins},
             {"EmailWelcome", &EconConfig::EmailWelcome},
             {"EmailThankYou", &EconConfig::EmailThankYou},
             {"RPNMonthly", &EconConfig::RPNMonthly},
             {"RPNHoliday", &EconConfig::RPNHoliday},
             {"IncentivizedEmailPrompt", &EconConfig::IncentivizedEmailPrompt},
             {"RewardCoins", &EconConfig::RewardCoins},
             {"VideoAdPlayerLevel", &EconConfig::VideoAdPlayerLevel},
             {"AdsControlPopup", &EconConfig::AdsControlPopup},
             {"WGWaterfallIntervalDays", &EconConfig::WGWaterfallIntervalDays},
             {"WaterfallDisplayMinutes", &EconConfig::WaterfallDisplayMinutes},
             {"WaterfallLevel", &EconConfig::WaterfallLevel},
             {"AdvancedPlayerPopupDisplay", &EconConfig::AdvancedPlayerPopupDisplay},
             {"AdvancedPlayerLevelToSkip", &EconConfig::AdvancedPlayerLevelToSkip},
             {"DiscountSizePercent", &EconConfig::DiscountSizePercent},
             {"DiscountChapterMinutes", &EconConfig::DiscountChapterMinutes},
             {"DiscountChapterFrequency", &EconConfig::DiscountChapterFrequency},
             {"DiscountDailyBonusMinutes", &EconConfig::DiscountDailyBonusMinutes},
         })
        read(json, name, record.*field);
    read(json, "WGWaterfall", record.WGWaterfall);
    read(json, "AdvancedPlayerEnabled", record.AdvancedPlayerEnabled);
    // Each tier is optional by itself: a document that has only Stage1MorningValues sets that one
    // and leaves the other nine as they were.
    readTier(json, "Stage1MorningValues", record.Stage1MorningValues);
    readTier(json, "Stage2MorningValues", record.Stage2MorningValues);
    readTier(json, "Stage3MorningValues", record.Stage3MorningValues);
    readTier(json, "Stage4MorningValues", record.Stage4MorningValues);
    readTier(json, "Stage5MorningValues", record.Stage5MorningValues);
    readTier(json, "Stage1EveningValues", record.Stage1EveningValues);
    readTier(json, "Stage2EveningValues", record.Stage2EveningValues);
    readTier(json, "Stage3EveningValues", record.Stage3EveningValues);
    readTier(json, "Stage4EveningValues", record.Stage4EveningValues);
    readTier(json, "Stage5EveningValues", record.Stage5EveningValues);
}

// Loads and parses one resource. A missing resource and an unreadable one are logged with
// different words, so the log tells which it was; the caller sees an empty result in both cases.
std::optional<Json> document(const std::string& resource) {
    const std::optional<std::string> text = engine::resources::text(resource);
    if (!text) {
        engine::logError("AppConfigs: the configuration " + resource + " is missing");
        return std::nullopt;
    }
    std::optional<Json> json = engine::parseJson(*text);
    // Valid JSON is not enough. The root must be an object, because Load merges the two documents
    // and looks up their sections by name.
    if (!json || !json->is_object()) {
        engine::logError("AppConfigs: the configuration " + resource + " is damaged");
        return std::nullopt;
    }
    return json;
}

} // namespace

bool AppConfigs::Load(WordGames::GameNames game) {
    std::optional<Json> merged = document("game/WordGame/Generic/AppConfigs");
    // Read even when the generic document has failed, so that one run logs the faults of both.
    const std::optional<Json> own = document("game/" + WordGames::ToString(game) + "/AppConfigs");
    // Nothing has been written yet, so after a failure the records are just as they were before
    // the call.
    if (!merged || !own)
        return false;
    // A JSON merge patch goes down into objects member by member. With HintCost 25 and
    // MegaHintCost 80 in the generic document and only HintCost 30 in the game's, the result has
    // 30 and 80. Arrays are not merged: the game's list takes the place of the generic one. A null
    // in the game's document removes the member, and the field then keeps the value it had in the
    // record.
    merged->merge_patch(*own);
    readApplication(engine::member(*merged, "appConfig"), appConfig);
    readGame(engine::member(*merged, "gameConfig"), gameConfig);
    readEcon(engine::member(*merged, "econConfig"), econConfig);
    // The only member taken from the store section, two objects down; the rest of that section is
    // not read.
    read(engine::member(engine::member(*merged, "storeConfig"), "CurrencyTheme"), "MainCurrencyPrettyName",
         storeConfig.CurrencyTheme.MainCurrencyPrettyName);
    // Refers into the merged document, which therefore must stay alive and unchanged until both
    // platforms have been read.
    const Json& adjust = engine::member(*merged, "adjustConfig");
    // The tokens go into a map, so event names are not fixed in the code: the documents may add
    // one without a change here.
    read(engine::member(adjust, "Free_Android"), "eventTokens", adjustConfig.Free_Android.eventTokens);
    read(engine::member(adjust, "Free_Ios"), "eventTokens", adjustConfig.Free_Ios.eventTokens);
    return true;
}
