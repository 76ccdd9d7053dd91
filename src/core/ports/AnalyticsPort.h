#pragma once

#include "core/ports/Port.h"
#include "engine/values/Json.h"

class TrackerManager;

/// Where the lower layers report what the player does.
class AnalyticsPort {
public:
    virtual ~AnalyticsPort() = default;

    /// Called once, while the application object is created.
    virtual void start() {}
    virtual TrackerManager* tracker() { return nullptr; }
    virtual void track(const std::string& /*event*/, const engine::Json& /*properties*/) {}
    /// The player ended the session with a quit button.
    virtual void trackQuit() {}
    /// Adds a value to the running average of that name and returns the new average. May come before start.
    virtual float runningAverage(const std::string& /*name*/, float value) { return value; }
};
