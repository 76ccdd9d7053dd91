#pragma once

/// Lists the Sudoku game.
void registerSudokuGame();
