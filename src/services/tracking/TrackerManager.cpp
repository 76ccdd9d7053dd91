/*
 * Keeps the one list of trackers and passes each analytics call along it in order of registration.
 * Events funnel into the track overload that takes JSON, where the server and test-device gate is
 * checked once. Charges check only the test-device half, while identity, properties and increments
 * pass without a gate. The list is shared by all calls, so a tracker receives only what is sent
 * after it was added.
 */
#include "services/tracking/TrackerManager.h"

#include "core/device/CompanyDevices.h"
#include "engine/base/Static.h"
#include "services/server/ServerHandler.h"
#include "services/tracking/Tracker.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace {

engine::Static<std::unique_ptr<TrackerManager>> instance;

bool testDeviceHoldsBack() {
    return CompanyDevices::CompanyDevice() && !CompanyDevices::TrackingAllowed;
}

/// Whether an event may go out at all.
bool gateOpen() {
    return ServerHandler::ConnectionsAllowed() && !testDeviceHoldsBack();
}

} // namespace

// Created on first use; the pointer stays owned by the static holder, so callers must not delete
// it.
TrackerManager* TrackerManager::Instance() {
    if (!*instance)
        instance = std::make_unique<TrackerManager>();
    return instance->get();
}

void TrackerManager::addTracker(std::shared_ptr<Tracker> tracker) {
    if (tracker && std::ranges::find(trackers, tracker) == trackers.end())
        trackers.push_back(std::move(tracker));
}

void TrackerManager::removeTracker(const Tracker* tracker) {
    // Compares addresses and drops only the manager's share; the tracker lives on while another
    // shared pointer holds it.
    std::erase_if(trackers, [&](const auto& registered) { return registered.get() == tracker; });
}

void TrackerManager::track(const std::string& eventName) {
    track(eventName, engine::Json::object());
}

void TrackerManager::track(const std::string& eventName, engine::Json data) {
    if (!gateOpen())
        return;
    // Anything but an object, such as null or an array, becomes an empty object, so trackers can
    // look up and add members.
    if (!data.is_object())
        data = engine::Json::object();
    // The loop runs over a copy of the list, so a tracker may add or remove trackers during the
    // call without breaking the iteration, and the copied shared pointers keep each one alive.
    for (const auto& tracker : std::vector(trackers))
        tracker->track(eventName, data);
}

void TrackerManager::track(const std::string& eventName, const std::string& propertyName,
                           const std::string& propertyValue) {
    track(eventName, engine::Json{{propertyName, propertyValue}});
}

void TrackerManager::trackOnce(const std::string& eventName) {
    // The name is recorded before the gate is checked, so an event held back is spent for this run
    // as well. Both overloads share the set: firing a name through one blocks it in the other.
    if (trackOnceEventsFired.insert(eventName).second)
        track(eventName);
}

void TrackerManager::trackOnce(const std::string& eventName, const std::string& propertyName,
                               const std::string& propertyValue) {
    if (trackOnceEventsFired.insert(eventName).second)
        track(eventName, propertyName, propertyValue);
}

void TrackerManager::trackCharge(const std::string& quantity, const engine::Json& data) {
    // Unlike events, a charge goes out even while the server forbids connections.
    if (testDeviceHoldsBack())
        return;
    for (const auto& tracker : std::vector(trackers))
        tracker->trackCharge(quantity, data);
}

void TrackerManager::identify(const std::string& id) {
    for (const auto& tracker : std::vector(trackers))
        tracker->identify(id);
}

void TrackerManager::superProperty(const std::string& name, const std::string& value) {
    for (const auto& tracker : std::vector(trackers))
        tracker->superProperty(name, value);
}

void TrackerManager::peopleProperty(const std::string& name, const std::string& value) {
    for (const auto& tracker : std::vector(trackers))
        tracker->peopleProperty(name, value);
}

void TrackerManager::increment(const std::string& name, const std::string& value) {
    for (const auto& tracker : std::vector(trackers))
        tracker->increment(name, value);
}

void TrackerManager::peopleIncrement(const std::string& name, const std::string& value) {
    for (const auto& tracker : std::vector(trackers))
        tracker->peopleIncrement(name, value);
}

bool TrackerManager::find(const std::string& eventName) const {
    return std::ranges::any_of(trackers, [&](const auto& tracker) {
        return std::ranges::any_of(tracker->EventCounter(), [&](const auto& counter) {
            // An entry exists from registration with a count of 0, so finding the name is not
            // enough. Events matched by a pattern are found under the pattern's text.
            return counter.first == eventName && counter.second > 0;
        });
    });
}
