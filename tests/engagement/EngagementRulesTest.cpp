/*
 * Runs table-driven checks of the engagement rules: when a notification may fire, what a deeplink
 * asks for and pays, how a countdown reads and how a remote ads text changes the settings. Most
 * tests loop over rows of input and expected output, with the input streamed into the message so
 * that a failing row names itself. Parsers are checked for two outcomes, no result at all and a
 * result that carries an error or keeps what was read before it. The ads test also writes a static
 * field and sets it again at its end.
 */
#include "engagement/ads/AdRules.h"
#include "engagement/ads/AdsControlPopup.h"
#include "engagement/links/Deeplinks.h"
#include "engagement/notifications/LocalNotifications.h"

#include <gtest/gtest.h>

using namespace engine;
using quorvane::plugins::LocalNotificationsPlugin;

namespace {

// The shift is added to the day of the month: 1 means the moved time falls on 5 March, 0 that it
// stays on the 4th.
struct NightCase {
    int hour, minute;
    int expectedDayShift, expectedHour, expectedMinute;
};

class NightRule : public testing::TestWithParam<NightCase> {};

TEST_P(NightRule, MovesOnlyWhatFallsBetweenTenAndEightBothIncluded) {
    const NightCase& c = GetParam();
    const DateTime moved = LocalNotificationsPlugin::OfficeHours(DateTime(2026, 3, 4, c.hour, c.minute));
    EXPECT_EQ(moved, DateTime(2026, 3, 4 + c.expectedDayShift, c.expectedHour, c.expectedMinute)) << moved.toString();
}

// Late times go to the next morning and early ones stay on their own day, with the minutes kept:
// 23:30 becomes 8:30 on the 5th, 3:15 becomes 8:15 on the 4th. The exact borders 22:00 and 8:00
// land on 9:00, while 21:59 and 8:01 lie a minute outside and are not moved.
INSTANTIATE_TEST_SUITE_P(Cases, NightRule,
                         testing::Values(NightCase{23, 30, 1, 8, 30}, NightCase{21, 59, 0, 21, 59},
                                         NightCase{8, 1, 0, 8, 1}, NightCase{22, 0, 1, 9, 0}, NightCase{8, 0, 0, 9, 0},
                                         NightCase{3, 15, 0, 8, 15}));

TEST(DeeplinkUri, TakesTheActionFromTheQueryThePathOrTheHost) {
    // The first g in the query wins over a second g and over the path. Without g a web link gives
    // its first path segment, or its host when there is no path. A g that is present but empty
    // gives an empty action and does not fall back to the host. For the wordgames scheme the host
    // is the action even when a path follows, and its capitals are kept.
    const std::pair<const char*, const char*> cases[] = {
        {"https://games.example/play?x=1&g=first&g=second", "first"},
        {"https://games.example/one/two", "one"},
        {"https://games.example", "games.example"},
        {"https://games.example/?g=", ""},
        {"wordgames://ACTION/more?q=1", "ACTION"},
    };
    for (const auto& [link, action] : cases) {
        const auto uri = DeeplinkUri::Parse(link);
        ASSERT_TRUE(uri) << link;
        EXPECT_EQ(uri->Action(), action) << link;
    }
    // A link needs both a scheme and a host, and a file address is refused even though it has a
    // scheme.
    for (const char* bad : {"", "no scheme", "wordgames://", "://host", "file:///etc/passwd"})
        EXPECT_FALSE(DeeplinkUri::Parse(bad)) << bad;
}

TEST(DeeplinkAction, DecodesWhatItsEncodingMakesAndRefusesTheRest) {
    const std::string document = R"({"credits": "25", "ref": "ñandú"})";
    EXPECT_EQ(DeeplinkAction(DeeplinkAction::Base64ForUrlEncode(document)).decodedAction, document);
    // Here the encoded document is the action field of an outer JSON text. The constructor has to
    // decode both layers, so decodedAction equals the inner document, just as when it was passed
    // bare above.
    const DeeplinkAction wrapped(R"({"identifier": "id-1", "action": ")" +
                                 DeeplinkAction::Base64ForUrlEncode(document) + R"(", "parameters": "p"})");
    EXPECT_EQ(wrapped.identifier, "id-1");
    EXPECT_EQ(wrapped.decodedAction, document);
    EXPECT_FALSE(DeeplinkAction("%%%").IsValidAction());
    EXPECT_FALSE(DeeplinkAction("").IsValidAction());
}

