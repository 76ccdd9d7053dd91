// Every button leads somewhere a player can see: the inbox, the house ads, the pages, the invitation, Escape.
#include "core/app/App.h"
#include "core/config/GameNames.h"
#include "core/device/DateTimeCheat.h"
#include "core/player/Player.h"
#include "core/ports/GameBehavior.h"
#include "core/text/Localization.h"
#include "desktop/notifications/DesktopNotifications.h"
#include "engine/host/System.h"
#include "engine/storage/Files.h"
#include "engine/storage/Preferences.h"
#include "games/letterwheel/play/MainController.h"
#include "services/server/ServerHandler.h"
#include "support/PlayTest.h"
#include "support/WheelBot.h"

#include <gmock/gmock.h>

#include <cmath>
#include <ctime>

using namespace engine;

namespace {

class WaysPlay : public PlayTest {};

TEST_F(WaysPlay, TheInboxOpensAReminderThatFellDueWhileTheGameWasClosed) {
    launch();
    // The level and the preferences are written out before close(), because the reminder has to
    // meet a player who is already under way at the next launch.
    App::getBehavior()->SetPlayerLevel(8);
    App::Player()->SaveState();
    commitPreferences();
    close();
    // A reminder of a free hint, due an hour ago.
    Outbox outbox = readOutbox(readFile(data.path / DesktopNotifications::kFile).value_or("")).value_or(Outbox());
    // Added to whatever the outbox already holds; a missing or unreadable file counts as an empty
    // one. The calendar runs in milliseconds and the due time in seconds, hence the division
    // before an hour is taken off. The game is closed meanwhile, so the next launch reads this
    // file.
    outbox.waiting.push_back({.type = 2,
                              .title = "Quillrush",
                              .message = "Almost there! Here is a FREE Hint to keep you going!",
                              .extraData = R"({"scene":1,"hint":1,"notification_type":"free_hint_reengage"})",
                              .due = calendar / 1000 - 3600});
    ASSERT_TRUE(writeFileAtomically(data.path / DesktopNotifications::kFile, writeOutbox(outbox)));
    launch();
    ASSERT_TRUE(find("Notifications")) << describe();
    tap("Notifications");
    drive->wait(1);
    tap("Open");
    // The board, soon after the list closes, and on it the hint.
    drive->wait(3.5);
    EXPECT_NE(MainController::instance(), nullptr) << "the reminder leads to the board\n" << describe();
    drive->wait(2);
    EXPECT_TRUE(log.saw("a free hint from a link was given"));
}

TEST_F(WaysPlay, AHouseAdsVisitStartsTheAdvertisedGameBesideThisOne) {
    houseAds = true;
    launch();
    App::getBehavior()->SetPlayerLevel(40);
    App::Player()->SaveState();
    // Both are marked as seen before the relaunch, so the board comes up as it does for a player
    // who has already met them.
    prefs().setInt("seen_adscontrol", 1);
    prefs().setInt("seen_freehint", 1);
    relaunch();
    WheelBot bot{*this};
    bot.reachBoard();
    ASSERT_TRUE(drive->waitUntil([&] { return find("VisitBanner").has_value(); })) << describe();
    // Only the growth by one is checked, since copies started earlier may already be listed.
    const std::size_t before = system::startedCopies().size();
    tap("VisitBanner");
    ASSERT_EQ(system::startedCopies().size(), before + 1);
    const std::vector<std::string> started = system::startedCopies().back();
    // The size is asserted first because the four entries are then read by index: a flag and the
    // game's name, a flag and the locale.
    ASSERT_EQ(started.size(), 4u);
    EXPECT_EQ(started[0], "--game");
    EXPECT_NE(started[1], "Quillrush") << "another of our games";
    EXPECT_NE(WordGames::FindGame(started[1]), std::nullopt) << started[1] << " is one this program holds";
    EXPECT_EQ(started[2], "--locale");
    EXPECT_EQ(started[3], "en-US");
    EXPECT_TRUE(sees("Opening " + started[1] + "…")) << describe();

    // The player's own language, over the device's.
    Localization::instance()->setCurrentLanguage("es");
    tap("VisitBanner");
    const std::vector<std::string> inSpanish = system::startedCopies().back();
    ASSERT_EQ(inSpanish.size(), 4u);
    EXPECT_EQ(inSpanish[3], "es");
    // The second visit may advertise another game, so the expected text is built from the name
    // that was started.
    EXPECT_TRUE(drive->waitUntil([&] { return sees("Abriendo " + inSpanish[1] + "…"); }, 6)) << describe();
}

TEST_F(WaysPlay, TheSupportDeskIsToldWhatThePlayerHolds) {
    launch();
    const std::string coins = "coins: " + App::Player()->credits().toString();
    // A missing file reads as empty text, so the search below fails instead of the read.
    const std::string kits = readFile(data.path / "sdk-events.jsonl").value_or("");
    EXPECT_NE(kits.find(R"("currencies":")" + coins + "\""), std::string::npos) << kits.substr(0, 2000);
}

