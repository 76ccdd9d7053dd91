#pragma once

#include "core/ports/Port.h"
#include "engine/base/Static.h"

#include <functional>
#include <map>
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

    /// What features of the console's own level lend it, by name, whatever the order of installation: texts for its
    /// pages, and actions that take a number. Absent ones show nothing and do nothing.
    ///
    ///     DebugConsolePort::lendText("WildWeekendEventInfo", [] { return weekend().describe(); });
    ///     DebugConsolePort::lendCount("GainLevelComplete", [](int levels) { weekend().gain(levels); });
    static void lendText(const std::string& name, std::function<std::string()> text) {
        (*texts)[name] = std::move(text);
    }
    static void lendCount(const std::string& name, std::function<void(int)> action) {
        (*counts)[name] = std::move(action);
    }
    static std::string lentText(const std::string& name) {
        const auto found = texts->find(name);
        return found != texts->end() && found->second ? found->second() : std::string{};
    }
    /// False when nothing was lent under that name.
    static bool useCount(const std::string& name, int value) {
        const auto found = counts->find(name);
        if (found == counts->end() || !found->second)
            return false;
        found->second(value);
        return true;
    }

private:
    static inline engine::Static<std::map<std::string, std::function<std::string()>>> texts;
    static inline engine::Static<std::map<std::string, std::function<void(int)>>> counts;
};
