#pragma once

/// Lists the pets letter-column game.
void registerPetsGame();
