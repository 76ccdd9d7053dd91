#include "games/wordsearch/Install.h"

#include "core/ports/GameRegistry.h"
#include "engine/scene/Scene.h"
#include "games/wordsearch/play/WordSearchBehavior.h"
#include "games/wordsearch/views/Screens.h"

void registerWordSearchGame() {
    registerGame({.id = WordGames::GameNames::Seekrush,
                  .makeBehavior = [] { return std::make_unique<WordSearchBehavior>(); },
                  .install =
                      [] {
                          WordSearch::registerWordSearchPopups();
                          engine::registerScene(0, "WordSearch", WordSearch::buildWordSearchScene);
                      }});
}
