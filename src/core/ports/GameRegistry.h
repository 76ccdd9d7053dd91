#pragma once

#include "core/config/GameNames.h"
#include "core/ports/GameBot.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class GameBehavior;
class Player;

/// A game's own colours, from which the look kit makes its theme; the scenery is the game's by its name.
struct GamePalette {
    std::uint32_t skyTop = 0x1D1F52, skyMiddle = 0x4B3A8C, horizon = 0xE58A7B;
    std::uint32_t tile = 0xFFF6E3, lip = 0xD8B98C, ink = 0x2B2250, accent = 0xFFC145;
    bool stars = true;
    /// Letters in the logo's first row when the name is too long for one: a syllable's end (GLIMMER|BOX). 0 breaks
    /// at the syllable the name's own spelling suggests.
    int logoBreak = 0;
};

/// One long-play round of a game: in a locale, so many levels in the short round and in the full one.
struct LongPlayRound {
    std::string locale = "en-US";
    int shortLevels = 8;
    int fullLevels = 100;
    /// The short round starts here, past the levels that bring new buttons and tutorials.
    int shortFirstLevel = 1;
};

/// A reader of outside input (a level file, a saved level) that the fuzzing feeds; it must never crash.
struct InputReader {
    std::string name;
    std::function<void(std::string_view)> read;
};

/// What the shared code must know to run one game.
struct GameDefinition {
    WordGames::GameNames id = WordGames::GameNames::None;
    std::function<std::unique_ptr<GameBehavior>()> makeBehavior;
    /// Registers the game's scenes, templates and ports. Runs only for the game that is played, once App::Game is set
    /// and before the application object exists.
    std::function<void()> install;
    /// Empty for a game whose player is a plain WordPlayer.
    std::function<std::shared_ptr<Player>()> makePlayer;

    // Facts that the shared code asks in place of the game's name.
    GamePalette palette;
    /// The scenery of a first start's first screen, where the game opens on another of its scenes than the one its
    /// name gives it: the start draws it ahead. Empty for that one.
    std::string firstScenery;
    /// Popups slide with the screens of its single scene, at their pace.
    bool windowsFollowScreens = false;
    /// Asks the server for its level data once the start-up is done.
    bool requestsLevelData = false;
    /// The saved setting that holds the game's own economy knobs; empty for none.
    std::string economyKnobsKey;
    /// Reveals one hint for free on the board in play, as a link or a notification may give; false when the board
    /// cannot take one now (none is loaded, or every word is shown), so that the gift waits. Empty for a game without
    /// hints.
    std::function<bool()> giveFreeHint;

    // For the whole-game rounds. A game without a bot is not yet played by them.
    std::function<std::unique_ptr<GameBot>(GameBot::DriverSource)> makeBot;
    std::vector<LongPlayRound> longPlay{LongPlayRound{}};
    /// Levels past the banner's that the layout round opens besides its own, by the puzzles' language ("en", "es"):
    /// those with the game's largest board and its longest word in that language's content.
    std::map<std::string, std::vector<int>, std::less<>> layoutLevels;
    /// The game reads outside input in these; listed once across games by their names.
    std::vector<InputReader> inputReaders;
};

/// Lists a game, and registers its application template. A later one replaces an earlier one of the same id.
void registerGame(GameDefinition game);
/// Null for a game that is not listed.
const GameDefinition* findGame(WordGames::GameNames id);
std::vector<WordGames::GameNames> registeredGames();
/// The running game's definition; a stand-in with the defaults when it is not listed.
const GameDefinition& currentGameDefinition();
/// The listed games' names, in the order of their numbers.
std::vector<std::string> registeredGameNames();
