#include "games/wordbuild/Install.h"

#include "core/ports/GameRegistry.h"
#include "engine/scene/Scene.h"
#include "games/wordbuild/play/BrickwiseBehavior.h"
#include "games/wordbuild/views/Screens.h"

void registerWordBuildGame() {
    registerGame({.id = WordGames::GameNames::Brickwise,
                  .makeBehavior = [] { return std::make_unique<BrickwiseBehavior>(); },
                  .install =
                      [] {
                          Brickwise::registerBrickwisePopups();
                          engine::registerScene(0, "Brickwise", Brickwise::buildBrickwiseScene);
                      }});
}
