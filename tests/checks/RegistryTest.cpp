// The whole-game rounds find the games through the registry; a game that registers without a bot would silently
// escape them.

#include "checks/Bots.h"

#include <gmock/gmock.h>

namespace {

TEST(Registry, EveryPlayableGameHasABotAndJoinsTheRounds) {
    const std::vector<std::string> games = playableGames();
    EXPECT_THAT(games, testing::Contains("Quillrush"));
    EXPECT_THAT(games, testing::Contains("Seekrush"));
    EXPECT_EQ(gamesWithBots(), games) << "each game registers its bot beside itself";
    for (const std::string& game : games) {
        const GameDefinition* definition = findGame(*WordGames::FindGame(game));
        EXPECT_FALSE(definition->longPlay.empty()) << game << " has no long-play round";
    }
}

} // namespace
