/*
 * Keeps the list of timed game events and hands them out by type. At start-up the list is read
 * from the preferences, after a check that the clock has not gone back, and then the server is
 * asked for news; later screen changes ask again. Replies are merged into the list by event id,
 * expired events are dropped about once a second, and listeners hear of changes through the
 * notification centre. The flags initialized, synching and cheating decide which of these steps
 * may run, so their order in init matters.
 */
#include "shell/events/GameEvents.h"

#include "core/app/App.h"
#include "core/base/Logger.h"
#include "core/base/NotificationCenter.h"
#include "core/device/DateTimeCheat.h"
#include "core/player/Player.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/storage/Preferences.h"
#include "engine/values/Format.h"
#include "services/net/JsonApiRequester.h"
#include "ui/screens/SceneDictator.h"

#include <nlohmann/json.hpp>

using namespace engine;

namespace {

// How long an event runs when the server names no end.
const TimeSpan kDefaultLength = TimeSpan::fromDays(7);

// Gives nothing both for a missing member and for text that is not a time, so the caller needs one
// test for either.
std::optional<DateTime> storedTime(const Json& stored, std::string_view key) {
    const std::optional<std::string> text = asString(member(stored, key));
    return text ? DateTime::parse(*text) : std::nullopt;
}

/// A text member, or the JSON of another value; none for null or absent.
std::optional<std::string> textOf(const Json& description, std::string_view key) {
    const Json& value = member(description, key);
    if (value.is_null())
        return std::nullopt;
    return value.is_string() ? value.get<std::string>() : writeJson(value);
}

bool logging() {
    return *Logger::GameEvents;
}

} // namespace

// The comparisons are strict and run from the earliest limit to the latest. With a start at 10:00,
// an end at 12:00 and an expiry at 13:00, 9:00 gives Advertised, 11:00 Running, 12:30 Ended and
// 13:01 Remove. The exact instants 12:00 and 13:00 match no test and give None.
GameEventV2::Phase GameEventV2::getPhase() const {
    const DateTime now = DateTimeCheat::UtcNow();
    if (timeStart > now)
        return Phase::Advertised;
    if (timeEnd > now)
        return Phase::Running;
    if (timeEnd < now && timeExpire > now)
        return Phase::Ended;
    if (timeExpire < now)
        return Phase::Remove;
    return Phase::None;
}

// The short keys are the storage format that deserialize reads, so a key changed here must change
// there too. The downloaded state is left out, as it is worked out again on reading.
Json GameEventV2::serialize() const {
    Json stored = {{"sts", serverTimestamp},
                   {"lt", lastTimestamp.toString()},
                   {"ts", timeStart.toString()},
                   {"te", timeEnd.toString()},
                   {"tx", timeExpire.toString()},
                   {"id", id},
                   {"n", name},
                   {"t", type},
                   {"me", masterEnable ? "True" : "False"},
                   {"dlc", dlcJson},
                   {"dat", eventDataJson},
                   {"mn", machineName}};
    return stored;
}

std::optional<GameEventV2> GameEventV2::deserialize(const Json& stored) {
    GameEventV2 event;
    const std::optional<int> timestamp = asInt(member(stored, "sts")), id = asInt(member(stored, "id"));
    const std::optional<DateTime> last = storedTime(stored, "lt"), start = storedTime(stored, "ts"),
                                  end = storedTime(stored, "te"), expire = storedTime(stored, "tx");
    const std::optional<std::string> type = asString(member(stored, "t"));
    // These members are required, and a record that lacks one is dropped as a whole. The remaining
    // ones have fallbacks: empty texts, and an event that is switched off.
    if (!timestamp || !id || !last || !start || !end || !expire || !type)
        return std::nullopt;
    event.serverTimestamp = *timestamp;
    event.id = *id;
    event.lastTimestamp = *last;
    event.timeStart = *start;
    event.timeEnd = *end;
    event.timeExpire = *expire;
    event.type = *type;
    event.name = asString(member(stored, "n")).value_or(std::string());
    event.masterEnable = asBool(member(stored, "me")).value_or(false);
    event.dlcJson = asString(member(stored, "dlc")).value_or(std::string());
    event.eventDataJson = asString(member(stored, "dat")).value_or(std::string());
    event.machineName = asString(member(stored, "mn")).value_or(std::string());
    // Only an event without extra content counts as complete after a restart; one with content
    // must be reported by OnDownloaded again.
    event.isDownloaded = event.dlcJson.empty();
    return event;
}

