#pragma once

#include "core/ports/Port.h"

#include <string>

namespace quorvane::net {
class JsonApiRequester;
}

/// The servers, as the application object needs them.
class ServerPort {
public:
    virtual ~ServerPort() = default;

    /// Creates the request layer. Called once, while the application object is created.
    virtual void start(const std::string& /*baseUrl*/, bool /*logTraffic*/) {}
    virtual quorvane::net::JsonApiRequester* requester() { return nullptr; }
    /// An ordinary flush of the player's data: neither immediate nor a reset.
    virtual void requestDataFlush() {}
    /// Asks the word server for the current game's levels.
    virtual void requestLevelData() {}
};
