/*
 * Feeds GameEventsManager with server replies and checks which events it keeps, hands out,
 * changes, drops and stores. receive() starts the manager and then delivers a reply, while pass()
 * moves the calendar so that events can run out. The manager judges the device's clock from a
 * saved stamp, so the tests about cheating write that stamp before anything else.
 */
#include "shell/events/GameEvents.h"
#include "core/device/DateTimeCheat.h"
#include "engine/base/Clock.h"
#include "engine/storage/Preferences.h"
#include "support/EngineTest.h"

#include <nlohmann/json.hpp>

using engine::DateTime;
using engine::Json;
using engine::TimeSpan;
using Phase = GameEventV2::Phase;

namespace {

constexpr const char* kWeekend = "RavuVuziRuvuvid";

class GameEventsTest : public EngineTest {
protected:
    // Made on first use, so that clearing made after a restart leads to a new manager with nothing
    // but the stored data.
    GameEventsManager& manager() {
        if (!made)
            made = engine::createNode("Events").add<GameEventsManager>();
        return *made;
    }

    /// Starts the manager as the delay after set-up does, then hands it a reply.
    void receive(Json events, std::optional<double> serverSeconds = std::nullopt) {
        // init() has to come before the reply. It is what starts the manager, and the tests that
        // prepare a preference rely on it being written before this call.
        manager().init();
        Json reply = {{"success", true}, {"game_events", std::move(events)}};
        if (serverSeconds)
            reply["srv_time"] = *serverSeconds;
        manager().requestResponse(reply);
    }

    static void pass(double seconds) { engine::clock::skipCalendar(seconds); }

    engine::Ref<GameEventsManager> made;
};

TEST_F(GameEventsTest, AnEventRunsFromItsStartToItsEndAndLeavesAtItsExpiry) {
    // Start and end are seconds counted from now: the event began an hour ago and ends in a day.
    receive({{{"id", 7}, {"type", kWeekend}, {"start", -3600}, {"end", 86400}}});
    GameEventV2* event = manager().getEvent(kWeekend);
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->getPhase(), Phase::Running);

    // One second past the end. No expiry was given, so it falls together with the end and the
    // event has to go.
    pass(86400 + 1);
    // Moving the calendar runs no frame, so the manager gets 70 of them in which to notice the
    // expiry.
    drive->frames(70);
    EXPECT_EQ(manager().getEvent(kWeekend), nullptr);
}

TEST_F(GameEventsTest, MissingTimesDefaultToNowAndAWeek) {
    const DateTime now = DateTimeCheat::UtcNow();
    receive({{{"id", 1}, {"type", kWeekend}}});
    const GameEventV2& event = *manager().getEvent(kWeekend);

    EXPECT_LE(event.timeStart - now, TimeSpan::fromSeconds(1));
    // Without an end the event lasts seven days from its start, and without an expiry it leaves
    // when it ends.
    EXPECT_EQ(event.timeEnd - event.timeStart, TimeSpan::fromDays(7));
    EXPECT_EQ(event.timeExpire, event.timeEnd);
    EXPECT_TRUE(event.masterEnable);
}

TEST_F(GameEventsTest, DisabledEventsAndEventsWithContentAreKeptButNotHandedOut) {
    // The flag is text in capitals and still counts as false. The second event is enabled, and
    // only the content it names keeps it from being handed out.
    receive({{{"id", 1}, {"type", kWeekend}, {"enable", "FALSE"}}, {{"id", 2}, {"type", kWeekend}, {"dlc", "bundle"}}});

    EXPECT_EQ(manager().getActiveEvents().size(), 2u);
    EXPECT_EQ(manager().getEvent(kWeekend), nullptr);
}

TEST_F(GameEventsTest, ALaterReplyChangesTheRecordInPlace) {
    receive({{{"id", 3}, {"type", kWeekend}, {"timestamp", 100}, {"data", {{"economy", {{"levels", 5}}}}}}});
    const GameEventV2* held = manager().getEvent(kWeekend);

    // The later reply carries just the id and a newer timestamp. Fields it leaves out, such as the
    // type and the data, keep their values.
    manager().requestResponse({{"success", true}, {"game_events", {{{"id", 3}, {"timestamp", 200}}}}});

    // The address must stay the same, because callers may hold the pointer across replies.
    EXPECT_EQ(manager().getEvent(kWeekend), held);
    EXPECT_EQ(held->serverTimestamp, 200);
    EXPECT_EQ(engine::parseJson(held->eventDataJson), Json({{"economy", {{"levels", 5}}}}));
}

TEST_F(GameEventsTest, ABadDescriptionIsSkippedAndTheRestApplied) {
    // The first entry lacks an id and the second has an end that is not a number. Neither may take
    // the valid third one down with it.
    receive({{{"type", kWeekend}}, {{"id", 4}, {"type", kWeekend}, {"end", "soon"}}, {{"id", 5}, {"type", kWeekend}}});

    ASSERT_EQ(manager().getActiveEvents().size(), 1u);
    EXPECT_EQ(manager().getActiveEvents().front()->id, 5);
}

TEST_F(GameEventsTest, TheServerClockMovesEveryInstant) {
    const double deviceSeconds = static_cast<double>(DateTime::utcNow().unixSeconds());
    // The server is 600 seconds ahead of the device. A start of 0 means now by the server's clock,
    // which lies 600 seconds after the device's now; the tolerance of 1 covers the whole seconds
    // of unixSeconds().
    receive({{{"id", 6}, {"type", kWeekend}, {"start", 0}}}, deviceSeconds + 600);

    EXPECT_NEAR((manager().getEvent(kWeekend)->timeStart - DateTime::utcNow()).totalSeconds(), 600, 1);
}

TEST_F(GameEventsTest, AClockSetBackKeepsTheManagerIdle) {
    // A stamp one day in the future looks like a clock that was set back since it was saved.
    engine::prefs().setString(GameEventsManager::timeCheatStampKey, DateTimeCheat::UtcNow().addDays(1).toString());
    receive({{{"id", 8}, {"type", kWeekend}}});

    EXPECT_TRUE(manager().isCheating());
    EXPECT_FALSE(manager().isAvailable());
}

TEST_F(GameEventsTest, AStampThatDoesNotReadBackIsNoSignOfCheating) {
    engine::prefs().setString(GameEventsManager::timeCheatStampKey, "yesterday-ish");
    receive({{{"id", 9}, {"type", kWeekend}}});

    EXPECT_FALSE(manager().isCheating());
    EXPECT_NE(manager().getEvent(kWeekend), nullptr);
}

TEST_F(GameEventsTest, StoredEventsComeBackAfterARestart) {
    receive({{{"id", 10}, {"type", kWeekend}, {"name", "Weekend"}, {"end", 3600}}});
    manager().storeData();
    restart();
    made = nullptr;

    // No reply follows this time, so the event can come only from the stored data.
    manager().init();

    ASSERT_NE(manager().getEvent(kWeekend), nullptr);
    EXPECT_EQ(manager().getEvent(kWeekend)->name, "Weekend");
}

} // namespace
