#pragma once

#include "core/ports/Port.h"

#include <string>

/// Facts about the device and the installed client. An empty text means that the fact is not known.
class DevicePort {
public:
    virtual ~DevicePort() = default;

    virtual std::string deviceId() { return {}; }
    virtual std::string macAddress() { return {}; }
    virtual std::string model() { return {}; }
    virtual std::string os() { return {}; }
    virtual std::string platform() { return {}; }
    virtual std::string language() { return {}; }
    /// Such as "es" or "es-MX".
    virtual std::string locale() { return {}; }
    /// Two capital letters.
    virtual std::string country() { return {}; }
    virtual std::string email() { return {}; }
    virtual std::string idfa() { return {}; }
    virtual std::string googleAdId() { return {}; }
    virtual std::string notificationToken() { return {}; }
    virtual std::string clientVersion() { return {}; }
    virtual std::string timeSinceLoad() { return {}; }
    virtual int timeZone() { return 0; }
    virtual bool timeTraveler() { return false; }
};