TEST_F(WaysPlay, TheServerInsideTheProgramKeepsTheApplicationsClock) {
    launch();
    // The run's clock starts on a day of its own, not the machine's: the server's time is the run's.
    ASSERT_GT(
        std::abs(
            (DateTime::utcNow() - DateTime::fromUnixSeconds(static_cast<double>(std::time(nullptr)))).totalSeconds()),
        3600.0)
        << "the test calendar is not today";
    EXPECT_NEAR((ServerHandler::ServerTime() - DateTime::utcNow()).totalSeconds(), 0, 5);
    // A tester's shift of the clock is the server's too, and the server's time never runs back.
    const DateTime before = ServerHandler::ServerTime();
    // The shift goes into DateTimeCheat, so the comparison after the flush is made with its UtcNow
    // and not with the plain DateTime used above.
    DateTimeCheat::AddSecondsStatic(3600, false);
    ServerHandler::Instance()->RequestDataFlush(true, false);
    drive->wait(2);
    EXPECT_NEAR((ServerHandler::ServerTime() - DateTimeCheat::UtcNow()).totalSeconds(), 0, 5);
    EXPECT_GT(ServerHandler::ServerTime(), before);
}

/// Escape goes back from a game's level list, as its button does.
class EscapeFromLevels : public testing::TestWithParam<const char*>, public GameRun {};

TEST_P(EscapeFromLevels, EscapeLeavesTheLevelList) {
    // Set before launch(), so each parameter starts its own game.
    options.game = GetParam();
    launch();
    tap("Levels");
    drive->wait(1.5);
    // The Levels button stands for the main screen: covered by the list it cannot be found. The
    // check before Escape proves that the list did open; without it the test would pass with
    // nothing to leave.
    const auto lobby = [this] { return find("Levels").has_value(); };
    ASSERT_FALSE(lobby()) << "the level list covers the main screen\n" << describe();
    drive->key("Escape");
    drive->wait(1.5);
    EXPECT_TRUE(lobby()) << describe();
}

INSTANTIATE_TEST_SUITE_P(Games, EscapeFromLevels, testing::Values("Seekrush", "Burrowly", "Chainlet", "Brickwise"));

} // namespace

namespace {

TEST_F(WaysPlay, EscapeClosesThePausePanelAfterTheLanguageChanged) {
    launch();
    App::getBehavior()->SetPlayerLevel(10);
    App::Player()->SaveState();
    relaunch();
    tap("Play");
    drive->wait(2.5);
    drive->key("Escape");
    drive->wait(1);
    ASSERT_TRUE(showing("WGSettingsPopup")) << describe();
    tap("Language");
    drive->wait(1);
    tap("ESPAÑOL");
    tap("CONFIRM");
    drive->wait(1.5);
    // Confirming the language must bring the settings popup back up, as the Escape that follows is
    // meant for it.
    ASSERT_TRUE(showing("WGSettingsPopup")) << describe();
    drive->key("Escape");
    drive->wait(1);
    EXPECT_FALSE(showing("WGSettingsPopup")) << describe();
    // One Escape closes and the next opens. Trying both shows that the key still reaches the game
    // after the change of language, not merely that the popup went away.
    drive->key("Escape");
    drive->wait(1);
    EXPECT_TRUE(showing("WGSettingsPopup")) << "and the next Escape pauses again\n" << describe();
}

} // namespace
