#include "app/Application.h"

#include "engine/scene/Scene.h"
#include "engine/storage/Resources.h"

std::vector<std::string> playableGames() {
    return {"Quillrush", "Pebblet", "Kindlet", "Glimmerbox", "Keelwise", "Saverly", "Zestrel", "Seekrush"};
}

void startApplication(const LaunchOptions& options) {
    if (!options.game.empty())
        engine::resources::replace("perGameConfigs/currentGame", options.game);
    engine::loadScene(0);
}
