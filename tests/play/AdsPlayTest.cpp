#include "core/app/App.h"
#include "core/player/Player.h"
#include "core/player/PlayerProperties.h"
#include "core/ports/AdsPort.h"
#include "core/ports/GameBehavior.h"
#include "core/ports/NotificationsPort.h"
#include "desktop/DesktopKits.h"
#include "desktop/ads/HouseAds.h"
#include "desktop/links/DesktopLinks.h"
#include "desktop/notifications/DesktopNotifications.h"
#include "engagement/ads/AdRules.h"
#include "engagement/links/Deeplinks.h"
#include "engine/storage/Files.h"
#include "engine/storage/Preferences.h"
#include "services/server/ServerHandler.h"
#include "support/PlayTest.h"
#include "support/WheelBot.h"

#include <nlohmann/json.hpp>

using namespace engine;

namespace {

class AdsPlay : public PlayTest {
protected:
    static Decimal coins() { return App::Player()->credits(); }
    static int level() { return App::getBehavior()->PlayerLevel(); }

    void startAt(int playerLevel) {
        launch();
        App::getBehavior()->SetPlayerLevel(playerLevel);
        App::Player()->SaveState();
        relaunch();
    }

    bool adShowing() const {
        return std::ranges::any_of(see(), [](const Item& item) { return item.path.find("HouseAdCard/") != std::string::npos; });
    }
    bool bannerShowing() const {
        return std::ranges::any_of(see(), [](const Item& item) { return item.path.find("HouseAdBanner/") != std::string::npos; });
    }

    bool clearPanel() const { return showing("WGLevelClearPopup") || showing("WGChapterClearPopup"); }

    /// Solves a level and goes on from its clear panel, as a player does; leaves any interstitial on screen.
    void clearLevel() {
        const int before = level();
        bot.solveLevel();
        ASSERT_EQ(level(), before + 1);
        ASSERT_TRUE(drive->waitUntil([&] { return clearPanel(); })) << describe();
        for (int i = 0; i < 40 && clearPanel() && !adShowing(); ++i) {
            for (const char* button : {"Continue", "Collect", "Next"})
                if (const auto next = find(button); next && next->button) {
                    drive->tap(next->rect.center());
                    break;
                }
            drive->wait(0.5);
        }
        drive->wait(1);
    }

    /// Waits out the card's lock, and closes it with its ×.
    void closeAd(double afterSeconds = HouseAds::kInterstitialCloseSeconds) {
        drive->wait(afterSeconds + 0.3);
        tap("CloseAd");
        drive->wait(1);
        ASSERT_FALSE(adShowing()) << describe();
    }

    std::string analytics() const { return readFile(options.dataDir / DesktopKits::kFile).value_or(""); }

    WheelBot bot{*this};
};

TEST_F(AdsPlay, InterstitialsFollowLevelsFromTheUnlockAtTheCooldownAndAPlainReturnButNotAnAdsOwn) {
    startAt(24);
    bot.reachBoard();
    clearLevel();
    EXPECT_FALSE(adShowing()) << "below the unlock level no interstitial shows";
    bot.reachBoard();
    clearLevel();
    ASSERT_EQ(level(), 26);
    ASSERT_TRUE(adShowing()) << "at level 26 the interstitial follows the level:\n" << describe();
    EXPECT_FALSE(find("CloseAd")) << "the card cannot be closed in its first seconds";
    closeAd();
    EXPECT_FALSE(adShowing()) << "the ad's own pause brings no second interstitial";

    bot.reachBoard();
    clearLevel();
    EXPECT_FALSE(adShowing()) << "a second level within the cooldown shows none";
    drive->wait(61);
    bot.reachBoard();
    clearLevel();
    ASSERT_TRUE(adShowing()) << "after the cooldown it shows again";
    closeAd();

    drive->pause();
    drive->resume();
    drive->wait(1);
    ASSERT_TRUE(adShowing()) << "a return from the background with no intent shows one";
    closeAd();

    const std::string events = analytics();
    EXPECT_NE(events.find(R"("event":"Ad Display","properties":{"TYPE":"Interstitial")"), std::string::npos)
        << "each ad shown is reported";

    // A purchase takes the player to the store's own screen; coming back from it shows no interstitial.
    const DateTime bought = ServerHandler::ServerTime();
    for (const Item& item : see())
        if (item.button && item.reachable && item.has("WGConnectionlessPopupButton")) {
            drive->tap(item.rect.center());
            break;
        }
    drive->wait(1);
    tap("$4.99");
    drive->wait(1);
    tap("Buy");
    drive->wait(3);
    EXPECT_FALSE(adShowing()) << describe();
    const DateTime end = App::Player()->Properties()->NoAdsEndTime;
    const DateTime expected = bought.addMonths(1);
    EXPECT_EQ(end.date(), expected.date()) << "a purchase keeps ads away to the same day of the next month";
    EXPECT_NEAR((end - expected).totalMinutes(), 0, 1);
    EXPECT_FALSE(bannerShowing()) << describe();
}

TEST_F(AdsPlay, FiveVideosKeepBannersAndInterstitialsAwayForADay) {
    startAt(30);
    bot.reachBoard();
    drive->wait(1);
    ASSERT_TRUE(bannerShowing()) << describe();
    EXPECT_GT(Port<AdsPort>::get().bannerHeight(), 0);

    for (int video = 1; video <= 5; ++video) {
        Port<AdsPort>::get().showAdsControl(HeyZapAdTag::rewarded_ads_control_settings, {});
        drive->wait(1);
        if (video == 3) {
            // Given up before its end, a video counts for nothing.
            tap("WatchVideo");
            drive->wait(1.5);
            closeAd(0);
            EXPECT_EQ(AdsManager::Instance().AdsWatchedCount(), 2);
            tap("try again");
            drive->wait(1);
        } else {
            tap("WatchVideo");
            drive->wait(1);
        }
        ASSERT_TRUE(adShowing()) << describe();
        closeAd(HouseAds::kVideoSeconds);
        if (video < 5) {
            EXPECT_EQ(AdsManager::Instance().AdsWatchedCount(), video);
        }
        tap("Close");
        drive->wait(1);
    }
    EXPECT_EQ(AdsManager::Instance().AdsWatchedCount(), 0);
    const double hours = (AdsManager::Instance().AdsWatchedCooldownEnd() - ServerHandler::ServerTime()).totalHours();
    EXPECT_NEAR(hours, 24, 0.1);
    EXPECT_FALSE(bannerShowing()) << describe();
    EXPECT_FALSE(AdsManager::AdsCanShow());
    bot.reachBoard();
    clearLevel();
    EXPECT_FALSE(adShowing()) << "no interstitial during the earned period";
}

} // namespace
