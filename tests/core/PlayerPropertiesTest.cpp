/*
 * Checks the defaults of a player's properties and the two ways in which server data is merged
 * into them. UpdateData skips a value of the wrong kind and carries on, while TrustServerData
 * stops there, logs an error and posts no notification. The remaining tests cover when consent is
 * due, which depends on the device's country, and the lower bound of bought coins.
 */
#include "core/player/PlayerProperties.h"
#include "core/base/NotificationCenter.h"
#include "core/ports/DevicePort.h"
#include "engine/storage/Preferences.h"
#include "support/EngineTest.h"

#include <nlohmann/json.hpp>

namespace {

using engine::Json;

struct FakeDevice : DevicePort {
    explicit FakeDevice(std::string country) : code(std::move(country)) {}
    std::string country() override { return code; }
    std::string code;
};

using PlayerPropertiesTest = EngineTest;

TEST_F(PlayerPropertiesTest, AReturningPlayerWithoutSavedKeysGetsTheLoadDefaults) {
    // True builds a new player, false one that reads its saved keys; with none saved, the
    // fallbacks of loading differ from the initial values, as 10 against 6 for the grid.
    const PlayerProperties fresh(true);
    const PlayerProperties returning(false);
    EXPECT_EQ(fresh.gridSize, 10);
    EXPECT_EQ(returning.gridSize, 6);
    EXPECT_EQ(fresh.WWWServerTimestamp, -1);
    EXPECT_EQ(returning.WWWServerTimestamp, 0);
    EXPECT_EQ(returning.WWWEventProgress, 0);
    EXPECT_FALSE(returning.WWWEventCollected());
    EXPECT_EQ(returning.LevelsPlayedPostPurchase, -1);
    EXPECT_EQ(returning.LastSeenDateString, "unknown");
}

TEST_F(PlayerPropertiesTest, TheAlwaysTakenMergeTakesOnlyIntegers) {
    PlayerProperties properties(true);
    properties.SetWWWEventCollected(true);
    properties.UpdateData(
        {{"word_fbid", "fb-1"}, {"www_ts", "55"}, {"www_prg", 4}, {"www_col", 2}, {"no_ads_end", 86400}});
    EXPECT_EQ(properties.online_fb_id, "fb-1");
    EXPECT_EQ(properties.WWWServerTimestamp, -1) << "a text is not taken";
    EXPECT_EQ(properties.WWWEventProgress, 4);
    EXPECT_FALSE(properties.WWWEventCollected()) << "only 1 counts as collected";
    // 86400 seconds after the start of 1970 is exactly one day later, and the date must convert
    // back to the same number.
    EXPECT_EQ(properties.NoAdsEndTime, engine::DateTime(1970, 1, 2));
    EXPECT_EQ(properties.noAdsEndTimestamp(), 86400);
}

TEST_F(PlayerPropertiesTest, TheTrustedMergeStopsAtTheFirstValueOfTheWrongKind) {
    PlayerProperties properties(true);
    int received = 0;
    NotificationCenter::Observe(&canvas(), "OnServerDataReceived", [&] { ++received; });

    // The text "12" is refused for total_hnts. The id was merged before it and stays, whereas
    // dc_hnts comes after it and keeps its 0, so a failed merge is left half done.
    properties.TrustServerData({{"word_fbid", "fb-2"}, {"total_hnts", "12"}, {"dc_hnts", 5}});
    EXPECT_EQ(properties.online_fb_id, "fb-2");
    EXPECT_EQ(properties.LifetimeHints, 0);
    EXPECT_EQ(properties.LifetimeDCHints, 0);
    EXPECT_EQ(received, 0);
    EXPECT_EQ(log.errors.size(), 1u);

    // Here the texts "3" and "true" are accepted, so which kinds are allowed depends on the key.
    // This merge runs to its end and posts the one notification.
    properties.TrustServerData({{"total_hnts", 12}, {"lvls_post_purch", "3"}, {"gdpr_consent", "true"}});
    EXPECT_EQ(properties.LifetimeHints, 12);
    EXPECT_EQ(properties.LevelsPlayedPostPurchase, 3);
    EXPECT_TRUE(properties.gdprConsent);
    EXPECT_EQ(received, 1);
}

TEST_F(PlayerPropertiesTest, ConsentIsDueOnlyInTheListedCountries) {
    // The country code is compared with its case: "FR" is listed, "fr" is not. Consent already
    // given ends the matter even in a listed country.
    const struct {
        const char* country;
        bool consented, due;
    } cases[] = {{"FR", false, true}, {"FR", true, false}, {"US", false, false}, {"fr", false, false}};
    for (const auto& device : cases) {
        Port<DevicePort>::install(std::make_unique<FakeDevice>(device.country));
        PlayerProperties properties(true);
        properties.gdprConsent = device.consented;
        EXPECT_EQ(properties.ShouldShowGdprConsent(), device.due) << device.country << " " << device.consented;
    }
}

TEST_F(PlayerPropertiesTest, BoughtCoinsNeverGoBelowZero) {
    PlayerProperties properties(true);
    properties.SetCreditsPurchased(-5);
    EXPECT_EQ(properties.CreditsPurchased(), engine::Decimal(0));
}

} // namespace
