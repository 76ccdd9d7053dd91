#pragma once

#include "engine/values/Json.h"
#include "engine/values/Pattern.h"

#include <map>
#include <optional>
#include <vector>

/// The base of the trackers, each of which hands the events that it listens to over to one outside service. A name
/// that it does not listen to is ignored. It counts what it sends, on test devices only.
class Tracker {
public:
    virtual ~Tracker() = default;

    virtual void identify(const std::string& id) = 0;
    /// A tracker may add to the data, and the later trackers see it.
    virtual void trackEvent(const std::string& eventName, engine::Json& data) = 0;
    virtual void trackEvent(const std::string& eventName, const std::string& propertyName,
                            const std::string& propertyValue) = 0;
    virtual void increment(const std::string& /*eventName*/, const std::string& /*eventValue*/) {}
    virtual void peopleIncrement(const std::string& /*eventName*/, const std::string& /*eventValue*/) {}
    virtual void peopleProperty(const std::string& propertyName, const std::string& propertyValue) = 0;
    virtual void superProperty(const std::string& propertyName, const std::string& propertyValue) = 0;
    virtual void trackCharge(const std::string& quantity, const engine::Json& data) = 0;

    /// A name registered twice keeps its first registration. With a property, only that property is sent.
    void AddEvent(const std::string& eventName, std::optional<std::string> propertyName = {});
    void AddPattern(const std::string& pattern, std::optional<std::string> propertyName = {});
    bool listens(const std::string& eventName) const;
    /// Routes one event to trackEvent.
    void track(const std::string& eventName, engine::Json& data);
    void CountEvent(const std::string& key);
    void ClearCounters();

    const std::vector<std::string>& StaticEvents() const { return events; }
    /// In the order of registration.
    const std::vector<std::pair<std::string, int>>& EventCounter() const { return eventCounter; }
    bool IsEventTrackingWorking() const { return isEventTrackingWorking; }
    void SetIsEventTrackingWorking(bool working) { isEventTrackingWorking = working; }

protected:
    void Log(const std::string& message) const;

    bool logging = false;
    bool isEventTrackingWorking = false;

private:
    struct Pattern {
        std::string text;
        engine::Pattern expression;
        std::optional<std::string> property;
    };

    const Pattern* getRegex(const std::string& eventName) const;

    std::vector<std::string> events;
    std::map<std::string, std::string> eventProperties;
    std::vector<Pattern> regexEvents;
    std::vector<std::pair<std::string, int>> eventCounter;
};
