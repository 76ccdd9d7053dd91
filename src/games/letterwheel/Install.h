#pragma once

/// Lists the seven letter-wheel games. The one that is played then registers its scenes, popups and ports.
void registerLetterWheelGames();
