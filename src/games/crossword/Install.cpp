#include "games/crossword/Install.h"

#include "core/ports/GameRegistry.h"
#include "engine/scene/Scene.h"
#include "games/crossword/play/ChainletBehavior.h"
#include "games/crossword/views/Screens.h"

void registerCrosswordGame() {
    registerGame({.id = WordGames::GameNames::Chainlet,
                  .makeBehavior = [] { return std::make_unique<ChainletBehavior>(); },
                  .install =
                      [] {
                          Chainlet::registerChainletPopups();
                          engine::registerScene(0, "Chainlet", Chainlet::buildChainletScene);
                      }});
}
