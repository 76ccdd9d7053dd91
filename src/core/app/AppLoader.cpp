#include "core/app/AppLoader.h"

#include "core/app/WordApp.h"
#include "core/ports/GameRegistry.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Resources.h"

namespace {

constexpr const char* kSelector = "perGameConfigs/currentGame";
constexpr int kFailure = 1;

engine::Static<bool> loaded;

bool giveUp(const std::string& reason) {
    engine::logError(reason);
    engine::quit(kFailure);
    return false;
}

/// The game given, or else the build's; none when the build names none.
std::optional<WordGames::GameNames> chooseGame(std::optional<WordGames::GameNames> chosen) {
    if (chosen)
        return chosen;
    const std::optional<std::string> selector = engine::resources::text(kSelector);
    if (!selector)
        return std::nullopt;
    return WordApp::GetGameEnum(*selector);
}

} // namespace

std::string AppLoader::TemplatePath(WordGames::GameNames game) {
    const std::string name = WordGames::ToString(game);
    return "game/" + name + "/WordApp_" + name;
}

void AppLoader::onCreate() {
    LoadNameAndConfig();
    node().destroy();
}

bool AppLoader::LoadNameAndConfig() {
    const std::optional<WordGames::GameNames> game = chooseGame(chosen);
    if (!game)
        return giveUp(std::string("App.LoadNameAndConfig(): Could not load ") + kSelector);
    App::SetGame(*game);
    const std::string name = WordGames::ToString(*game);
    const engine::Template stored = engine::findTemplate(TemplatePath(*game));
    if (!stored)
        return giveUp("App.LoadNameAndConfig(): Could not load WordApp_" + name);
    const engine::Node& copy = engine::instantiate(stored);
    if (!copy.get<App>() || !copy.get<App>()->appConfigs)
        return giveUp("App.LoadNameAndConfig(): the configuration of " + name + " could not be read");
    loaded = true;
    return true;
}

bool bootApplication(std::optional<WordGames::GameNames> game) {
    const std::optional<WordGames::GameNames> chosen = chooseGame(game);
    if (!chosen)
        return giveUp(std::string("App.LoadNameAndConfig(): Could not load ") + kSelector);
    App::SetGame(*chosen);
    if (const GameDefinition* definition = findGame(*chosen); definition && definition->install)
        definition->install();
    engine::createNode("AppLoader", [&](engine::Node& node) { node.add<AppLoader>(*chosen); });
    return *loaded;
}
