// Seeded random presses, drags, keys, pauses, resizes and links, in every game, with the house ads filling, the daily
// bonus, the weekend event, the rating prompt and the e-mail offer offering themselves, and the store and the daily
// challenge a tap away. Nothing may crash or log an error, and a player must still be able to finish a
// level afterwards. Run under the sanitizers by `./check asan`.

#include "checks/Bots.h"
#include "checks/Rounds.h"
#include "core/app/App.h"
#include "core/player/Player.h"
#include "core/text/Localization.h"
#include "desktop/links/DesktopLinks.h"
#include "desktop/store/TestStore.h"
#include "engagement/links/Deeplinks.h"
#include "engine/base/Random.h"
#include "engine/scene/Scene.h"
#include "support/PlayTest.h"

#include <gmock/gmock.h>

namespace {

/// A link of the game's own scheme that carries this instruction document.
std::string linkOf(const std::string& document) {
    return "wordgames://" + DeeplinkAction::Base64ForUrlEncode(document);
}

/// Links a player may be handed: good ones that pay once, ones that open a screen, and hostile ones.
const std::vector<std::string>& links() {
    static const std::vector<std::string> all = {
        linkOf(R"({"credits": "25", "onetimekey": "monkey-a"})"),
        linkOf(R"({"credits": "25", "onetimekey": "monkey-a"})"),
        linkOf(R"({"tickets": "1", "onetimekey": "monkey-b"})"),
        linkOf(R"({"scene": "1"})"),
        linkOf(R"({"scene": "99"})"),
        linkOf(R"({"url": "file:///etc/passwd"})"),
        linkOf(R"({"credits": "-500", "onetimekey": "monkey-c"})"),
        linkOf(R"([1, 2, 3])"),
        "wordgames://%%%",
        "https://example.com/x/y?g=notbase64",
        "not a link at all",
    };
    return all;
}

class Monkey : public PlayTest, public testing::WithParamInterface<std::string> {
protected:
    /// One random action of a player who does not know the game.
    void act(engine::Random& dice) {
        const engine::Vec2 size = window;
        const auto anywhere = [&] { return engine::Vec2(dice.range(0.f, size.x), dice.range(0.f, size.y)); };
        switch (dice.below(24)) {
        case 0: drive->key(keys[dice.below(static_cast<int>(keys.size()))]); break;
        case 1:
            drive->pause();
            drive->resume();
            break;
        case 2: {
            window = sizes[dice.below(static_cast<int>(sizes.size()))];
            drive->resize(window);
            break;
        }
        case 3: drive->wait(dice.range(0.f, 2.f)); break;
        case 4:
        case 5:
        case 6: {
            std::vector<engine::Vec2> points(dice.range(2, 8));
            for (engine::Vec2& point : points)
                point = anywhere();
            drive->swipe(points);
            break;
        }
        case 7:
            // A link arrives as it would from a second start of the game.
            if (dice.below(8) == 0)
                handLinkToRunningGame(options.dataDir, links()[dice.below(static_cast<int>(links().size()))]);
            break;
        case 8:
        case 9:
        case 10: {
            // Any button on screen, so that the store, the ads' cards and the daily features are met often, not by
            // the luck of a random point.
            std::vector<engine::Driver::Item> buttons;
            for (engine::Driver::Item& item : drive->see())
                if (item.button && item.reachable)
                    buttons.push_back(std::move(item));
            if (!buttons.empty())
                drive->tap(buttons[dice.below(static_cast<int>(buttons.size()))].rect.center());
            break;
        }
        default: drive->tap(anywhere());
        }
    }

    /// Plays the round, then lets the bot finish a level.
    void playRound(int actions) {
        houseAds = true;
        timedEvents = true;
        options.dataDir = data.path;
        launch(GetParam());
        drive->draws = false;
        opened();
        engine::Random dice(20261228);
        int restarts = 0;
        for (int i = 0; i < actions; ++i) {
            act(dice);
            // A random key or button may well have closed the game; the player starts it again, and plays on.
            if (host->closed()) {
                relaunch();
                drive->draws = false;
                window = {540, 960};
                ++restarts;
                opened();
            }
        }
        RecordProperty("restarts", restarts);
        drive->resize({540, 960});
        drive->draws = true;
        leaveOutsideParties();
        if (beforeBot)
            beforeBot();
        const std::unique_ptr<GameBot> bot = botFor(*this);
        bot->reachBoard();
        const int progress = bot->progress();
        const bool endless = endlessBoard();
        bot->solveLevel();
        bot->reachBoard();
        if (endless) {
            // Endless free play, as the testers' console can switch on: the level finished, the player's level
            // holds, and the next board is endless too.
            EXPECT_EQ(bot->progress(), progress);
            EXPECT_TRUE(endlessBoard()) << describe();
        } else if (endlessBoard()) {
            // The console's cheats made the level just finished the last one, and free play follows it.
            EXPECT_GE(bot->progress(), progress);
        } else {
            EXPECT_GT(bot->progress(), progress) << describe();
        }
        EXPECT_THAT(log.errors, testing::IsEmpty());
    }

    /// Closes what the desktop shows for a phone's outside parties (the test store's sheet, the share sheet, the
    /// social sign-in), as the player would before playing on: the games' bots know only the game's own popups.
    void leaveOutsideParties() {
        // In the player's language, which random play may have changed.
        const std::string cancel = Localization::Localize("desktop_cancel", "Cancel"),
                          close = Localization::Localize("desktop_close", "Close");
        for (int step = 0; step < 20; ++step, drive->frames(10)) {
            const std::vector<engine::Driver::Item> items = see();
            const auto exit = std::ranges::find_if(items, [&](const engine::Driver::Item& item) {
                return item.button && item.reachable && item.path.starts_with("Run/") &&
                       !item.path.starts_with("Run/Windows/") && (item.text == cancel || item.text == close);
            });
            if (exit == items.end())
                return;
            drive->tap(exit->rect.center());
        }
    }

    /// Whether the board on screen is one of endless free play, which raises no level: it shows the level as "∞".
    /// Only the testers' console switches it on this early in the game.
    bool endlessBoard() const { return testersCheats && sees("\xE2\x88\x9E"); }

    /// Called after every start of the game.
    std::function<void()> opened = [] {};
    /// The testers' console may have left its cheats on.
    bool testersCheats = false;
    /// Runs after the round, before the bot plays.
    std::function<void()> beforeBot;
    std::vector<std::string> keys = {"Escape", "Return", "Space", "Backspace", "A", "Tab", "AC Back"};
    /// The window's shapes that a resize picks from: a player's, from the smallest phone to a wide desktop.
    std::vector<engine::Vec2> sizes = {{540, 960}, {1080, 1920}, {768, 1024}, {1280, 720},
                                       {360, 780}, {360, 640},   {1600, 900}};
    engine::Vec2 window{540, 960};
};

TEST_P(Monkey, BreaksNothingAndLeavesTheGamePlayable) {
    playRound(rounds(1500, 100000));
}

INSTANTIATE_TEST_SUITE_P(, Monkey, testing::ValuesIn(gamesWithBots()), gameTestName);

/// The same round for a player whose device speaks Spanish.
class MonkeyInSpanish : public Monkey {};

TEST_P(MonkeyInSpanish, BreaksNothingAndLeavesTheGamePlayable) {
    options.locale = "es-MX";
    playRound(rounds(1500, 100000));
}

INSTANTIATE_TEST_SUITE_P(, MonkeyInSpanish, testing::ValuesIn(gamesWithBots()), gameTestName);

/// On a tester's device, with the testers' console open, in one game: the console's buttons and cheats are pressed
/// at random with everything else.
class MonkeyOnATestDevice : public Monkey {
protected:
    void TearDown() override { TestStore::closeTheGame = kill; }

    const std::function<void()> kill = TestStore::closeTheGame;
    int closedByTheStore = 0;
};

TEST_P(MonkeyOnATestDevice, BreaksNothingWithTheConsoleOpen) {
    options.testDevice = true;
    keys.push_back("F1");
    opened = [this] { drive->key("F1"); };
    // The test store's buttons for testers end the game at once, to test what a kill leaves; here they end it as its
    // window's close does, which the round notices and starts the game again on the same data. The purchase kill
    // round presses them in a process of their own.
    TestStore::closeTheGame = [this] {
        ++closedByTheStore;
        engine::quit();
    };
    // The bot plays on the tester's device with the cheats as the round left them; the tester closes the console's
    // panel and windows first, as its "X" buttons do.
    testersCheats = true;
    beforeBot = [this] {
        for (int step = 0; step < 10; ++step, drive->frames(10)) {
            const std::optional<Item> close = find("X");
            if (!close || !close->button)
                break;
            drive->tap(close->rect.center());
        }
    };
    playRound(rounds(1500, 100000));
    RecordProperty("closed by the test store", closedByTheStore);
}

INSTANTIATE_TEST_SUITE_P(, MonkeyOnATestDevice, testing::Values(gamesWithBots().front()), gameTestName);

} // namespace
