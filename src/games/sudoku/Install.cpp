#include "games/sudoku/Install.h"

void registerSudokuGame() {}
