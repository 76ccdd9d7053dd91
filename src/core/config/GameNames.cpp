#include "core/config/GameNames.h"

#include <array>
#include <utility>

namespace WordGames {
namespace {

using enum GameNames;

/// In the order of the enumeration, which the game selector walks.
constexpr std::array<std::pair<GameNames, std::string_view>, 14> kNames = {{
    {None, "None"},
    {Quillrush, "Quillrush"},
    {Seekrush, "Seekrush"},
    {Burrowly, "Burrowly"},
    {Pebblet, "Pebblet"},
    {Chainlet, "Chainlet"},
    {Brickwise, "Brickwise"},
    {Kindlet, "Kindlet"},
    {Glimmerbox, "Glimmerbox"},
    {Keelwise, "Keelwise"},
    {Saverly, "Saverly"},
    {Zestrel, "Zestrel"},
    {Critterkin, "Critterkin"},
    {Sudoku, "Sudoku"},
}};

} // namespace

std::string ToString(GameNames game) {
    for (const auto& [value, name] : kNames)
        if (value == game)
            return std::string(name);
    return std::to_string(static_cast<int>(game));
}

std::optional<GameNames> FindGame(std::string_view name) {
    for (const auto& [value, text] : kNames)
        if (text == name)
            return value;
    return std::nullopt;
}

} // namespace WordGames
