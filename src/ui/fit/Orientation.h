#pragma once

#include "core/base/MonoSingleton.h"

/// The orientations that a screen can be held in.
enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

/// The screen's orientation as the game asks for it: the one set, and, under auto-rotation, those it may turn to. A
/// desktop window does not turn; it keeps what was asked, as a phone's screen would be told.
struct ScreenRotation {
    ScreenOrientation orientation = ScreenOrientation::AutoRotation;
    bool portrait = true, portraitUpsideDown = true, landscapeLeft = true, landscapeRight = true;
};
ScreenRotation& screenRotation();

/// Forces or frees the screen's orientation, remembering the one before so that it can be put back. Nothing in the
/// games calls it: they all run in portrait and follow the window's shape.
class OrientationController : public MonoSingletonSelfGenerating<OrientationController> {
public:
    ScreenOrientation previous = ScreenOrientation::AutoRotation;

    void ForceOrientation(ScreenOrientation orientation);
    void SetPrevious();
    void RestoreToPreviousOrientation();
    void AllowAllOrientations();
    void ForceLandscape();
    void ForcePortrait();

private:
    void autoRotate(bool portrait, bool landscape);
};
