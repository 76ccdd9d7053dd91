/*
 * Finds things on the screen for a bot by reading a snapshot from see() and picking items by text,
 * path and reachability; nothing here presses them. find looks up a named item, while popupWayOut
 * and adCardClose choose the button that leaves what is in the way. describe turns a snapshot into
 * text, which fail throws behind the problem. Only progress asks the player instead of the screen.
 */
#include "core/ports/GameBot.h"

#include "core/app/App.h"
#include "core/player/Player.h"
#include "engine/values/Text.h"

#include <algorithm>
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
        lines += fmt::format("  {} \"{}\"{}\n", item.path, item.text,
                             item.reachable ? "" : " (covered by " + item.coveredBy + ")");
    return lines;
}

void GameBot::fail(std::string_view problem) const {
    throw std::runtime_error(fmt::format("{}; on screen:\n{}", problem, describe()));
}

std::optional<GameBot::Item> GameBot::find(std::string_view name, bool buttonsOnly) const {
    std::optional<Item> best;
    // Later matches replace earlier ones, but a held button yields only to another button: of a
    // label, a button and a label that all read the name, the button is kept. The text is compared
    // without case, the end of the path with it.
    for (Item& item : see())
        if (item.reachable && (item.button || (!buttonsOnly && (!best || !best->button))) &&
            (engine::equalsIgnoreCase(item.text, name) || item.path.ends_with(fmt::format("/{}", name))))
            best = std::move(item);
    return best;
}

std::optional<GameBot::Item> GameBot::adCardClose(const std::vector<Item>& items) {
    const auto close = std::ranges::find_if(
        items, [](const Item& item) { return item.button && item.reachable && item.path.ends_with("/CloseAd"); });
    return close == items.end() ? std::nullopt : std::optional(*close);
}

std::optional<GameBot::Item> GameBot::popupWayOut() const {
    const std::vector<Item> items = see();
    // This search asks neither for the popups' path nor about `popupsPlayedThrough`, so a card is
    // closed even over a popup that is played through.
    if (std::optional<Item> close = adCardClose(items))
        return close;
    std::optional<Item> best;
    for (const Item& item : items) {
        if (!item.button || !item.reachable || !item.path.starts_with("Run/Windows/Popups/") ||
            std::ranges::any_of(popupsPlayedThrough,
                                [&](const std::string& part) { return engine::contains(item.path, part); }))
            continue;
        if (std::ranges::any_of(popupExits, [&](const std::string& end) { return item.path.ends_with(end); }))
            return item;
        // Only a fallback: the loop goes on, since a later button may still have one of the listed
        // endings.
        if (!best)
            best = item;
    }
    return best;
}
