#include "engagement/Install.h"

void installEngagement() {}
