#include "games/sudoku/Install.h"

#include "core/ports/GameRegistry.h"
#include "engine/scene/Scene.h"
#include "games/sudoku/play/SudokuBehavior.h"
#include "games/sudoku/views/Screens.h"

void registerSudokuGame() {
    registerGame({.id = WordGames::GameNames::Sudoku,
                  .makeBehavior = [] { return std::make_unique<SudokuBehavior>(); },
                  .install =
                      [] {
                          Sudoku::registerSudokuPopups();
                          engine::registerScene(0, "Sudoku", Sudoku::buildSudokuScene);
                      }});
}
