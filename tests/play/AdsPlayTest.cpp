/*
 * Plays the game through a driver and checks when ads show and what links, reminders and free
 * hints do to the player. The AdsPlay helpers read the screen by item paths, clear levels with the
 * bot and wait out an ad card before closing it; LinksPlay adds to them for links, which arrive
 * through options.openLink at a launch or through handLinkToRunningGame while the game runs.
 * Options and houseAds are set before the launch that should use them. Results are read from the
 * screen, the live managers and the files in options.dataDir.
 */
#include "core/app/App.h"
#include "core/player/Player.h"
#include "core/player/PlayerProperties.h"
#include "core/ports/AdsPort.h"
#include "core/ports/GameBehavior.h"
#include "core/ports/GameRegistry.h"
#include "core/ports/NotificationsPort.h"
#include "desktop/DesktopKits.h"
#include "desktop/ads/HouseAds.h"
#include "desktop/links/DesktopLinks.h"
#include "desktop/notifications/DesktopNotifications.h"
#include "engagement/ads/AdRules.h"
#include "engagement/links/Deeplinks.h"
#include "engine/base/Clock.h"
#include "engine/host/System.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Files.h"
#include "engine/storage/Preferences.h"
#include "games/letterwheel/board/LineWord.h"
#include "games/letterwheel/board/WordRegion.h"
#include "services/server/ServerHandler.h"
#include "support/PlayTest.h"
#include "support/WheelBot.h"

#include <nlohmann/json.hpp>

using namespace engine;

namespace {

class AdsPlay : public PlayTest {
protected:
    // Set in the constructor so that the first launch of a test already has ads; a test that wants
    // none clears it before launching.
    AdsPlay() { houseAds = true; }

    static Decimal coins() { return App::Player()->credits(); }
    static int level() { return App::getBehavior()->PlayerLevel(); }

    // The level is set through the running game, hence the first launch; saving and relaunching
    // then lets the game start up at that level.
    void startAt(int playerLevel) {
        launch();
        App::getBehavior()->SetPlayerLevel(playerLevel);
        App::Player()->SaveState();
        relaunch();
    }

    // Matches whatever lies beneath the card's node. Interstitials and rewarded videos use the
    // same card, so this is true for both.
    bool adShowing() const {
        return std::ranges::any_of(
            see(), [](const Item& item) { return item.path.find("HouseAdCard/") != std::string::npos; });
    }
    bool bannerShowing() const {
        return std::ranges::any_of(
            see(), [](const Item& item) { return item.path.find("HouseAdBanner/") != std::string::npos; });
    }

    bool clearPanel() const { return showing("WGLevelClearPopup") || showing("WGChapterClearPopup"); }

    /// Solves a level and goes on from its clear panel, as a player does; leaves any interstitial on screen.
    void clearLevel() {
        // Read before solving, because the level rises when the last word is found, before the
        // clear panel is left. A failed assertion in this helper ends the helper, not the calling
        // test.
        const int before = level();
        bot.solveLevel();
        ASSERT_EQ(level(), before + 1);
        ASSERT_TRUE(drive->waitUntil([&] { return clearPanel(); })) << describe();
        // At most 40 rounds of half a second, about 20 seconds. An ad ends the loop early, since
        // it covers the panel and the caller wants to see it.
        for (int i = 0; i < 40 && clearPanel() && !adShowing(); ++i) {
            for (const char* button : {"Continue", "Collect", "Next"})
                if (const auto next = find(button); next && next->button) {
                    // One tap a round: the panel may change after it, so the next round looks for
                    // the buttons afresh.
                    drive->tap(next->rect.center());
                    break;
                }
            drive->wait(0.5);
        }
        // Leaves time for an interstitial that comes after the panel has closed.
        drive->wait(1);
    }

    /// Waits out the card's lock, and closes it with its ×.
    void closeAd(double afterSeconds = HouseAds::kInterstitialCloseSeconds) {
        // The 0.3 seconds put the tap just past the end of the lock. With afterSeconds at 0 the
        // card is closed almost at once, which is how a video is given up.
        drive->wait(afterSeconds + 0.3);
        tap("CloseAd");
        drive->wait(1);
        ASSERT_FALSE(adShowing()) << describe();
    }

    // A file not yet written reads as empty text, so a search in it fails the check and not the
    // run.
    std::string analytics() const { return readFile(options.dataDir / DesktopKits::kFile).value_or(""); }

