#pragma once

/// Lists the crossword game.
void registerCrosswordGame();
