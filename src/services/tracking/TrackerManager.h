#pragma once

#include "engine/values/Json.h"
#include "services/tracking/Events.h"

#include <memory>
#include <set>

class Tracker;

/// Hands every analytics call to each tracker in turn; see App::Tracker. Events are held back while the server forbids
/// connections, and on a test device unless a tester switched tracking on.
class TrackerManager {
public:
    static TrackerManager* Instance();

    const std::vector<std::shared_ptr<Tracker>>& Trackers() const { return trackers; }
    void addTracker(std::shared_ptr<Tracker> tracker);
    void removeTracker(const Tracker* tracker);

    void track(const std::string& eventName);
    /// The data is an object. What one tracker adds to it, the later ones see.
    void track(const std::string& eventName, engine::Json data);
    void track(const std::string& eventName, const std::string& propertyName, const std::string& propertyValue);
    /// Once a run.
    void trackOnce(const std::string& eventName);
    void trackOnce(const std::string& eventName, const std::string& propertyName, const std::string& propertyValue);
    void trackCharge(const std::string& quantity, const engine::Json& data);

    void identify(const std::string& id);
    void superProperty(const std::string& name, const std::string& value);
    void peopleProperty(const std::string& name, const std::string& value);
    void increment(const std::string& name, const std::string& value);
    void peopleIncrement(const std::string& name, const std::string& value);
    /// Whether a tracker has counted the event, which they do only on test devices.
    bool find(const std::string& eventName) const;
    /// Nothing is cached, so these have nothing to do.
    void flush() {}
    void clearCache() {}

private:
    std::vector<std::shared_ptr<Tracker>> trackers;
    std::set<std::string> trackOnceEventsFired;
};
