#include "store/Install.h"

void installStore() {}
