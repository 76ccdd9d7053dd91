#pragma once

#include "core/ports/Port.h"

/// For the timed events that count levels.
class LevelEventsPort {
public:
    virtual ~LevelEventsPort() = default;

    virtual void onLevelComplete() {}
};
