#include "core/ports/GameBot.h"

#include "core/app/App.h"
#include "core/player/Player.h"

#include <fmt/format.h>
#include <stdexcept>

int GameBot::progress() const {
    const Player* player = App::Player();
    return player ? player->level() : 0;
}

bool GameBot::showing(std::string_view component) const {
    return std::ranges::any_of(see(), [&](const engine::Driver::Item& item) { return item.has(component); });
}

std::string GameBot::describe() const {
    std::string lines;
    for (const engine::Driver::Item& item : see())
        lines += fmt::format("  {} \"{}\"{}\n", item.path, item.text, item.reachable ? "" : " (covered)");
    return lines;
}

void GameBot::fail(std::string_view problem) const {
    throw std::runtime_error(fmt::format("{}; on screen:\n{}", problem, describe()));
}
