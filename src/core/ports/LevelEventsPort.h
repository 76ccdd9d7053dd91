#pragma once

#include "core/ports/Port.h"

/// For the timed events that count levels.
class LevelEventsPort {
public:
    virtual ~LevelEventsPort() = default;

    virtual void onLevelComplete() {}
    /// The player level from which the rating prompt may show.
    virtual int reviewPopupLevel() { return 0; }
    virtual bool canShowReview() { return false; }
};
