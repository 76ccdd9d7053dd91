/*
 * Registers the crossword with the shared game registry as one record of settings and callbacks.
 * The callbacks create the behavior, scene and bot when they are called, so registering builds no
 * board and starts no play. The input readers take raw text for saved levels, player variables,
 * saved letters and level files, and run it through the game's own parsing. Readers that produce a
 * level pass it on to a shared helper, which lays it on a temporary board.
 */
#include "games/crossword/Install.h"

#include "core/ports/GameRegistry.h"
#include "engine/scene/Scene.h"
#include "games/crossword/CrosswordBot.h"
#include "games/crossword/board/Board.h"
#include "games/crossword/levels/CHLDataParser.h"
#include "games/crossword/levels/CHLLevel.h"
#include "games/crossword/levels/PlayerVars.h"
#include "games/crossword/play/ChainletBehavior.h"
#include "games/crossword/play/ChainletController.h"
#include "games/crossword/views/Screens.h"

#include <nlohmann/json.hpp>

namespace {

/// Checks a level and lays it on a board, as resuming and starting play do.
void layOut(const std::optional<Chainlet::CHLLevel>& level) {
    // Text that yields no level ends here, so a failed parse counts as an ordinary outcome for the
    // readers.
    if (!level)
        return;
    Chainlet::layoutHolds(*level);
    Chainlet::Board board;
    // Generate leaves out placements that reach outside the grid, so a level with bad ones still
    // becomes a board, only with fewer fields.
    board.Generate(level->FixedRequiredWords, Chainlet::levelFields(*level), level->GridWidth, level->GridHeight,
                   level->ExtraWords);
}

} // namespace

void registerCrosswordGame() {
    registerGame(
        {.id = WordGames::GameNames::Chainlet,
         .makeBehavior = [] { return std::make_unique<ChainletBehavior>(); },
         .install =
             [] {
                 Chainlet::registerChainletPopups();
                 engine::registerScene(0, "Chainlet", Chainlet::buildChainletScene);
             },
         .palette = {0x0B3F4A, 0x1C7A80, 0xF5C15A, 0xFFF8E7, 0xD6B98A, 0x12343A, 0xFFB648, false},
         .firstScenery = Chainlet::ChainletBackgroundController::kNightScenery,
         .windowsFollowScreens = true,
         .giveFreeHint =
             [] {
                 // Instance may give null; the answer is then false, the same as when no hint
                 // could be given.
                 Chainlet::ChainletController* play = Chainlet::ChainletController::Instance();
                 return play && play->GiveHint();
             },
         .makeBot = [](GameBot::DriverSource driver) { return std::make_unique<CrosswordBot>(std::move(driver)); },
         .longPlay = {{.shortLevels = 6, .fullLevels = 200}, {.locale = "es-MX", .shortLevels = 6, .fullLevels = 200}},
         // The largest shipped board, a generated board of the largest size (12 by 12, in Spanish 12 by 11), and the
         // generated level of the most words in the first thousand; in Spanish the shipped one is a nine by nine board
         // of eight words up to six letters.
         .layoutLevels = {{"en", {31, 139, 140}}, {"es", {119, 139, 140}}},
         .inputReaders =
             {{"saved crossword level", [](std::string_view text) { layOut(Chainlet::CHLLevel::Deserialize(text)); }},
              {"saved crossword player vars", [](std::string_view text) { Chainlet::PlayerVars::deserialize(text); }},
              {"saved crossword letters",
               [](std::string_view text) {
                   // CAT takes cells 3, 4 and 5 and BAR takes 1, 4 and 7, so they share the A in
                   // cell 4. With nine cells, the saved letters must come to nine characters once
                   // line breaks are removed, or DeserializeProgress refuses them.
                   Chainlet::Board board;
                   board.Generate({"CAT", "BAR"},
                                  {Chainlet::Field({0, 1}, Chainlet::Direction::HORIZONTAL, 3, "CAT"),
                                   Chainlet::Field({1, 0}, Chainlet::Direction::VERTICAL, 3, "BAR")},
                                  3, 3, {});
                   // What stands before the separator is the letters and what follows is the hint
                   // list. Without a separator the whole text is letters and the hint list is
                   // empty.
                   const std::size_t split = text.find('\x1f');
                   board.DeserializeProgress(std::string(text.substr(0, split)), split == std::string_view::npos
                                                                                     ? std::string_view{}
                                                                                     : text.substr(split + 1));
               }},
              {"crossword level file", [](std::string_view text) {
                   if (const auto records = Chainlet::readLevelFile(text, 1))
                       for (const engine::Json& record : *records)
                           layOut(Chainlet::CHLLevel::LevelFromJSON(record));
               }}}});
}
