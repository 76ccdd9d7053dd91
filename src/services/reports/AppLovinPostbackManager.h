#pragma once

#include <memory>
#include <string>

namespace quorvane::net {
class JsonApiRequester;
}

/// Builds the ad network's landing postback from the device's details. Nothing calls it, and it sends nothing.
class AppLovinPostbackManager {
public:
    static void Init(const std::string& endpoint);
    /// The query it would send, when the endpoint can be reached; empty otherwise.
    static std::string Startup();
};
