/*
 * Keeps a short in-memory history of sent events for each named stash and renders an entry as
 * coloured text. Stash numbers an event, puts it at the front and trims the back, and the getters
 * hand out the live lists, not copies.
 */
#include "services/tracking/LogStash.h"

#include "engine/base/Static.h"
#include "engine/values/Format.h"

#include <nlohmann/json.hpp>

namespace {

struct Stashes {
    std::map<std::string, std::vector<TrackedEvent>> lists;
    std::map<std::string, int> indexes;
};

engine::Static<Stashes> stashes;

/// A blank after each comma that follows a text, so that long lines can break.
std::string spaced(const std::string& json) {
    std::string result;
    bool inText = false, escaped = false, afterText = false;
    for (const char c : json) {
        result += c;
        if (inText) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"') {
                inText = false;
                afterText = true;
            }
            continue;
        }
        // The comma is already in the result, so the blank lands behind it. In
        // {"a":"x","b":1,"c":2} the comma after "x" gets one; the comma after 1 does not.
        if (c == ',' && afterText)
            result += ' ';
        afterText = false;
        if (c == '"')
            inText = true;
    }
    return result;
}

} // namespace

std::string TrackedEvent::ToString() const {
    return engine::format("{0}) [ff0000]{1}[-] with: [00ff00]{2}[-]", index, eventName,
                          spaced(engine::writeJson(properties)));
}

void LogStash::Stash(const std::string& stash, const std::string& eventToTrack, const engine::Json& properties) {
    // Counts on past the trimming: after 21 events the list holds numbers 21 down to 2.
    const int index = ++stashes->indexes[stash];
    std::vector<TrackedEvent>& list = stashes->lists[stash];
    list.insert(list.begin(), {eventToTrack, properties, index});
    if (list.size() > MaxPerStash)
        list.pop_back();
}

const std::vector<TrackedEvent>* LogStash::GetStash(const std::string& stashKey) {
    const auto found = stashes->lists.find(stashKey);
    return found == stashes->lists.end() ? nullptr : &found->second;
}

const std::map<std::string, std::vector<TrackedEvent>>& LogStash::GetEverything() {
    return stashes->lists;
}