TEST(DeeplinkDocument, PaysOnlyPositiveCoinsUnderTheCapAndNoPowerUps) {
    // Amounts may be numbers or text with spaces and thousands separators, so " 1,000 " pays 1000.
    // Zero, negative, fractional and too large amounts (10001, 1e300) add no reward, and neither
    // do power-ups.
    const std::pair<const char*, std::vector<int>> cases[] = {
        {R"({"credits": "100"})", {100}}, {R"({"credits": " 1,000 ", "tickets": 5})", {1000, 5}},
        {R"({"credits": "-5"})", {}},     {R"({"credits": "0"})", {}},
        {R"({"credits": "10001"})", {}},  {R"({"credits": "1e300"})", {}},
        {R"({"tickets": "2.5"})", {}},    {R"({"powerups": 9})", {}},
        {R"({"credits": "0.4"})", {}},    {R"({"credits": 25.5})", {}},
    };
    for (const auto& [text, coins] : cases) {
        const auto read = readDeeplinkDocument(text);
        // A refused amount is not a read failure: the document still has a value and only its
        // reward list stays empty.
        ASSERT_TRUE(read) << text;
        std::vector<int> paid;
        for (const DeeplinkReward& reward : read->rewards)
            paid.push_back(reward.coins.toInt());
        EXPECT_EQ(paid, coins) << text;
    }
    EXPECT_FALSE(readDeeplinkDocument("[1]"));
    EXPECT_FALSE(readDeeplinkDocument("not json"));
    // Unlike the two texts above, this one is a JSON object, so a result comes back, but with its
    // error set. The credits of 50 would pay on their own; the bad hint keeps them out.
    const auto broken = readDeeplinkDocument(R"({"hint": "many", "credits": "50"})");
    ASSERT_TRUE(broken);
    EXPECT_TRUE(broken->error) << "a number that does not convert stops the action";
    EXPECT_TRUE(broken->rewards.empty());
    const auto wallpost = readDeeplinkDocument(R"({"notification_type": "1001", "rpn": "x", "scene": " 2 "})");
    EXPECT_EQ(wallpost->profileAction, "wallpost");
    EXPECT_TRUE(wallpost->rpn);
}

TEST(DeeplinkDocument, OpensOnlyWebAddresses) {
    for (const char* url : {"https://example.com/page", "http://example.com"})
        EXPECT_TRUE(isOpenableUrl(url)) << url;
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "ftp://example.com", "https://", ""})
        EXPECT_FALSE(isOpenableUrl(url)) << url;
}

TEST(AdsControlTimer, ShowsTheTwoLargestUnits) {
    // Smaller units are cut off, not rounded: the 5 seconds beyond 1d 3h vanish, and 0.4 reads 0s.
    // 250 is 4 * 60 + 10, and a time already past reads 0s instead of a negative text.
    EXPECT_EQ(WGAdsControlPopup::timerText(86400 + 3 * 3600 + 5), "1d 3h");
    EXPECT_EQ(WGAdsControlPopup::timerText(2 * 3600 + 5 * 60), "2h 5m");
    EXPECT_EQ(WGAdsControlPopup::timerText(250), "4m 10s");
    EXPECT_EQ(WGAdsControlPopup::timerText(59), "59s");
    EXPECT_EQ(WGAdsControlPopup::timerText(0.4), "0s");
    EXPECT_EQ(WGAdsControlPopup::timerText(-10), "0s");
}

TEST(AdKnob, IsIgnoredWithOneKeyAndStopsAtABadBlockValue) {
    AdsManager rules;
    // One top-level key is not enough, however many values its block holds: the call returns false
    // and the banner stays enabled. The text further down has two top-level keys and is taken.
    EXPECT_FALSE(rules.ReadFromText(R"({"banner_ads": {"enabled": false, "level": 3}})"));
    EXPECT_TRUE(rules.bannerConfig.Enabled);
    EXPECT_FALSE(rules.ReadFromText("not json"));

    EXPECT_TRUE(rules.ReadFromText(R"({"android_playerLevel_gotw": "x",
        "interstitial_ads": {"on_quit": false, "on_minimize": "TRUE",
                             "on_level": {"enabled": false, "level": " 1,000.00 ", "seconds": 30}}})"));
    EXPECT_EQ(AdsManager::playerLevel_gotw, 0) << "a top-level value that does not convert reads 0";
    EXPECT_EQ(rules.interstitialConfig.UnlockLevel, 1000);
    EXPECT_EQ(rules.interstitialConfig.InterstitialSeconds, 30);
    // The text "TRUE" counts as true whatever its case, and on_quit and on_level are off, which
    // leaves one context. The level and seconds of on_level are read even though that block is
    // disabled.
    EXPECT_EQ(rules.interstitialConfig.AllowedContext, std::vector{InterstitialContext::OnMinimize});

    // A fresh manager shows what a half-read text leaves behind: enabled was stored before the
    // level failed, the level keeps 26, and the video block is not reached.
    AdsManager stopped;
    EXPECT_FALSE(stopped.ReadFromText(R"({"banner_ads": {"enabled": false, "level": "high"},
                                          "video_ads": {"enabled": false, "level": 1}})"));
    EXPECT_FALSE(stopped.bannerConfig.Enabled) << "what came before the bad value stays";
    EXPECT_EQ(stopped.bannerConfig.UnlockLevel, 26);
    EXPECT_TRUE(stopped.videoConfig.Enabled) << "nothing after it is read";
    // The field is static, so the 0 read above would carry over into later tests in the same
    // process.
    AdsManager::playerLevel_gotw = 12;
}

} // namespace
