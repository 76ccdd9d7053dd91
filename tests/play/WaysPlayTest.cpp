// Every button leads somewhere a player can see: the inbox, the house ads, the pages, the invitation, Escape.
#include "core/app/App.h"
#include "core/config/GameNames.h"
#include "core/player/Player.h"
#include "core/ports/GameBehavior.h"
#include "desktop/notifications/DesktopNotifications.h"
#include "engine/host/System.h"
#include "engine/storage/Files.h"
#include "engine/storage/Preferences.h"
#include "games/letterwheel/play/MainController.h"
#include "support/PlayTest.h"
#include "support/WheelBot.h"

#include <gmock/gmock.h>

using namespace engine;

namespace {

class WaysPlay : public PlayTest {};

TEST_F(WaysPlay, TheInboxOpensAReminderThatFellDueWhileTheGameWasClosed) {
    launch();
    App::getBehavior()->SetPlayerLevel(8);
    App::Player()->SaveState();
    commitPreferences();
    close();
    // A reminder of a free hint, due an hour ago.
    Outbox outbox = readOutbox(readFile(data.path / DesktopNotifications::kFile).value_or("")).value_or(Outbox());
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
    prefs().setInt("seen_adscontrol", 1);
    prefs().setInt("seen_freehint", 1);
    relaunch();
    WheelBot bot{*this};
    bot.reachBoard();
    ASSERT_TRUE(drive->waitUntil([&] { return find("VisitBanner").has_value(); })) << describe();
    const std::size_t before = system::startedCopies().size();
    tap("VisitBanner");
    ASSERT_EQ(system::startedCopies().size(), before + 1);
    const std::vector<std::string> started = system::startedCopies().back();
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[0], "--game");
    EXPECT_NE(started[1], "Quillrush") << "another of our games";
    EXPECT_NE(WordGames::FindGame(started[1]), std::nullopt) << started[1] << " is one this program holds";
}

} // namespace
