#pragma once

#include "core/ports/Port.h"
#include "engine/base/Object.h"

#include <functional>
#include <optional>

/// Fetches what lies at an address.
class DownloadPort {
public:
    virtual ~DownloadPort() = default;

    using Done = std::function<void(std::optional<std::string> bytes)>;

    /// Calls back on the main thread, with nothing on a failure, unless the owner has ended.
    virtual void download(engine::Object* /*owner*/, const std::string& /*url*/, Done done) { done(std::nullopt); }
};