    WheelBot bot{*this};
};

TEST_F(AdsPlay, InterstitialsFollowLevelsFromTheUnlockAtTheCooldownAndAPlainReturnButNotAnAdsOwn) {
    // Starting at 24, the first cleared level gives 25 and no ad, the second gives 26 and the
    // first ad.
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
    // The level just cleared had no such wait and brought no ad; the next one comes after it and
    // must bring one.
    drive->wait(61);
    bot.reachBoard();
    clearLevel();
    ASSERT_TRUE(adShowing()) << "after the cooldown it shows again";
    closeAd();

    // No wait comes before this, so the return shows a card even though the last one was closed a
    // moment ago.
    drive->pause();
    drive->resume();
    drive->wait(1);
    ASSERT_TRUE(adShowing()) << "a return from the background with no intent shows one";
    closeAd();

    // The search is on raw text: it relies on TYPE being the first property and on JSON written
    // without spaces.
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
    // A calendar month, not a fixed number of days: bought on 15 March, it ends on 15 April. The
    // start was read before the taps and waits of the purchase, hence the minute of tolerance
    // below.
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

    // Watched to the end, videos 1 to 4 bring the count to 1, 2, 3 and 4. The fifth completes the
    // set, which returns the count to 0 and starts the ad-free day.
    for (int video = 1; video <= 5; ++video) {
        Port<AdsPort>::get().showAdsControl(HeyZapAdTag::rewarded_ads_control_settings, {});
        drive->wait(1);
        if (video == 3) {
            // Given up before its end, a video counts for nothing.
            tap("WatchVideo");
            // Together with the 0.3 seconds in closeAd, the video is left after about 1.8 seconds.
            // The count stays at 2, and the second try takes it to 3.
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
        // The fifth is left out because the count has gone back to 0 by then.
        if (video < 5) {
            EXPECT_EQ(AdsManager::Instance().AdsWatchedCount(), video);
        }
        tap("Close");
        drive->wait(1);
    }
    EXPECT_EQ(AdsManager::Instance().AdsWatchedCount(), 0);
    const double hours = (AdsManager::Instance().AdsWatchedCooldownEnd() - ServerHandler::ServerTime()).totalHours();
    // The tolerance of 0.1 hours is six minutes, ample for the seconds played since the last video
    // ended.
    EXPECT_NEAR(hours, 24, 0.1);
    EXPECT_FALSE(bannerShowing()) << describe();
    EXPECT_FALSE(AdsManager::AdsCanShow());
    bot.reachBoard();
    clearLevel();
    EXPECT_FALSE(adShowing()) << "no interstitial during the earned period";
}

} // namespace

namespace {

/// A link of the game's own scheme that carries this instruction document.
std::string linkOf(const std::string& document) {
    return "wordgames://" + DeeplinkAction::Base64ForUrlEncode(document);
}

// Ads are inherited too, so a test that needs an uncovered board sets houseAds to false before its
// first launch.
class LinksPlay : public AdsPlay {
protected:
    bool awardShowing() const { return sees("You have been gifted"); }
};

TEST_F(LinksPlay, HostileLinksChangeNothing) {
    // The first six are JSON objects with values to be refused, the seventh is an array in place
    // of an object, and the rest fail as links: bad encoding, a file path and plain text.
    const std::vector<std::string> hostile = {
        linkOf(R"({"credits": "-500", "onetimekey": "a"})"),
        linkOf(R"({"credits": "1000000000000", "onetimekey": "b"})"),
        linkOf(R"({"tickets": "NaN", "onetimekey": "c"})"),
        linkOf(R"({"powerups": "5", "onetimekey": "d"})"),
        linkOf(R"({"scene": "99"})"),
        linkOf(R"({"url": "file:///etc/passwd"})"),
        linkOf(R"([1, 2, 3])"),
        "https://example.com/?g=%%%not-base64",
        "file:///etc/passwd",
        "not a link at all",
    };
    for (const std::string& link : hostile) {
        SCOPED_TRACE(link);
        options.openLink = link;
        open();
        launch();
        // Read before any time is played, so a payment made in the seconds that follow shows as a
        // difference.
        const Decimal before = coins();
        const int scene = engine::sceneIndex();
        // Twice the three seconds within which a good link shows its award in the next test.
        drive->wait(6);
        EXPECT_EQ(coins(), before);
        EXPECT_FALSE(awardShowing()) << describe();
        EXPECT_EQ(engine::sceneIndex(), scene);
        EXPECT_TRUE(std::ranges::none_of(engine::system::openedUrls(),
                                         [](const std::string& url) { return url.starts_with("file:"); }));
        EXPECT_TRUE(ServerHandler::Awards().empty()) << "nothing waits to be paid";
    }
}

TEST_F(LinksPlay, AGoodLinkPaysOnceHoweverOftenItIsOpened) {
    // The second document has no onetimekey and gives its amount as a number, not a string. It
    // must still pay, and pay once.
    for (const std::string& document :
         {std::string(R"({"credits": "100", "onetimekey": "spring"})"), std::string(R"({"tickets": 5})")}) {
        SCOPED_TRACE(document);
        const std::string link = linkOf(document);
        options.openLink = link;
        open();
        launch();
        const Decimal before = coins();
        drive->wait(3);
        ASSERT_TRUE(awardShowing()) << describe();
        tap("COLLECT");
        drive->wait(2);
        const Decimal paid = coins() - before;
        // Tickets raise the same balance as credits, so one check serves both documents.
        EXPECT_TRUE(paid == Decimal(100) || paid == Decimal(5)) << paid.toString();

        // A second start with the same link hands it to this one, which pays nothing again.
        ASSERT_TRUE(handLinkToRunningGame(options.dataDir, link));
        drive->wait(4);
        EXPECT_FALSE(awardShowing()) << describe();
        EXPECT_EQ(coins(), before + paid);
        EXPECT_TRUE(log.saw("Already claimed"));

        // Nor after a restart on the same data.
        relaunch();
        // options.openLink is still set, so the restart has handed the same link in again.
        drive->wait(4);
        EXPECT_FALSE(awardShowing());
        EXPECT_EQ(coins(), before + paid);
        EXPECT_TRUE(securePrefs().has("onetimekeys")) << "the claimed keys are kept in the encrypted store";
        EXPECT_FALSE(prefs().has("onetimekeys"));
    }
}

TEST_F(LinksPlay, ADailyBonusReminderKeepsOutOfTheNightShowsOrWaitsAndOpensTheGame) {
    using quorvane::plugins::LocalNotificationsPlugin;
    options.desktopNotifications = true;
    launch();
    // Ten at night: a reminder a day later would fall in the night, and moves to the next morning.
    engine::clock::skipCalendar(10 * 3600);
    Port<NotificationsPort>::get().scheduleDailyBonus();
    // Reads the file anew at each call, so it follows what the game has written; a missing or
    // unreadable file counts as an empty outbox.
    const auto outbox = [&] {
        return readOutbox(readFile(options.dataDir / DesktopNotifications::kFile).value_or("")).value_or(Outbox());
    };
    ASSERT_EQ(outbox().pending.size(), 1u);
    // A copy, because outbox() returns a temporary that is gone after this line.
    const OutboxEntry planned = outbox().pending.front();
    EXPECT_EQ(planned.type, 2);
    EXPECT_EQ(planned.message, "Collect your Free Coins!");
    const DateTime due = DateTime::fromUnixSeconds(static_cast<double>(planned.due)).toLocal();
    EXPECT_FALSE(LocalNotificationsPlugin::AtNight(due)) << due.toString();
    EXPECT_TRUE(due.hour() == 8 || due.hour() == 9) << "the next morning: " << due.toString();

    // While the game runs it goes to the desktop; where the desktop cannot show it, it waits in the list.
    engine::clock::skipCalendar(2 * 86400);
    drive->wait(2);
    ASSERT_TRUE(desktopNotifications()->lastShown().has_value()) << "the desktop was asked";
    EXPECT_EQ(outbox().pending.size(), 0u);
    // lastShown holds two answers: whether the desktop was asked at all, and inside it whether the
    // reminder was shown. Shown leaves 0 waiting, not shown leaves 1.
    EXPECT_EQ(outbox().waiting.size(), *desktopNotifications()->lastShown() ? 0u : 1u);

    // One that falls due while the game is closed waits in the list after a restart.
    Port<NotificationsPort>::get().scheduleDailyBonus();
    // The game is closed before its file is edited, so that it cannot write over the change.
    close();
    Outbox closed = outbox();
    ASSERT_EQ(closed.pending.size(), 1u);
    // The reminder was planned for about a day ahead, so five days less puts it well into the
    // past.
    closed.pending.front().due -= 5 * 86400;
    // The earlier reminder may or may not be waiting, depending on the desktop; clearing the list
    // makes the count of 1 below exact.
    closed.waiting.clear();
    ASSERT_TRUE(writeFileAtomically(options.dataDir / DesktopNotifications::kFile, writeOutbox(closed)));
    options.desktopNotifications = false;
    launch();
    ASSERT_EQ(outbox().waiting.size(), 1u);
    tap("Notifications");
    drive->wait(1);
    ASSERT_TRUE(sees("Collect your Free Coins!")) << describe();
    tap("Open");
    drive->wait(3);
    EXPECT_EQ(outbox().waiting.size(), 0u);
    ASSERT_NE(DeeplinkComponent::Instance(), nullptr);
    EXPECT_EQ(DeeplinkComponent::Instance()->NotificationType(), "daily_reward");
    EXPECT_NE(readFile(options.dataDir / DesktopKits::kFile).value_or("").find("Push_Notification"), std::string::npos)
        << "the login is reported as one from a notification";
}

TEST_F(LinksPlay, AHintLinkWaitsForTheBoardAndGivesOneHintOnce) {
    houseAds = false;
    // Counts uncovered letters over all lines: a line of 5 letters with 3 remaining adds 2.
    const auto shownLetters = [] {
        int shown = 0;
        for (const LineWord* line : WordRegion::instance()->lines)
            shown += line->numLetters - line->numLettersRemaining();
        return shown;
    };
    startAt(30);
    bot.reachBoard();
    drive->wait(1);
    const int shownBefore = shownLetters();

    const std::string link = linkOf(R"({"hint": 1, "onetimekey": "help"})");
    options.openLink = link;
    relaunch();
    drive->wait(3);
    EXPECT_EQ(DeeplinkComponent::WaitingHints(), 1) << "the lobby has no board to take it";
    const Decimal before = coins();
    bot.reachBoard();
    ASSERT_TRUE(drive->waitUntil([] { return DeeplinkComponent::WaitingHints() == 0; })) << describe();
    drive->wait(1);
    EXPECT_EQ(shownLetters(), shownBefore + 1) << "one letter more on the same level";
    EXPECT_EQ(coins(), before) << "the hint is free";

    // The same link again, handed over now or given at a later start, gives nothing.
    ASSERT_TRUE(handLinkToRunningGame(options.dataDir, link));
    drive->wait(4);
    EXPECT_EQ(shownLetters(), shownBefore + 1);
    relaunch();
    drive->wait(4);
    EXPECT_TRUE(log.saw("Already claimed"));
    EXPECT_EQ(DeeplinkComponent::WaitingHints(), 0);
}

TEST_F(LinksPlay, AMandatoryUpdateShowsTheUpdatePromptInPlaceOfTheLinks) {
    houseAds = false;
    launch();
    const Decimal before = coins();
    // Comes before the link is handed over, so that the link arrives when the update is already
    // required.
    DeeplinkComponent::SimulateStart(true);
    ASSERT_TRUE(handLinkToRunningGame(options.dataDir, linkOf(R"({"credits": "50", "onetimekey": "later"})")));
    drive->wait(3);
    ASSERT_TRUE(showing("WGUpdatePromptPopup")) << describe();
    EXPECT_FALSE(find("Close") && find("Close")->reachable) << "an update that must be made cannot be put off";
    EXPECT_EQ(coins(), before) << "no link is applied meanwhile";
    EXPECT_FALSE(DeeplinkComponent::Instance()->MustUpdate);
}

TEST_F(LinksPlay, EveryGameWithHintsTakesALinksFreeHintOnItsBoard) {
    houseAds = false;
    for (const char* game : {"Seekrush", "Chainlet"}) {
        SCOPED_TRACE(game);
        // Otherwise the second game would be launched with the first game's link.
        options.openLink.clear();
        open();
        // Keeps the first game's log line about a given hint from satisfying the check for the
        // second.
        log.lines.clear();
        launch(game);
        // Past the first levels' tutorials, whose windows keep the gift waiting.
        App::getBehavior()->SetPlayerLevel(30);
        App::Player()->SaveState();
        relaunch();
        // The callback looks up the driver at each use, as the same bot plays on after the next
        // relaunch.
        std::unique_ptr<GameBot> player = currentGameDefinition().makeBot([this]() -> Driver& { return *drive; });
        player->reachBoard();

        // The game's name serves as the key, so the second game's link is not taken for one
        // already claimed.
        options.openLink = linkOf(std::string(R"({"hint": 1, "onetimekey": ")") + game + "\"}");
        relaunch();
        drive->wait(3);
        ASSERT_EQ(DeeplinkComponent::WaitingHints(), 1);
        player->reachBoard();
        ASSERT_TRUE(drive->waitUntil([] { return DeeplinkComponent::WaitingHints() == 0; })) << describe();
        EXPECT_TRUE(log.saw("a free hint from a link was given"));
        drive->wait(3);
        // The streamed message is evaluated only when the check fails, so front() is not called on
        // an empty list.
        EXPECT_TRUE(log.errors.empty()) << log.errors.front();
    }
}

} // namespace
