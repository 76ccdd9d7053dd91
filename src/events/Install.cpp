#include "events/Install.h"

void installEvents() {}
