#pragma once

/// Lists the tile word-building game.
void registerWordBuildGame();
