// Seeded random presses, drags, keys, pauses and resizes, in every game. Nothing may crash or log an error, and a
// player must still be able to finish a level afterwards. Run under the sanitizers by `./check asan`.

#include "checks/Bots.h"
#include "checks/Rounds.h"
#include "core/app/App.h"
#include "core/player/Player.h"
#include "engine/base/Random.h"
#include "support/PlayTest.h"

#include <gmock/gmock.h>

namespace {

class Monkey : public PlayTest, public testing::WithParamInterface<std::string> {
protected:
    /// One random action of a player who does not know the game.
    void act(engine::Random& dice) {
        const engine::Vec2 size = window;
        const auto anywhere = [&] { return engine::Vec2(dice.range(0.f, size.x), dice.range(0.f, size.y)); };
        switch (dice.below(20)) {
        case 0: drive->key(kKeys[dice.below(std::size(kKeys))]); break;
        case 1:
            drive->pause();
            drive->resume();
            break;
        case 2: {
            window = kSizes[dice.below(std::size(kSizes))];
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
        default: drive->tap(anywhere());
        }
    }

    static constexpr const char* kKeys[] = {"Escape", "Return", "Space", "Backspace", "A", "Tab", "AC Back"};
    static constexpr engine::Vec2 kSizes[] = {{540, 960}, {1080, 1920}, {768, 1024}, {1280, 720}, {360, 780}};
    engine::Vec2 window{540, 960};
};

TEST_P(Monkey, BreaksNothingAndLeavesTheGamePlayable) {
    launch(GetParam());
    drive->draws = false;
    engine::Random dice(20261228);
    const int actions = rounds(1500, 100000);
    int restarts = 0;
    for (int i = 0; i < actions; ++i) {
        act(dice);
        // A random key or button may well have closed the game; the player starts it again, and plays on.
        if (host->closed()) {
            relaunch();
            drive->draws = false;
            window = {540, 960};
            ++restarts;
        }
    }
    RecordProperty("restarts", restarts);
    drive->resize({540, 960});
    drive->draws = true;
    const std::unique_ptr<GameBot> bot = botFor(*this);
    bot->reachBoard();
    const int progress = bot->progress();
    bot->solveLevel();
    bot->reachBoard();
    EXPECT_GT(bot->progress(), progress);
    EXPECT_THAT(log.errors, testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(, Monkey, testing::ValuesIn(gamesWithBots()), gameTestName);

} // namespace
