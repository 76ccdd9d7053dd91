#pragma once

#include "core/ports/Port.h"

/// Whether the level on screen is a daily challenge rather than one of the game.
class PlayModePort {
public:
    virtual ~PlayModePort() = default;

    virtual bool playingChallenge() { return false; }
    /// False leaves the challenge.
    virtual void setPlayingChallenge(bool /*playing*/) {}
};
