/*
 * Changes the one shared ScreenRotation through a controller that notes the orientation before it
 * forces or frees it.
 */
#include "ui/fit/Orientation.h"

#include "engine/base/Static.h"

namespace {

engine::Static<ScreenRotation> rotation;

} // namespace

ScreenRotation& screenRotation() {
    return *rotation;
}

void OrientationController::SetPrevious() {
    // Holds a single value, so it must run before the orientation is overwritten, and a second
    // change replaces what the first one saved.
    previous = screenRotation().orientation;
}

void OrientationController::ForceOrientation(ScreenOrientation orientation) {
    SetPrevious();
    screenRotation().orientation = orientation;
}

void OrientationController::RestoreToPreviousOrientation() {
    screenRotation().orientation = previous;
}

void OrientationController::autoRotate(bool portrait, bool landscape) {
    SetPrevious();
    ScreenRotation& screen = screenRotation();
    screen.orientation = ScreenOrientation::AutoRotation;
    // Both directions of a kind are allowed together, so ForcePortrait() still permits upside-down
    // portrait.
    screen.portrait = screen.portraitUpsideDown = portrait;
    screen.landscapeLeft = screen.landscapeRight = landscape;
}

void OrientationController::AllowAllOrientations() {
    autoRotate(true, true);
}

void OrientationController::ForceLandscape() {
    autoRotate(false, true);
}

void OrientationController::ForcePortrait() {
    autoRotate(true, false);
}