// Reads a description of an event not yet in the list. It needs an id and a type, which update
// alone does not insist on, and it fills in what the server left out. With no start, end or
// expiry, the event starts now, ends in seven days and expires at its end.
bool GameEventV2::init(const Json& description, DateTime serverNow) {
    const std::optional<int> eventId = asInt(member(description, "id"));
    if (!eventId || !asString(member(description, "type")) || !update(description, serverNow))
        return false;
    id = *eventId;
    const DateTime appNow = DateTimeCheat::UtcNow();
    // The defaults follow update and look at the description rather than at the fields, so a value
    // the server did send is not overwritten.
    if (!hasMember(description, "start"))
        timeStart = appNow;
    if (!hasMember(description, "end"))
        timeEnd = appNow + kDefaultLength;
    // Must come after the end is settled, since it copies it.
    if (!hasMember(description, "expire"))
        timeExpire = timeEnd;
    if (!hasMember(description, "enable"))
        masterEnable = true;
    // Nothing to download means ready at once. Otherwise getEvent passes the event over until
    // OnDownloaded has been called.
    if (dlcJson.empty())
        isDownloaded = true;
    else if (!isDownloaded)
        logError("TODO - Not Implemented: Download GameEvent dlc for Widget?");
    return true;
}

// Changes only what the description names, so a partial one leaves the other fields as they were.
// It returns false for an unreadable time, timestamp or enable flag, and does not touch the id.
bool GameEventV2::update(const Json& description, DateTime serverNow) {
    // Read every member first, so that a bad one changes nothing.
    const auto seconds = [&](std::string_view key) -> std::optional<std::optional<DateTime>> {
        // The two layers of optional keep two cases apart: an empty outer one means an unreadable
        // value, an empty inner one a member that is absent, which is no error.
        if (!hasMember(description, key))
            return std::optional<DateTime>();
        const std::optional<double> offset = asDouble(member(description, key));
        if (!offset)
            return std::nullopt;
        // Times arrive as seconds counted from the server's present. At a server time of 12:00,
        // 3600 means 13:00 and -600 means 11:50.
        return std::optional(serverNow.addSeconds(*offset));
    };
    const auto start = seconds("start"), end = seconds("end"), expire = seconds("expire");
    std::optional<int> timestamp;
    // The assignment inside the condition is intended: a member that is present but gives no
    // number makes the update fail.
    if (hasMember(description, "timestamp") && !(timestamp = asInt(member(description, "timestamp"))))
        return false;
    std::optional<bool> enable;
    if (hasMember(description, "enable") && !(enable = asBool(member(description, "enable"))))
        return false;
    if (!start || !end || !expire)
        return false;

    // From here on nothing can refuse the description, so the fields are written together.
    lastTimestamp = serverNow;
    if (timestamp)
        serverTimestamp = *timestamp;
    // One star reaches the inner optional, which tells whether the member was there; two reach the
    // time itself.
    if (*start)
        timeStart = **start;
    if (*end)
        timeEnd = **end;
    if (*expire)
        timeExpire = **expire;
    if (enable)
        masterEnable = *enable;
    // A type or name that is not text is passed over here and does not make the update fail.
    if (const std::optional<std::string> text = asString(member(description, "type")))
        type = *text;
    if (const std::optional<std::string> text = asString(member(description, "name")))
        name = *text;
    if (const std::optional<std::string> text = textOf(description, "dlc"))
        dlcJson = *text;
    if (const std::optional<std::string> text = textOf(description, "data"))
        eventDataJson = *text;
    if (const std::optional<std::string> text = textOf(description, "machine"))
        machineName = *text;
    return true;
}

std::string GameEventV2::ToString() const {
    return format("[GameEventV2]{0}", writeJson(serialize(), 2));
}

// Marks the event as ready before posting, so a listener that calls getEvent in response can
// already find it.
void GameEventV2::OnDownloaded(std::string bundle) {
    downloadedBundle = std::move(bundle);
    isDownloaded = true;
    NotificationCenter::Post(GameEventsManager::Notification_OnGameEventDataDownloaded, nullptr,
                             {{"id", id}, {"type", type}});
}

void GameEventsManager::InitMonoSingleton() {
    if (SceneDictator* scenes = SceneDictator::Instance())
        scenes->OnSceneLoaded.connect(this, [this](SceneType) { onScreenChanged(); });
    // Lets only one delayed start be under way at a time.
    if (isAsynching)
        return;
    isAsynching = true;
    callLater(kStartDelay, [this] { init(); });
}

// The device clock corrected by the offset from the latest reply that carried a server time. If
// the server said 12:05 when the device said 12:00, five minutes are added; before any such reply
// the correction is whatever the field starts with.
DateTime GameEventsManager::ServerTime() const {
    return DateTime::utcNow() + _serverOffsetTime;
}

