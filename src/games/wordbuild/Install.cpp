#include "games/wordbuild/Install.h"

void registerWordBuildGame() {}
