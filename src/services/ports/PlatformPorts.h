#pragma once

#include "core/ports/Port.h"

#include "engine/values/Json.h"

#include <string>

/// The device under the application, and its native plug-ins.
class NativePort {
public:
    enum class Platform { Other, Android, Ios };
    struct Hardware {
        std::string model, operatingSystem, uniqueIdentifier, processorType, graphicsName, graphicsVendor;
        int processorCount = 0, memoryMegabytes = 0, graphicsMegabytes = 0;
    };

    virtual ~NativePort() = default;
    virtual Platform platform() { return Platform::Other; }
    virtual Hardware hardware() { return {}; }
    /// Calls a method of the plug-in class's instance with a list of arguments. Throws when either is missing.
    virtual engine::Json call(const std::string& className, const std::string& method, const engine::Json& arguments);
    virtual void vibrate() {}
};

enum class Sdk { Analytics, Attribution, CrashReporter, AdRevenue, Support, Social };

/// The outside services' kits. None of their calls has a result.
class SdkPort {
public:
    virtual ~SdkPort() = default;
    /// The key is a secret: it must reach no log.
    virtual void start(Sdk, const std::string& /*key*/, const engine::Json& /*options*/) {}
    virtual bool started(Sdk) { return false; }
    virtual void call(Sdk, const std::string& /*method*/, const engine::Json& /*arguments*/) {}
};

/// The page that hosts a browser build.
class PagePort {
public:
    virtual ~PagePort() = default;
    /// When there is a page, it carries the requests in place of HTTP.
    virtual bool hosted() { return false; }
    virtual void call(const std::string& /*function*/, const std::vector<std::string>& /*arguments*/) {}
};
