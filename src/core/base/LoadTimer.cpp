#include "core/base/LoadTimer.h"

#include "engine/base/Clock.h"

#include <fmt/format.h>

void LoadTimer::StartTimer(const std::string& title, bool stopOnLevelWasLoaded) {
    timers.try_emplace(title, LoadTimerData{engine::clock::realSeconds(), stopOnLevelWasLoaded});
}

void LoadTimer::StopTimer(const std::string& title) {
    const auto found = title.empty() ? timers.end() : timers.find(title);
    if (found == timers.end()) {
        loadTimes += fmt::format("error, {:.4f}ms\n", -1000.0);
        return;
    }
    const double elapsed = (engine::clock::realSeconds() - found->second.startTime) * 1000;
    timers.erase(found);
    loadTimes += fmt::format("{}, {:.4f}ms\n", title, elapsed);
}

void LoadTimer::onFrame() {
    if (!std::exchange(levelWasLoaded, false))
        return;
    std::vector<std::string> due;
    for (const auto& [title, timer] : timers)
        if (timer.stopOnLevelLoaded)
            due.push_back(title);
    for (const std::string& title : due)
        StopTimer(title);
}
