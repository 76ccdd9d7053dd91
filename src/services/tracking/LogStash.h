#pragma once

#include "engine/values/Json.h"

#include <map>
#include <nlohmann/json.hpp>
#include <vector>

/// One event as a tracker handed it to its service.
struct TrackedEvent {
    std::string eventName;
    engine::Json properties;
    int index = 0;

    /// Numbered, with the name in red and the properties in green, for the debug console.
    std::string ToString() const;
};

/// The last events that each service tracker sent, newest first, for the debug console. Kept for the run only.
class LogStash {
public:
    static constexpr int MaxPerStash = 20;

    static void Stash(const std::string& stash, const std::string& eventToTrack, const engine::Json& properties);
    /// Null when nothing was ever stashed under the name.
    static const std::vector<TrackedEvent>* GetStash(const std::string& stashKey);
    static const std::map<std::string, std::vector<TrackedEvent>>& GetEverything();
};
