#include "games/hiddenword/Install.h"

#include "core/ports/GameRegistry.h"
#include "engine/scene/Scene.h"
#include "games/hiddenword/play/BurrowlyBehavior.h"
#include "games/hiddenword/views/GameViews.h"

void registerHiddenWordGame() {
    registerGame({.id = WordGames::GameNames::Burrowly,
                  .makeBehavior = [] { return std::make_unique<BurrowlyBehavior>(); },
                  .install = [] { engine::registerScene(0, "Burrowly", Burrowly::buildBurrowlyScene); }});
}
