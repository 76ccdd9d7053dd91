#include "core/config/GameNames.h"

#include <utility>

namespace WordGames {
namespace {

/// In the order of the enumeration, which the game selector walks.
constexpr std::pair<GameNames, std::string_view> kNames[] = {
#define WORDGAMES_GAME_NAME(name, number) {GameNames::name, #name},
    WORDGAMES_EACH_GAME(WORDGAMES_GAME_NAME)
#undef WORDGAMES_GAME_NAME
};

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
