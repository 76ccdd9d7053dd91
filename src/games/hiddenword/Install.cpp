#include "games/hiddenword/Install.h"

#include "core/ports/GameRegistry.h"
#include "engine/scene/Scene.h"
#include "games/hiddenword/BurrowlyBot.h"
#include "games/hiddenword/levels/BWDataParser.h"
#include "games/hiddenword/levels/PlayerVars.h"
#include "games/hiddenword/play/BurrowlyBehavior.h"
#include "games/hiddenword/play/BurrowlyController.h"
#include "games/hiddenword/play/LevelSave.h"
#include "games/hiddenword/views/GameViews.h"

#include <nlohmann/json.hpp>

void registerHiddenWordGame() {
    registerGame(
        {.id = WordGames::GameNames::Burrowly,
         .makeBehavior = [] { return std::make_unique<BurrowlyBehavior>(); },
         .install = [] { engine::registerScene(0, "Burrowly", Burrowly::buildBurrowlyScene); },
         // A meadow at dawn: peach to meadow green.
         .palette = {0xF4A582, 0xF9D2A8, 0xB9DC8C, 0xFFF8EC, 0xD8B58E, 0x3A2819, 0x9BD36A, false},
         .windowsFollowScreens = true,
         .requestsLevelData = true,
         .giveFreeHint =
             [] {
                 Burrowly::BurrowlyController* play = Burrowly::BurrowlyController::Instance();
                 // Asked first, since the game's hint counts a request even when it reveals nothing.
                 return play && play->CanGiveHint() && play->GiveHint();
             },
         .makeBot = [](GameBot::DriverSource driver) { return std::make_unique<BurrowlyBot>(std::move(driver)); },
         .longPlay = {{.shortLevels = 8, .fullLevels = 200, .shortFirstLevel = 30},
                      {.locale = "es-MX", .shortLevels = 8, .fullLevels = 200, .shortFirstLevel = 30}},
         // Sixteen keys in three rows (the most of the shipped levels), two rows, and the last shipped level; in
         // Spanish the last two, of the most letters and the longest words, and one of two rows.
         .layoutLevels = {{"en", {85, 71, 120}}, {"es", {120, 119, 48}}},
         .inputReaders = {{"saved hidden-word level",
                           [](std::string_view text) { Burrowly::readLevelSave(std::string(text)); }},
                          {"hidden-word level variables",
                           [](std::string_view text) { Burrowly::PlayerVars::parse(std::string(text)); }},
                          {"hidden-word level file", [](std::string_view text) {
                               for (const engine::Json& record : Burrowly::readLevelFile(text, "level file"))
                                   if (const auto level = Burrowly::levelOfRecord(record, 1))
                                       level->letterPool();
                           }}}});
}
