#pragma once

#include "core/ports/Port.h"

#include <optional>

/// Where the player stands in the current game's levels.
class LevelPositionPort {
public:
    virtual ~LevelPositionPort() = default;

    /// Of the current level, as the level source counts.
    virtual int chapter() { return 0; }
    virtual int chapterLevel() { return 0; }
    /// The player is past the last known level.
    virtual bool freePlay() { return false; }
    /// For a game that keeps its own count of extra words to the next reward; none leaves it to the preferences.
    virtual std::optional<int> ownExtraWordsTarget() { return std::nullopt; }
    virtual void setOwnExtraWordsTarget(int /*target*/) {}
    /// The hints used on the level being played; none outside a level.
    virtual std::optional<int> hintsUsed() { return std::nullopt; }
};