void GameEventsManager::init() {
    // resetData can run init ahead of the delayed call, which then ends here instead of loading
    // the list twice.
    if (initialized)
        return;
    const DateTime now = DateTimeCheat::UtcNow();
    // A stamp that does not read back is no evidence of a clock set back.
    const std::optional<DateTime> stamp = DateTime::parse(prefs().getString(timeCheatStampKey));
    // A stored stamp later than the present means that the clock was set back. The manager then
    // counts as initialized but keeps an empty list and sends no request from here or on screen
    // changes.
    if (stamp && *stamp > now) {
        if (logging())
            logWarning("Detected system clock change (setting it to earlier in time), possibly for cheating in events. "
                       "Not loading events system.");
        cheating = initialized = true;
        return;
    }
    // Written only after the comparison, which would otherwise compare the clock with itself.
    prefs().setString(timeCheatStampKey, now.toString());
    // Unreadable storage leaves the list empty, and one bad record is skipped without losing the
    // others.
    if (const std::optional<Json> stored = parseJson(prefs().getString(prefkey)); stored && stored->is_array())
        for (const Json& record : *stored)
            if (std::optional<GameEventV2> event = GameEventV2::deserialize(record))
                eventList.push_back(std::make_shared<GameEventV2>(std::move(*event)));
    purgeExpired();
    // initialized has to be set before the tickets go out. Otherwise allEventsPlusTickets would
    // put them back in the queue, 3 becoming 6, and the reset to 0 would then lose them. synching
    // holds back requests from screen changes until the first one is answered.
    synching = initialized = true;
    if (uninitializedTickets >= 1) {
        allEventsPlusTickets(uninitializedTickets);
        uninitializedTickets = 0;
    }
    requestEvents();
    isAsynching = false;
}

void GameEventsManager::requestEvents() {
    quorvane::net::JsonApiRequester* requester = App::ApiRequester();
    if (!requester) {
        // Without a requester no answer will come to clear the flag, so it is cleared here and a
        // later screen change can try again.
        synching = false;
        return;
    }
    requester->DoGet(
        "/api/game_events",
        [self = Ref(this)](const std::string&, const Json& reply) {
            if (self)
                self->requestResponse(reply);
        },
        false, false, {{"p", "a"}, {"v", VersionString}},
        [self = Ref(this)] {
            if (self)
                self->synching = false;
        });
}

void GameEventsManager::onScreenChanged() {
    // Does nothing before init has run, while the first request is open, or after the clock check
    // has failed.
    if (!synching && initialized && !cheating)
        requestEvents();
}

void GameEventsManager::requestResponse(const Json& reply) {
    lastEventsResponse = writeJson(reply, 2);
    if (logging())
        logWarning("LATEST EVENTS RESPONSE : " + *lastEventsResponse);
    // Cleared before the reply is examined, so that a refused or malformed one does not block
    // later requests.
    synching = false;
    // The comparison is with an optional: a missing or unreadable success flag counts as failure,
    // just like false.
    if (!reply.is_object() || asBool(member(reply, "success")) != true || !hasMember(reply, "game_events"))
        return;
    // The offset must be set before the descriptions are applied, because applyDescription turns
    // their seconds into times through ServerTime.
    if (const std::optional<double> serverSeconds = asDouble(member(reply, "srv_time")))
        _serverOffsetTime = DateTime::fromUnixSeconds(*serverSeconds) - DateTime::utcNow();
    const Json& descriptions = member(reply, "game_events");
    if (descriptions.is_array())
        for (const Json& description : descriptions)
            applyDescription(description);
    // Sent after the whole list has been worked through, even if some descriptions could not be
    // read.
    NotificationCenter::Post(Notification_OnGameEventDataReceived, this);
}

// Merges one description by id. A known event is updated in place, so pointers to it see the new
// values, and an unknown one is appended. Events that a reply no longer mentions stay until they
// expire.
void GameEventsManager::applyDescription(const Json& description) {
    GameEventV2 fresh;
    const DateTime serverNow = ServerTime();
    const std::optional<int> id = asInt(member(description, "id"));
    // Without a readable id the search counts as finding nothing, and init then refuses the
    // description, as it requires an id.
    const auto known =
        id ? std::ranges::find(eventList, *id, [](const auto& event) { return event->id; }) : eventList.end();
    const bool read =
        known != eventList.end() ? (*known)->update(description, serverNow) : fresh.init(description, serverNow);
    if (!read) {
        if (logging())
            logInfo("Unable to parse Game Event " + writeJson(description));
        return;
    }
    if (known == eventList.end())
        eventList.push_back(std::make_shared<GameEventV2>(std::move(fresh)));
}

// Returns the first event of the type that is switched on and downloaded, going past unready ones
// to later entries. The list owns the event and the purge can drop it, so do not keep the pointer
// across frames.
GameEventV2* GameEventsManager::getEvent(const std::string& eventType) {
    for (const auto& event : eventList) {
        if (event->type != eventType)
            continue;
        if (event->masterEnable && event->isDownloaded)
            return event.get();
        if (logging())
            logInfo(format("Didn't return {0} because... ge.masterEnable={1} or ge.isDownloaded={2}", event->ToString(),
                           event->masterEnable, event->isDownloaded));
    }
    return nullptr;
}

