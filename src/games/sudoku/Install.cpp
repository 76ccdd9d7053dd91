#include "games/sudoku/Install.h"

#include "core/ports/GameRegistry.h"
#include "engine/scene/Scene.h"
#include "games/sudoku/SudokuBot.h"
#include "games/sudoku/board/SudokuModel.h"
#include "games/sudoku/play/SudokuBehavior.h"
#include "games/sudoku/play/SudokuController.h"
#include "games/sudoku/views/Screens.h"

void registerSudokuGame() {
    // A calm study: ink blue above, paper cream at the horizon, lamp light for what is chosen.
    registerGame(
        {.id = WordGames::GameNames::Sudoku,
         .makeBehavior = [] { return std::make_unique<SudokuBehavior>(); },
         .install =
             [] {
                 Sudoku::registerSudokuPopups();
                 engine::registerScene(0, "Sudoku", Sudoku::buildSudokuScene);
             },
         .palette = {0x15233F, 0x3B5581, 0xF1E4C6, 0xFFFAEE, 0xD2C19B, 0x1C2946, 0xF5B83D, false},
         .giveFreeHint =
             [] {
                 // Only once the grid is built and the clock runs, as for the hint button.
                 Sudoku::SudokuController* play = Sudoku::SudokuController::Instance();
                 return play && play->gameState == Sudoku::GameState::Playing && play->Hint();
             },
         .makeBot = [](GameBot::DriverSource driver) { return std::make_unique<SudokuBot>(std::move(driver)); },
         .longPlay = {{.shortLevels = 6, .fullLevels = 50}},
         .inputReaders = {{"saved Sudoku board", [](std::string_view text) { Sudoku::readSavedBoard(text); }}}});
}
