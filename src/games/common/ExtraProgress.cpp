/*
 * Turns a count and its target into a bar fraction, held between 0 and 1.
 */
#include "games/common/ExtraProgress.h"

#include "ui/look/Basics.h"

void ExtraProgress::setCurrent(float value) {
    count = value;
    UpdateUI();
}

void ExtraProgress::UpdateUI() {
    if (target != 0)
        node().get<look::ProgressBar>()->setValue(std::clamp(count / target, 0.0f, 1.0f));
}
