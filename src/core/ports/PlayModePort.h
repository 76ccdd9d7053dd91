#pragma once

#include <optional>
#include <string>

#include "core/ports/Port.h"

/// Whether the level on screen is a daily challenge rather than one of the game.
class PlayModePort {
public:
    virtual ~PlayModePort() = default;

    virtual bool playingChallenge() { return false; }
    /// False leaves the challenge.
    virtual void setPlayingChallenge(bool /*playing*/) {}
    /// For analytics: the stage being played, and its word.
    virtual std::string stageForTracking() { return {}; }
    virtual std::string levelForTracking() { return {}; }

    struct OpenChallenge {
        bool evening = false;
        /// Of five.
        int stagesDone = 0;
    };
    /// The challenge that can be played now and is not complete yet.
    virtual std::optional<OpenChallenge> openChallenge() { return std::nullopt; }
};
