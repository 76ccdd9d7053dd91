#pragma once

#include "services/native/PluginObservers.h"
#include "services/tracking/Tracker.h"

/// A tracker of an outside service, which tells the debug pages how it is doing.
class ServiceTracker : public Tracker, public PluginObserver {
public:
    explicit ServiceTracker(std::string name) : name(std::move(name)) { PluginObserverManager::AddObserver(this); }

    ObserverType getType() const override { return ObserverType::Tracker; }
    std::string pluginName() const override { return name; }
    std::string errorMessage() const override;
    bool isWorking() const override { return IsEventTrackingWorking(); }

private:
    std::string name;
};

/// The analytics service: events with the player's properties, user properties and validated revenue.
class AmplitudePlugin : public ServiceTracker {
public:
    /// Without a key the service is not started; the browser build reaches it through its page.
    AmplitudePlugin(const std::string& key, const std::string& deviceId);

    /// The server's switch document, under the knob "amplitude", can turn events off by kind.
    static bool TrackingEnabled(const std::string& eventName);
    static bool Initialized();
    bool isInitialized() const override { return Initialized(); }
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
class AdjustTracking : public ServiceTracker {
public:
    static constexpr const char* CURRENCY = "USD";

    explicit AdjustTracking(const std::string& appToken);

    /// The first token of a name stays; the placeholder "token" is refused.
    void AddEventToken(const std::string& eventName, const std::string& token);
    /// The device's brand and model, and the one pair when it has a name.
    static engine::Json getParams(const std::string& addPropertyName, const std::string& addPropertyValue);
    const std::string& RevenueToken() const { return revenueToken; }
    bool isInitialized() const override { return true; }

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

/// The browser build's social-network events, which go through the hosting page. It listens to nothing there.
class WebGLFacebookTracker : public ServiceTracker {
public:
    WebGLFacebookTracker() : ServiceTracker("Facebook") {}
    bool isInitialized() const override { return true; }

    void identify(const std::string& /*id*/) override {}
    void trackEvent(const std::string& eventName, engine::Json& data) override;
    void trackEvent(const std::string& /*eventName*/, const std::string& /*propertyName*/,
                    const std::string& /*propertyValue*/) override {}
    void peopleProperty(const std::string& /*propertyName*/, const std::string& /*propertyValue*/) override {}
    void superProperty(const std::string& /*propertyName*/, const std::string& /*propertyValue*/) override {}
    void trackCharge(const std::string& /*quantity*/, const engine::Json& /*data*/) override {}
};

/// The names of the attribution events that have tokens: those that the attribution tracker listens to, less
/// "dc_buy_guess".
std::vector<std::string> attributionTokenNames();
/// Gives the tracker the build's token of every such name; a missing one is empty.
void linkTokens(const std::map<std::string, std::string>& eventTokens, AdjustTracking& tracker);
