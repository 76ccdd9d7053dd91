#include "app/Application.h"

#include "core/app/AppLoader.h"
#include "desktop/Install.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Resources.h"
#include "games/letterwheel/Install.h"
#include "games/wordsearch/Install.h"
#include "services/Install.h"
#include "shell/Install.h"
#include "ui/Install.h"

std::vector<std::string> playableGames() {
    return {"Quillrush", "Pebblet", "Kindlet", "Glimmerbox", "Keelwise", "Saverly", "Zestrel", "Seekrush"};
}

void startApplication(const LaunchOptions& options) {
    if (!options.game.empty())
        engine::resources::replace("perGameConfigs/currentGame", options.game);
    registerLetterWheelGames();
    registerWordSearchGame();
    const std::string server = installDesktop({.server = options.server,
                                               .locale = options.locale,
                                               .testDevice = options.testDevice,
                                               .dataFolder = options.dataDir});
    installUi();
    installServices(server);
    installShell();
    if (bootApplication())
        engine::loadScene(0);
    else
        engine::quit(1);
}
