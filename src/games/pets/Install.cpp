#include "games/pets/Install.h"

#include "core/ports/GameRegistry.h"
#include "engine/scene/Scene.h"
#include "games/pets/play/CritterkinBot.h"
#include "games/pets/views/Screens.h"

void registerPetsGame() {
    registerGame(
        {.id = WordGames::GameNames::Critterkin,
         .makeBehavior = [] { return std::make_unique<Critterkin::CritterkinBehavior>(); },
         .install = [] { engine::registerScene(0, "Critterkin", Critterkin::buildCritterkinScene); },
         // The shelter's garden: a clear sky blue down to the grass, warm cream tiles, a sunflower for the picks.
         .palette = {0x4FA6E8, 0x8CCBF2, 0xB8E39A, 0xFFF8E8, 0xD9B98A, 0x2E3A22, 0xFFC23D, false},
         .makeBot = [](GameBot::DriverSource driver) { return std::make_unique<CritterkinBot>(std::move(driver)); },
         // One word is one step: a thousand words in a row in the full round.
         .longPlay = {{.shortLevels = 30, .fullLevels = 1000},
                      {.locale = "es-MX", .shortLevels = 30, .fullLevels = 1000}},
         .inputReaders = {{"pets level line", [](std::string_view text) {
                               Critterkin::CritterkinLevelEditor editor;
                               editor.LoadLevelData(std::string(text));
                               for (int level = 0; level < static_cast<int>(editor.cachedLevelData.size()); ++level)
                                   editor.GetDataForLevel(level);
                           }}}});
}
