#pragma once

#include "engine/base/Static.h"

#include <optional>
#include <string>

namespace WordGames {

/// The games of the family. Their names are also the texts of the game selector and their resource folders.
enum class GameNames {
    None = 0,
    Quillrush = 1,
    Seekrush = 2,
    Burrowly = 3,
    Pebblet = 4,
    Chainlet = 5,
    Brickwise = 6,
    Kindlet = 7,
    Glimmerbox = 8,
    Keelwise = 9,
    Saverly = 10,
    Zestrel = 11,
    Critterkin = 12,
    Sudoku = 14,
};

/// Follows App::Game from the application's first frame on.
inline engine::Static<GameNames> currentGame;

/// The name as it is written above; the number for a value that has none.
std::string ToString(GameNames game);
/// The game of exactly that name.
std::optional<GameNames> FindGame(std::string_view name);

} // namespace WordGames
