#pragma once

#include "core/config/GameNames.h"

#include <memory>
#include <vector>

class GameBehavior;
class Player;

/// What the shared code must know to run one game.
struct GameDefinition {
    WordGames::GameNames id = WordGames::GameNames::None;
    std::function<std::unique_ptr<GameBehavior>()> makeBehavior;
    /// Registers the game's scenes, templates and ports. Runs only for the game that is played, once App::Game is set
    /// and before the application object exists.
    std::function<void()> install;
    /// Empty for a game whose player is a plain WordPlayer.
    std::function<std::shared_ptr<Player>()> makePlayer;
};

/// Lists a game, and registers its application template. A later one replaces an earlier one of the same id.
void registerGame(GameDefinition game);
/// Null for a game that is not listed.
const GameDefinition* findGame(WordGames::GameNames id);
std::vector<WordGames::GameNames> registeredGames();
