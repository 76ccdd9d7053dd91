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
    /// A short line on the testers' overlay for that many seconds; the latest replaces the one shown. Nothing off a
    /// test device.
    virtual void DisplayMessage(const std::string& /*text*/, float /*seconds*/) {}
    /// Whether the console knows a panel of that name (such as a game's GetGameSpecificDebugOptions).
    virtual bool hasPanel(const std::string& /*name*/) { return false; }
};
