#include "games/letterwheel/ShellFeatures.h"

// The shell's letter-wheel features are being joined; until then the game plays without them.
void installLetterWheelShell() {}

std::vector<HelpPage> letterWheelHelpPages() {
    return {};
}
