#include "app/Application.h"

#include "core/app/AppLoader.h"
#include "core/ports/GameRegistry.h"
#include "debug/Install.h"
#include "desktop/Install.h"
#include "engagement/Install.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Resources.h"
#include "events/Install.h"
#include "games/common/PuzzleLanguage.h"
#include "services/Install.h"
#include "shell/Install.h"
#include "store/Install.h"
#include "ui/Install.h"

// Made by the build: calls the registration of every folder of src/games/.
void registerGameFolders();

void registerGames() {
    registerGameFolders();
}

std::vector<std::string> playableGames() {
    registerGames();
    return registeredGameNames();
}

void startApplication(const LaunchOptions& options) {
    if (!options.game.empty())
        engine::resources::replace("perGameConfigs/currentGame", options.game);
    registerGames();
    // A scene of an earlier run in this process may have kept its language; this run's puzzles follow its player.
    puzzles::startAfresh();
    const std::string server = installDesktop({.server = options.server,
                                               .locale = options.locale,
                                               .testDevice = options.testDevice,
                                               .dataFolder = options.dataDir,
                                               .openLink = options.openLink,
                                               .desktopNotifications = options.desktopNotifications});
    installUi();
    installServices(server);
    installShell();
    installStore();
    installEngagement();
    installEvents();
    installDebug();
    if (bootApplication())
        engine::loadScene(0);
    else
        engine::quit(1);
}
