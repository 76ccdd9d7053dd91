#include "events/Install.h"

#include "events/challenge/DailyChallenge.h"

void installEvents() {
    installDailyChallenge();
}
