#pragma once

#include "engine/base/Static.h"

#include <functional>
#include <optional>
#include <string>

/// Single questions and actions that the services need of higher layers. Each layer sets those that it can answer.
struct ServiceHooks {
    /// Whether a name look-up of the server would succeed. It must answer at once.
    std::function<bool()> reachable = [] { return true; };
    /// Whether some popup shows awards of this kind. Any other is cashed out as it arrives.
    std::function<bool(const std::string& kind)> showsAward = [](const std::string&) { return false; };
    /// A reply brought awards: the first pending one is to be shown.
    std::function<void()> showAwards = [] {};
    /// The chapter of the current level, in a game that gets further chapters from the word server.
    std::function<std::optional<int>()> serverChapter = [] { return std::nullopt; };
};

inline engine::Static<ServiceHooks> serviceHooks;
