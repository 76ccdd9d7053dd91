#pragma once

#include "engine/base/Static.h"

#include <optional>
#include <string>

namespace WordGames {

/// The games of the family, each with its number. Their names are also the texts of the game selector and their
/// resource folders. A new game is one line here.
#define WORDGAMES_EACH_GAME(GAME)                                                                                      \
    GAME(None, 0)                                                                                                      \
    GAME(Quillrush, 1)                                                                                                 \
    GAME(Seekrush, 2)                                                                                                  \
    GAME(Burrowly, 3)                                                                                                  \
    GAME(Pebblet, 4)                                                                                                   \
    GAME(Chainlet, 5)                                                                                                  \
    GAME(Brickwise, 6)                                                                                                 \
    GAME(Kindlet, 7)                                                                                                   \
    GAME(Glimmerbox, 8)                                                                                                \
    GAME(Keelwise, 9)                                                                                                  \
    GAME(Saverly, 10)                                                                                                  \
    GAME(Zestrel, 11)                                                                                                  \
    GAME(Critterkin, 12)                                                                                               \
    GAME(Sudoku, 14)

enum class GameNames {
#define WORDGAMES_GAME_VALUE(name, number) name = number,
    WORDGAMES_EACH_GAME(WORDGAMES_GAME_VALUE)
#undef WORDGAMES_GAME_VALUE
};

/// Follows App::Game from the application's first frame on.
inline engine::Static<GameNames> currentGame;

/// The name as it is written above; the number for a value that has none.
std::string ToString(GameNames game);
/// The game of exactly that name.
std::optional<GameNames> FindGame(std::string_view name);

} // namespace WordGames
