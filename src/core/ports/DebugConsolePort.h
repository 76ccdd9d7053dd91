#pragma once

#include "core/ports/Port.h"

#include <string>

/// The testers' console and displays.
class DebugConsolePort {
public:
    virtual ~DebugConsolePort() = default;

    /// A value that a panel may be showing has changed: "Level", "Credits" or "SimulatedDate".
    virtual void propertyChanged(const std::string& /*name*/) {}
    virtual void hidePanel() {}
};
