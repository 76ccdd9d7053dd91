#include "debug/Install.h"

void installDebug() {}
