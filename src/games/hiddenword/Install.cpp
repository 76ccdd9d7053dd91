#include "games/hiddenword/Install.h"

void registerHiddenWordGame() {}
