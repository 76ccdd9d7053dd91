#pragma once

#include "core/base/MonoSingleton.h"
#include "engine/values/DateTime.h"
#include "engine/values/Json.h"

#include <memory>

/// One timed event of the server's: when it starts, ends and is forgotten, and the settings of the feature it is for.
struct GameEventV2 {
    enum class Phase { None, Advertised, Running, Ended, Remove };

    int serverTimestamp = 0;
    engine::DateTime lastTimestamp, timeStart, timeEnd, timeExpire;
    int id = 0;
    std::string name, type;
    bool masterEnable = false;
    bool isDownloaded = false;
    std::string dlcJson, eventDataJson, machineName;
    /// Where the event's downloaded content lies, once it is there.
    std::string downloadedBundle;

    /// Against the app clock.
    Phase getPhase() const;
    engine::Json serialize() const;
    /// From the stored form; none when a member is missing or unreadable.
    static std::optional<GameEventV2> deserialize(const engine::Json& stored);
    /// From a server description, whose times count from the server's now. False, with nothing filled, when the
    /// description lacks a readable "id" or "type".
    bool init(const engine::Json& description, engine::DateTime serverNow);
    /// Takes only the members that the description has; the id stays.
    bool update(const engine::Json& description, engine::DateTime serverNow);
    std::string ToString() const;
    /// The event's content has arrived: the event can be handed to its feature.
    void OnDownloaded(std::string bundle);
};

/// Fetches the server's game events, keeps one record of each, corrects for the server's clock and drops records once
/// they expire. A device clock that was set back since the last run keeps it idle until a later start.
class GameEventsManager : public MonoSingleton<GameEventsManager> {
public:
    static constexpr const char *Notification_OnGameEventDataReceived = "OnGameEventDataReceived",
                                *Notification_OnGameEventPutResponse = "OnGameEventDataPutResponse",
                                *Notification_OnAddEventCurrency = "OnAddEventCurrency",
                                *Notification_OnAlmostCompleteHack = "OnAlmostCompleteHack",
                                *Notification_OnGameEventDataDownloaded = "OnGameEventDataDownloaded",
                                *Notification_OnResetHack = "OnResetHack", *VersionString = "2";
    static constexpr const char *prefkey = "GameEventsDataV2", *timeCheatStampKey = "GameEventsTimeCheat";
    /// Seconds from set-up to the first load.
    static constexpr float kStartDelay = 2.4f;

    /// The first enabled, complete event of that type, held in place: later replies change it.
    GameEventV2* getEvent(const std::string& eventType);
    GameEventV2* getEvent(const std::string& eventType, GameEventV2::Phase eventPhase);
    const std::vector<std::shared_ptr<GameEventV2>>& getActiveEvents() const { return eventList; }
    /// The device's clock corrected by the server's.
    engine::DateTime ServerTime() const;
    bool isAvailable() const { return initialized && !cheating; }
    bool isCheating() const { return cheating; }
    static const std::string& GetLastEventsResponseDebug() { return *lastEventsResponse; }

    void init();
    void requestResponse(const engine::Json& reply);
    void storeData() const;
    void OnApplicationPaused(bool paused);
    void allEventsPlusTickets(int diff);
    void almostCompleteAllEvents();
    void syncEvent(int eventId, engine::Json data, bool post);
    /// For testers: asks the server to start every known event afresh for this player.
    void restartAllEvents();
    void resetData();

protected:
    void InitMonoSingleton() override;
    void onFrame() override;

private:
    void requestEvents();
    /// After each scene load, and each screen change of a single-screen game.
    void onScreenChanged();
    void applyDescription(const engine::Json& description);
    void purgeExpired();

    static inline engine::Static<std::string> lastEventsResponse{std::string("no response ever")};
    std::vector<std::shared_ptr<GameEventV2>> eventList;
    engine::TimeSpan _serverOffsetTime;
    float timeToUpdate = 1;
    bool initialized = false, cheating = false, isAsynching = false, synching = false;
    int uninitializedTickets = 0;
};
