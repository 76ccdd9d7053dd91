/*
 * Hands the game registry what it needs to run the word-building game: factories for its behavior
 * and its bot, an install step for popups and scene, and settings. The lambdas capture nothing and
 * look up the controller when called, so registering needs no running game. The input readers at
 * the end push text through the same parsing code that levels and boards use.
 */
#include "games/wordbuild/Install.h"

#include "core/ports/GameRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/values/Json.h"
#include "games/wordbuild/BrickwiseBot.h"
#include "games/wordbuild/board/BoardData.h"
#include "games/wordbuild/levels/BKWDataParser.h"
#include "games/wordbuild/play/BKWGameMode.h"
#include "games/wordbuild/play/BrickwiseBehavior.h"
#include "games/wordbuild/play/BrickwiseController.h"
#include "games/wordbuild/views/Screens.h"

#include <nlohmann/json.hpp>

void registerWordBuildGame() {
    // Designated initializers must stand in the order in which the struct declares its members, so
    // a new entry cannot go just anywhere.
    registerGame(
        {.id = WordGames::GameNames::Brickwise,
         .makeBehavior = [] { return std::make_unique<BrickwiseBehavior>(); },
         .install =
             [] {
                 Brickwise::registerBrickwisePopups();
                 engine::registerScene(0, "Brickwise", Brickwise::buildBrickwiseScene);
             },
         // Brick red at the roofs, evening blue above.
         .palette = {0x1F2A5C, 0x6A3B6E, 0xD0643F, 0xFFF5E8, 0xD9A27C, 0x3A2116, 0xFFB457, true},
         .windowsFollowScreens = true,
         .requestsLevelData = true,
         .giveFreeHint =
             [] {
                 Brickwise::BrickwiseController* controller = Brickwise::BrickwiseController::Instance();
                 // Not while tiles move or once the board is won, as for the hint buttons.
                 Brickwise::BKWGameMode* mode = controller ? &controller->CurrentGameMode() : nullptr;
                 // The order matters: CanHint is asked before the click is passed on, and without
                 // a controller the result is false.
                 return mode && mode->CanHint() && mode->OnFreeHintClicked();
             },
         .makeBot = [](GameBot::DriverSource driver) { return std::make_unique<BrickwiseBot>(std::move(driver)); },
         .longPlay = {{.shortLevels = 6, .fullLevels = 300}, {.locale = "es-MX", .shortLevels = 6, .fullLevels = 300}},
         // Two rows of six letters, and three rows up to five, in both languages.
         .layoutLevels = {{"en", {110, 113}}, {"es", {110, 113}}},
         .inputReaders = {{"saved word-building level",
                           [](std::string_view text) {
                               // Level and board are read from the same JSON object, and the fit
                               // is tried only when both parse. The results are dropped; the
                               // reader just runs the code on the text.
                               if (const auto json = engine::parseJson(text)) {
                                   const auto level = Brickwise::levelFromJson(*json);
                                   const auto board = Brickwise::boardFromJson(*json);
                                   if (level && board)
                                       Brickwise::boardFitsLevel(*board, *level);
                               }
                           }},
                          {"word-building level file", [](std::string_view text) {
                               using namespace Brickwise;
                               ChapteredLevels levels(
                                   {NUM_PREDEFINED_LEVELS, BUILT_IN_CHAPTERS + 1, LEVELS_PER_GENERATED_CHAPTER},
                                   "BKWDataParser");
                               levels.addChapter(text, "level file");
                               // Each entry that yields a level goes through toJson and back
                               // through levelFromJson, so the saved form is exercised along with
                               // the level file's own.
                               for (const ChapteredLevels::Entry& entry : levels.chapters().front())
                                   if (const auto level = predefinedLevel(entry))
                                       levelFromJson(toJson(*level));
                           }}}});
}
