#include "core/base/FrameSkipper.h"

void FrameSkipper::onFrame() {
    if (disableSkip)
        return;
    if (frameSkipper % period == 0) {
        UpdateLogic();
        if (updateLogic)
            updateLogic();
        frameSkipper = 0;
    }
    ++frameSkipper;
}
