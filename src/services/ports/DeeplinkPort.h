#pragma once

#include <string>

/// What the deep-link handling knows of how the application was launched. An empty text means none.
class DeeplinkPort {
public:
    virtual ~DeeplinkPort() = default;
    virtual std::string notificationType() { return {}; }
    virtual std::string referral() { return {}; }
    virtual std::string moreGamesReferral() { return {}; }
    virtual void setMoreGamesSourceTrigger(const std::string& /*trigger*/) {}
    virtual void markConsumed() {}
    virtual void flush() {}
};
