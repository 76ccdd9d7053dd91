#include "games/wordsearch/Install.h"

#include "core/ports/GameRegistry.h"
#include "engine/scene/Scene.h"
#include "games/wordsearch/WordSearchBot.h"
#include "games/wordsearch/play/SavedBoard.h"
#include "games/wordsearch/play/WordSearchBehavior.h"
#include "games/wordsearch/play/WordSearchController.h"
#include "games/wordsearch/views/Screens.h"

void registerWordSearchGame() {
    registerGame(
        {.id = WordGames::GameNames::Seekrush,
         .makeBehavior = [] { return std::make_unique<WordSearchBehavior>(); },
         .install =
             [] {
                 WordSearch::registerWordSearchPopups();
                 engine::registerScene(0, "WordSearch", WordSearch::buildWordSearchScene);
             },
         .palette = {0x14532D, 0x2F8A57, 0xDDEB9B, 0xFFFDF3, 0xC9C79F, 0x173B2A, 0xFFD23F, false, 4},
         .windowsFollowScreens = true,
         .requestsLevelData = true,
         .economyKnobsKey = "word_search",
         .giveFreeHint =
             [] {
                 WordSearch::WordSearchController* play = WordSearch::WordSearchController::Instance();
                 return play && play->GiveHint(0, {}, true);
             },
         .makeBot = [](GameBot::DriverSource driver) { return std::make_unique<WordSearchBot>(std::move(driver)); },
         .longPlay = {{.shortLevels = 6, .fullLevels = 200}},
         .inputReaders = {{"saved word-search board",
                           [](std::string_view text) { WordSearch::readSavedPlay(text); }}}});
}
