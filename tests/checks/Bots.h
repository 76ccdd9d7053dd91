#pragma once

#include "app/Application.h"
#include "core/app/App.h"
#include "core/ports/GameRegistry.h"
#include "support/GameRun.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

/// The games whose bots the whole-game rounds play: every listed game that registered one.
inline std::vector<std::string> gamesWithBots() {
    registerGames();
    std::vector<std::string> names;
    for (const WordGames::GameNames id : registeredGames())
        if (findGame(id)->makeBot)
            names.push_back(WordGames::ToString(id));
    return names;
}

/// A test's name for a game.
inline std::string gameTestName(const testing::TestParamInfo<std::string>& info) {
    return info.param;
}

/// The running game's bot, on the run's driver.
inline std::unique_ptr<GameBot> botFor(GameRun& run) {
    const GameDefinition* game = findGame(App::Game());
    if (!game || !game->makeBot)
        throw std::runtime_error("the running game has no bot");
    return game->makeBot([&run]() -> engine::Driver& { return *run.drive; });
}
