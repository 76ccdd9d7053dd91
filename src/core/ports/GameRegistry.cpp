/*
 * Keeps the game definitions in one map by id and builds a game's application object from them.
 * registerGame stores the definition and registers a template that holds only the id; its builder
 * looks the definition up when it runs, so a replacement registered before then is the one used.
 * The lists of ids and names follow the map's order, which is that of the ids.
 */
#include "core/ports/GameRegistry.h"

#include "core/app/App.h"
#include "core/app/AppLoader.h"
#include "core/app/WordApp.h"
#include "core/config/AppConfigs.h"
#include "core/device/DateTimeCheat.h"
#include "core/player/Player.h"
#include "core/text/LanguageSelection.h"
#include "core/text/Localization.h"
#include "engine/scene/Scene.h"

#include <map>

namespace {

engine::Static<std::map<WordGames::GameNames, GameDefinition>> games;

/// The application object of a game: its configuration, its player, the application itself, its texts and its clock,
/// on one node.
void buildApplication(engine::Node& node, WordGames::GameNames id) {
    AppConfigs& configs = node.add<AppConfigs>();
    // Without its configuration the node gets nothing more: no WordApp, no player and no texts.
    if (!configs.Load(id))
        return;
    const GameDefinition* game = findGame(id);
    WordApp& app = node.add<WordApp>();
    app.appConfigs = &configs;
    app.playerData = game && game->makePlayer ? game->makePlayer() : std::make_shared<WordPlayer>();
    node.add<Localization>().setLocalizedCurrency(configs.storeConfig.CurrencyTheme.MainCurrencyPrettyName);
    node.add<SetLangugeFromOS>();
    node.add<DateTimeCheat>();
}

} // namespace

void registerGame(GameDefinition game) {
    // Copied first, because `game` is moved into the map below while the template still needs the
    // id.
    const WordGames::GameNames id = game.id;
    engine::registerTemplate(AppLoader::TemplatePath(id), [id](engine::Node& node) { buildApplication(node, id); });
    games->insert_or_assign(id, std::move(game));
}

const GameDefinition* findGame(WordGames::GameNames id) {
    const auto found = games->find(id);
    // The pointer leads into the map: registering another game leaves it valid, and registering
    // the same id again changes the definition behind it.
    return found == games->end() ? nullptr : &found->second;
}

std::vector<WordGames::GameNames> registeredGames() {
    std::vector<WordGames::GameNames> ids;
    for (const auto& [id, game] : *games)
        ids.push_back(id);
    return ids;
}

const GameDefinition& currentGameDefinition() {
    if (const GameDefinition* game = findGame(App::Game()))
        return *game;
    static const GameDefinition standIn;
    return standIn;
}

std::vector<std::string> registeredGameNames() {
    std::vector<std::string> names;
    for (const WordGames::GameNames id : registeredGames())
        names.push_back(WordGames::ToString(id));
    return names;
}