// Looks for the phase as well, so with two events of one type a caller can pick the running one
// even if an ended one stands earlier in the list.
GameEventV2* GameEventsManager::getEvent(const std::string& eventType, GameEventV2::Phase eventPhase) {
    for (const auto& event : eventList)
        if (event->type == eventType && event->masterEnable && event->isDownloaded && event->getPhase() == eventPhase)
            return event.get();
    return nullptr;
}

void GameEventsManager::onFrame() {
    timeToUpdate -= clock::delta();
    if (timeToUpdate > 0)
        return;
    // Starts the next interval of one second; the purge compares times for the whole list, which
    // need not happen in every frame.
    timeToUpdate = 1;
    purgeExpired();
}

void GameEventsManager::purgeExpired() {
    const DateTime now = DateTimeCheat::UtcNow();
    // The same strict test that gives Phase::Remove: an event whose expiry is exactly now is kept
    // until a later pass.
    std::erase_if(eventList, [now](const auto& event) { return event->timeExpire < now; });
}

void GameEventsManager::storeData() const {
    // Storing before init would replace the saved list with an empty one. After a failed clock
    // check it would also move the stamp back to the earlier time, and the next start would no
    // longer notice the change.
    if (!initialized || cheating)
        return;
    Json stored = Json::array();
    for (const auto& event : eventList)
        stored.push_back(event->serialize());
    prefs().setString(prefkey, writeJson(stored));
    prefs().setString(timeCheatStampKey, DateTimeCheat::UtcNow().toString());
}

void GameEventsManager::OnApplicationPaused(bool paused) {
    if (!paused)
        storeData();
}

// Until the events are loaded, amounts are added up instead of posted: 2 and then 3 go out from
// init as a single notification of 5.
void GameEventsManager::allEventsPlusTickets(int diff) {
    if (!initialized || cheating) {
        uninitializedTickets += diff;
        return;
    }
    NotificationCenter::Post(Notification_OnAddEventCurrency, this, {{"extraCurrency", diff}});
}

void GameEventsManager::almostCompleteAllEvents() {
    NotificationCenter::Post(Notification_OnAlmostCompleteHack);
}

// Sends one event's data, as a new entry by POST or as a change to an existing one by PUT. The id
// is used only in the PUT address. The data is taken by value, so the members added here do not
// reach the caller's copy.
void GameEventsManager::syncEvent(int eventId, Json data, bool post) {
    quorvane::net::JsonApiRequester* requester = App::ApiRequester();
    if (!requester)
        return;
    data["p"] = "a";
    data["v"] = VersionString;
    const auto answer = [self = Ref(this)](const std::string&, const Json& reply) {
        if (!self)
            return;
        if (logging())
            logInfo("EVENT PUT RESPONSE : " + writeJson(reply, 2));
        self->synching = false;
        if (asBool(member(reply, "success")) != true)
            return;
        // A reply that carries an id is treated as an event description and merged before
        // listeners are told, so they find the list up to date.
        if (hasMember(reply, "id"))
            self->applyDescription(reply);
        NotificationCenter::Post(Notification_OnGameEventPutResponse, self, reply);
    };
    if (post)
        requester->DoPost("/api/game_events", data, answer, 10, false);
    else
        requester->DoPut("/api/game_events/" + std::to_string(eventId), data, answer, 10, false);
}

// Asks the server to reset each listed event, one request apiece. The notification goes out at
// once, without waiting for the answers and even when there is no requester; the list itself is
// not changed here.
void GameEventsManager::restartAllEvents() {
    quorvane::net::JsonApiRequester* requester = App::ApiRequester();
    const ::Player* player = App::Player();
    if (requester)
        for (const auto& event : eventList)
            requester->DoPut(
                "/api/game_events/" + std::to_string(event->id),
                {{"v", VersionString}, {"user_id", player ? player->id : std::string()}, {"reset", true}},
                [](const std::string&, const Json& reply) {
                    if (logging())
                        logInfo("EVENT PUT RESPONSE : " + writeJson(reply, 2));
                },
                10, false);
    NotificationCenter::Post(Notification_OnResetHack, this);
}

// Starts over as if nothing had been stored. The stamp goes too, so the clock check has nothing to
// compare with, and the flags must be cleared first because init returns at once when initialized
// is set.
void GameEventsManager::resetData() {
    prefs().remove(prefkey);
    prefs().remove(timeCheatStampKey);
    eventList.clear();
    initialized = cheating = false;
    init();
}
