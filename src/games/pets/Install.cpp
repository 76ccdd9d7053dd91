#include "games/pets/Install.h"

void registerPetsGame() {}
