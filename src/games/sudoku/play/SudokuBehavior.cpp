/*
 * Routes shell requests to the Sudoku controller and supplies the help pages. Each request looks
 * up the controller afresh and copes with there being none. The help pictures are closures that
 * draw one block of nine cells when they are given a node.
 */
#include "games/sudoku/play/SudokuBehavior.h"

#include "games/sudoku/play/SudokuController.h"
#include "ui/look/Look.h"
#include "ui/screens/UIScreenController.h"

void SudokuBehavior::PlayGame() {
    const Sudoku::SudokuController* play = Sudoku::SudokuController::Instance();
    const bool chosen = play && play->currentDifficulty != Sudoku::Difficulty::None;
    ShowScreen(chosen ? UIScreenController::GameScreenId : UIScreenController::MainScreenId);
}

void SudokuBehavior::Hack_CompleteLevelBehavior() {
    if (Sudoku::SudokuController* play = Sudoku::SudokuController::Instance())
        play->CompleteGame();
}

std::vector<HelpPage> SudokuBehavior::HowToPlayPages() {
    // One block of the board, with the cells that a page points at lit.
    const auto block = [](std::string digits, std::vector<int> lit) {
        // Both lists are captured by value, because the drawing runs after the block lambda has
        // returned.
        return [digits, lit](engine::Node& picture) {
            constexpr float kCell = 130;
            for (int i = 0; i < 9; ++i) {
                const bool on = std::ranges::find(lit, i) != lit.end();
                // Index 0 is the top-left cell: index 2 gives (130, 130), the top right, and index
                // 3 gives (-130, 0).
                const engine::Vec2 at{(i % 3 - 1) * kCell, (1 - i / 3) * kCell};
                look::plate(picture, look::at(at.x, at.y, engine::Vec2(kCell - 10)),
                            on ? look::theme().accent : look::theme().tile, 16);
                // A 0 leaves the plate blank, so the second page shows its lit cell 2 as the empty
                // one.
                if (digits[i] != '0')
                    look::label(picture, look::at(at.x, at.y, engine::Vec2(kCell - 10)),
                                look::literal(std::string(1, digits[i])), 72, look::theme().ink);
            }
        };
    };
    return {{"help_sudoku_rules", "Fill every row, column and block with the numbers 1 to 9, each once.",
             block("972518364", {})},
            {"help_sudoku_tools",
             "Tap a cell, then a number. Pick shows the answer of one cell; Check locks what is right and clears "
             "what is wrong. All of them are free.",
             block("970518364", {2})}};
}
