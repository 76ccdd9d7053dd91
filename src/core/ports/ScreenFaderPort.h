#pragma once

#include "core/ports/Port.h"

/// The fade to black between two scenes.
class ScreenFaderPort {
public:
    virtual ~ScreenFaderPort() = default;

    /// False when there is no fader, and the caller must load the scene itself.
    virtual bool gotoScene(int /*index*/) { return false; }
};
