/*
 * Checks how a game's configuration is loaded and looked up. The first test loads the shipped
 * record of each listed game and compares it with that game's knobs file. The second replaces two
 * records with small ones to show which layer wins for each field. The third asks a bare
 * ApplicationConfig for keys, without loading anything.
 */
#include "core/config/AppConfigs.h"
#include "engine/storage/Resources.h"
#include "engine/values/Json.h"
#include "support/EngineTest.h"

#include <nlohmann/json.hpp>

using WordGames::GameNames;

namespace {

using AppConfigsTest = EngineTest;

const std::vector<GameNames> kShipped = {GameNames::Quillrush,  GameNames::Pebblet,  GameNames::Kindlet,
                                         GameNames::Glimmerbox, GameNames::Keelwise, GameNames::Saverly,
                                         GameNames::Zestrel,    GameNames::Seekrush};

TEST_F(AppConfigsTest, EveryShippedGameHasItsRecordsKnobsAndADailyChallengeLock) {
    for (const GameNames game : kShipped) {
        const std::string name = WordGames::ToString(game);
        // A fresh object per game, so that no value carries over from the one before.
        AppConfigs configs;
        ASSERT_TRUE(configs.Load(game)) << name;
        EXPECT_EQ(configs.appConfig.gamePathName, name);
        EXPECT_EQ(configs.econConfig.DefaultPlayerCoins, 500) << name;
        // An absent key becomes an empty string, whose length of 0 fails the check.
        EXPECT_EQ(configs.appConfig.Key("singularAppToken").value_or("").size(), 32u) << name;
        EXPECT_EQ(configs.appConfig.Key("GCM_SENDER_ID").value_or("").size(), 12u) << name;
        const auto& features = configs.gameConfig.featureLockerConfig.featureList;
        EXPECT_TRUE(std::ranges::any_of(features, [](const auto& feature) {
            return feature.featureNameEnum == FeatureLockerConfig::FeatureNames::DAILY_CHALLENGES;
        })) << name;

        // The path needs ResourcesDataPath, which is read from the record that Load has just
        // filled.
        const std::string knobsPath = "data/" + configs.appConfig.ResourcesDataPath + "/" + name + "/knobs";
        const std::optional<engine::Json> knobs = engine::parseJson(engine::resources::text(knobsPath).value_or(""));
        ASSERT_TRUE(knobs) << knobsPath;
        EXPECT_GE(engine::member(*knobs, "word_gameplay").size(), 2u) << name;
        // The same 500 as DefaultPlayerCoins above; the two files have to change together.
        EXPECT_EQ(engine::asInt(engine::member(engine::member(*knobs, "word_gameplay"), "initial_coins")), 500);
    }
}

TEST_F(AppConfigsTest, TheGamesOwnRecordGoesOverTheGenericOne) {
    engine::resources::replace("game/WordGame/Generic/AppConfigs",
                               R"({"appConfig": {"companyName": "Maker", "gameName": "Generic",
                                   "Free_Android": {"androidPlatform": "google", "googlePlayKey": "shared"}}})");
    engine::resources::replace("game/Kindlet/AppConfigs",
                               R"({"appConfig": {"gameName": "Kindlet", "Free_Android": {"googlePlayKey": "own"}},
                                   "econConfig": {"HintCost": 90, "Stage2EveningValues": {"stage": 2, "l": 6}}})");
    AppConfigs configs;
    ASSERT_TRUE(configs.Load(GameNames::Kindlet));

    EXPECT_EQ(configs.appConfig.companyName, "Maker");
    EXPECT_EQ(configs.appConfig.gameName, "Kindlet");
    // The merge goes inside nested records: both layers have Free_Android, yet the generic
    // androidPlatform survives beside the game's own googlePlayKey.
    EXPECT_EQ(configs.appConfig.Key("androidPlatform"), "google");
    EXPECT_EQ(configs.appConfig.Key("googlePlayKey"), "own");
    // Neither record sets this key or MegaHintCost below, so both show built-in defaults.
    EXPECT_EQ(configs.appConfig.Key("cloudzillaKey"), "Cloudzilla purchases key");
    EXPECT_EQ(configs.econConfig.HintCost, 90);
    EXPECT_EQ(configs.econConfig.MegaHintCost, 650);
    ASSERT_TRUE(configs.econConfig.Stage2EveningValues);
    // The record's "l" is read into letters.
    EXPECT_EQ(configs.econConfig.Stage2EveningValues->letters, 6);
    EXPECT_FALSE(configs.econConfig.Stage1MorningValues);
}

TEST_F(AppConfigsTest, KeysAreFieldsOfTheAndroidRecordByName) {
    ApplicationConfig record;
    // Without a Free_Android record this key has no value, while applovinSdkKey still gives its
    // default. Once the record is emplaced, its default appears.
    EXPECT_EQ(record.Key("googlePlayKey"), std::nullopt);
    EXPECT_EQ(record.Key("applovinSdkKey"), "SDK Key for AppLovin");

    record.Free_Android.emplace();
    record.vip_email = "vip@example.com";
    EXPECT_EQ(record.Key("googlePlayKey"), "Google purchases key");
    EXPECT_EQ(record.Key("supportEmail"), std::nullopt);
    // The limit lies between the two calls: 91 gets the address and 90 does not.
    EXPECT_EQ(record.GetSupportEmail(91), "vip@example.com");
    EXPECT_EQ(record.GetSupportEmail(90), std::nullopt);
}

} // namespace
