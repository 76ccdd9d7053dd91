/*
 * Decides for one tracker whether an event goes out and in what form, then counts it. Names and
 * patterns are registered first; track then drops what nothing matches, hands the rest to the
 * subclass's trackEvent as whole data or as one property, and counts after sending. Registration
 * creates the counter entries, so counting only raises existing ones.
 */
#include "services/tracking/Tracker.h"

#include "core/device/CompanyDevices.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <nlohmann/json.hpp>

void Tracker::AddEvent(const std::string& eventName, std::optional<std::string> propertyName) {
    if (std::ranges::find(events, eventName) != events.end())
        return;
    events.push_back(eventName);
    eventCounter.emplace_back(eventName, 0);
    if (propertyName)
        eventProperties.emplace(eventName, std::move(*propertyName));
}

void Tracker::AddPattern(const std::string& pattern, std::optional<std::string> propertyName) {
    if (std::ranges::find(regexEvents, pattern, &Pattern::text) != regexEvents.end())
        return;
    regexEvents.push_back({pattern, engine::Pattern(pattern), std::move(propertyName)});
    eventCounter.emplace_back(pattern, 0);
}

bool Tracker::listens(const std::string& eventName) const {
    return std::ranges::find(events, eventName) != events.end() || getRegex(eventName);
}

// The earliest registered pattern that occurs in the name wins. The pointer leads into
// regexEvents, so it must not be kept across an AddPattern, which may move the elements.
const Tracker::Pattern* Tracker::getRegex(const std::string& eventName) const {
    const auto found = std::ranges::find_if(
        regexEvents, [&](const Pattern& pattern) { return pattern.expression.occursIn(eventName); });
    return found == regexEvents.end() ? nullptr : &*found;
}

void Tracker::track(const std::string& eventName, engine::Json& data) {
    if (!listens(eventName))
        return;
    if (const auto property = eventProperties.find(eventName); property != eventProperties.end()) {
        // An event tied to a property is dropped, uncounted, when the data lacks that property.
        if (!engine::hasMember(data, property->second))
            return;
        trackEvent(eventName, property->second, engine::toText(data[property->second]));
        return CountEvent(eventName);
    }
    // An exact name takes precedence over the patterns, so its whole data is sent even when a
    // pattern would match too.
    const Pattern* pattern = std::ranges::find(events, eventName) != events.end() ? nullptr : getRegex(eventName);
    if (!pattern) {
        trackEvent(eventName, data);
        return CountEvent(eventName);
    }
    if (!pattern->property || !engine::hasMember(data, *pattern->property))
        return;
    trackEvent(eventName, *pattern->property, engine::toText(data[*pattern->property]));
    // The counter carries the pattern's text, not the event's name: pattern "win" matched by
    // "big_win" raises "win".
    CountEvent(pattern->text);
}

void Tracker::CountEvent(const std::string& key) {
    if (!CompanyDevices::CompanyDevice())
        return;
    if (const auto counter = std::ranges::find(eventCounter, key, &std::pair<std::string, int>::first);
        counter != eventCounter.end())
        ++counter->second;
}

void Tracker::ClearCounters() {
    for (auto& counter : eventCounter)
        counter.second = 0;
}

void Tracker::Log(const std::string& message) const {
    if (logging)
        engine::logInfo("Tracker [info]: " + message);
}
