#include "games/crossword/Install.h"

void registerCrosswordGame() {}
