#pragma once

#include "services/tracking/Tracker.h"

/// The analytics service: events with the player's properties, user properties and validated revenue.
class AmplitudePlugin : public Tracker {
public:
    /// Without a key the service is not started; the browser build reaches it through its page.
    AmplitudePlugin(const std::string& key, const std::string& deviceId);

    /// The server's switch document, under the knob "amplitude", can turn events off by kind.
    static bool TrackingEnabled(const std::string& eventName);
    static bool Initialized();
    void TrackRevenue(const std::string& amount, const engine::Json& data);

    void identify(const std::string& id) override;
    void trackEvent(const std::string& eventName, engine::Json& data) override;
    void trackEvent(const std::string& eventName, const std::string& propertyName,
                    const std::string& propertyValue) override;
    void peopleProperty(const std::string& propertyName, const std::string& propertyValue) override;
    void superProperty(const std::string& propertyName, const std::string& propertyValue) override;
    void trackCharge(const std::string& quantity, const engine::Json& data) override;

private:
    void reportRevenue(const engine::Json& purchase, const std::string& amount, const std::string& signature);
};

/// The attribution service, which knows events only by their tokens.
class AdjustTracking : public Tracker {
public:
    static constexpr const char* CURRENCY = "USD";

    explicit AdjustTracking(const std::string& appToken);

    /// The first token of a name stays; the placeholder "token" is refused.
    void AddEventToken(const std::string& eventName, const std::string& token);
    /// The device's brand and model, and the one pair when it has a name.
    static engine::Json getParams(const std::string& addPropertyName, const std::string& addPropertyValue);
    const std::string& RevenueToken() const { return revenueToken; }

    void identify(const std::string& /*id*/) override {}
    void trackEvent(const std::string& eventName, engine::Json& data) override;
    void trackEvent(const std::string& eventName, const std::string& propertyName,
                    const std::string& propertyValue) override;
    void peopleProperty(const std::string& /*propertyName*/, const std::string& /*propertyValue*/) override {}
    void superProperty(const std::string& /*propertyName*/, const std::string& /*propertyValue*/) override {}
    void trackCharge(const std::string& quantity, const engine::Json& data) override;

private:
    void send(const std::string& token, const engine::Json& parameters);

    std::map<std::string, std::string> eventTokens;
    std::string revenueToken;
};

/// The names of the attribution events that have tokens: those that the attribution tracker listens to, less
/// "dc_buy_guess".
std::vector<std::string> attributionTokenNames();
/// Gives the tracker the build's token of every such name; a missing one is empty.
void linkTokens(const std::map<std::string, std::string>& eventTokens, AdjustTracking& tracker);
