#pragma once

/// Lists the hidden-word game.
void registerHiddenWordGame();
