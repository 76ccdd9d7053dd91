#include "core/app/App.h"
#include "core/base/NotificationCenter.h"
#include "core/device/DateTimeCheat.h"
#include "core/economy/GameEcon.h"
#include "core/player/Player.h"
#include "core/player/PlayerProperties.h"
#include "core/ports/GameBehavior.h"
#include "desktop/events/EventsServer.h"
#include "desktop/notifications/DesktopNotifications.h"
#include "engagement/notifications/LocalNotifications.h"
#include "engine/host/System.h"
#include "engine/storage/Files.h"
#include "engine/storage/Preferences.h"
#include "events/bonus/DailyBonus.h"
#include "events/email/EmailCollect.h"
#include "events/rating/Review.h"
#include "events/weekend/WildWeekend.h"
#include "shell/events/GameEvents.h"
#include "support/PlayTest.h"
#include "support/WheelBot.h"

#include <nlohmann/json.hpp>

using namespace engine;

namespace {

constexpr int kHour = 3600, kDay = 24 * kHour;

/// A player of the letter wheel on a tester's device, whose app clock the tests move.
class EventsPlay : public PlayTest {
protected:
    static Decimal coins() { return App::Player()->credits(); }

    void SetUp() override {
        timedEvents = true;
        options.testDevice = true;
        launch("Quillrush");
    }

    /// Moves the testers' clock on and starts again on the same data, as a player coming back later would.
    void comeBackAfter(int seconds) {
        DateTimeCheat::AddSecondsStatic(seconds, false);
        commitPreferences();
        relaunch();
        drive->wait(1);
    }

    /// Moves the clock on as comeBackAfter does, and takes the daily bonus that is then offered first.
    void returnAfter(int seconds) {
        comeBackAfter(seconds);
        drive->wait(2.5);
        if (showing("WGDailyBonusPopup")) {
            tap("CollectBonus");
            drive->wait(7);
        }
    }

    void setLevel(int level) {
        App::getBehavior()->SetPlayerLevel(level);
        App::Player()->SaveState();
        commitPreferences();
    }

    /// Taps the centre of an item twice within two frames, as a double click does.
    void doubleTap(std::string_view name) {
        const auto item = find(name);
        ASSERT_TRUE(item) << describe();
        drive->tap(item->rect.center());
        drive->tap(item->rect.center());
    }

    std::vector<OutboxEntry> bonusReminders() const {
        const Outbox outbox =
            readOutbox(readFile(options.dataDir / DesktopNotifications::kFile).value_or("")).value_or(Outbox());
        std::vector<OutboxEntry> found;
        for (const OutboxEntry& entry : outbox.pending)
            if (entry.message == "Collect your Free Coins!")
                found.push_back(entry);
        return found;
    }
};

TEST_F(EventsPlay, TheDailyBonusComesJustAfterItsHoursPaysItsDayOnceAndPlansTheNextReminder) {
    EXPECT_FALSE(showing("WGDailyBonusPopup")) << "not at the first start";
    const int hours = *GameEcon::dailyBonusHours;
    comeBackAfter(hours * kHour - 30);
    EXPECT_FALSE(showing("WGDailyBonusPopup")) << "not before the hours are over:\n" << describe();

    // At ten at night, so that the reminder a day later would fall in the night.
    comeBackAfter(10 * kHour + 60);
    ASSERT_TRUE(showing("WGDailyBonusPopup")) << describe();
    EXPECT_TRUE(sees("DAY 1"));
    const Decimal before = coins(), reward = WGDailyBonusManager::RewardForDay(0);
    ASSERT_GT(reward, Decimal());
    doubleTap("CollectBonus");
    drive->wait(7);
    EXPECT_EQ(coins(), before + reward) << "paid once";
    EXPECT_FALSE(showing("WGDailyBonusPopup")) << describe();
    EXPECT_EQ(securePrefs().getInt(WGDailyBonusManager::kDayKey), 1);

    const std::vector<OutboxEntry> reminders = bonusReminders();
    ASSERT_EQ(reminders.size(), 1u);
    const DateTime due = DateTime::fromUnixSeconds(static_cast<double>(reminders.front().due)).toLocal();
    const DateTime now = DateTimeCheat::Now();
    EXPECT_FALSE(quorvane::plugins::LocalNotificationsPlugin::AtNight(due)) << due.toString();
    EXPECT_TRUE(due.hour() == 8 || due.hour() == 9) << due.toString();
    EXPECT_EQ(due.date(), now.date().addDays(2)) << "the morning after the hours: " << due.toString();

    // Killed after collecting: nothing is paid again and the cycle stays moved on.
    const Decimal paid = coins();
    relaunch();
    drive->wait(2);
    EXPECT_FALSE(showing("WGDailyBonusPopup"));
    EXPECT_EQ(coins(), paid);

    // Three days away: the next day is the second, not the fifth.
    comeBackAfter(3 * kDay);
    ASSERT_TRUE(showing("WGDailyBonusPopup")) << describe();
    tap("CollectBonus");
    drive->wait(7);
    EXPECT_EQ(coins(), paid + WGDailyBonusManager::RewardForDay(1));
    EXPECT_EQ(securePrefs().getInt(WGDailyBonusManager::kDayKey), 2);
}

TEST_F(EventsPlay, AFreshInstallPlansItsFirstBonusReminderOnce) {
    // Started for the first time in SetUp.
    const std::vector<OutboxEntry> reminders = bonusReminders();
    ASSERT_EQ(reminders.size(), 1u) << readFile(options.dataDir / DesktopNotifications::kFile).value_or("none");
    const DateTime due = DateTime::fromUnixSeconds(static_cast<double>(reminders.front().due)).toLocal();
    const double hours = (due - DateTimeCheat::Now()).totalHours();
    EXPECT_GT(hours, *GameEcon::dailyBonusHours - 1) << due.toString();
    EXPECT_LE(hours, *GameEcon::dailyBonusHours + 12) << "at most put off past the night: " << due.toString();
    relaunch();
    EXPECT_EQ(bonusReminders().size(), 1u) << "a second start plans no other";
}

TEST_F(EventsPlay, TheFreeHintOfferFollowsTheBonusInTheLobby) {
    prefs().setString("GameEventsTimeCheat", "9999-12-31T00:00:00.0000000");
    setLevel(*GameEcon::freeHintPostDailyBonus + 4);
    comeBackAfter(kDay);
    ASSERT_TRUE(showing("WGDailyBonusPopup")) << describe();
    EXPECT_FALSE(showing("WGFreeHintPopup")) << "one popup at a time";
    tap("CollectBonus");
    drive->wait(7);
    EXPECT_FALSE(showing("WGDailyBonusPopup"));
    EXPECT_TRUE(showing("WGFreeHintPopup")) << "in the same pass, still in the lobby:\n" << describe();
}

TEST_F(EventsPlay, DamagedBonusRecordsAreClampedAndWrittenBack) {
    const struct {
        int day;
        const char* last;
        int dayAfter;
    } cases[] = {{7, "2026-03-01T10:00:00.0000000", 4}, {-3, "not a date", 0}, {2, "9999-01-01T00:00:00.0000000", 2}};
    for (const auto& damaged : cases) {
        close();
        open();
        securePrefs().setInt(WGDailyBonusManager::kDayKey, damaged.day);
        securePrefs().setString(WGDailyBonusManager::kLastKey, damaged.last);
        launch();
        drive->wait(1);
        WGDailyBonusManager* manager = WGDailyBonusManager::Instance();
        ASSERT_NE(manager, nullptr);
        EXPECT_EQ(manager->CurrentDay(), damaged.dayAfter) << damaged.day;
        EXPECT_EQ(securePrefs().getInt(WGDailyBonusManager::kDayKey), damaged.dayAfter);
        const std::optional<DateTime> last = DateTime::parse(securePrefs().getString(WGDailyBonusManager::kLastKey));
        ASSERT_TRUE(last) << damaged.last;
        EXPECT_LE(*last, DateTimeCheat::UtcNow()) << damaged.last;
    }
}

TEST_F(EventsPlay, TheWeekendEventOffersItselfOnceCountsLevelsPaysOnceAndShowsItsCountOnTheButton) {
    // The test calendar starts on a Wednesday: no event yet.
    returnAfter(0);
    EXPECT_FALSE(find("WildWeekend").has_value()) << describe();
    EXPECT_FALSE(showing("WildWeekendPopup"));

    // Friday noon.
    returnAfter(2 * kDay);
    drive->wait(3);
    ASSERT_TRUE(showing("WildWeekendPopup")) << describe();
    EXPECT_TRUE(sees("Complete 50 levels by Sunday at 9pm")) << describe();
    tap("ContinueWeekend");
    drive->wait(3);
    WheelBot bot{*this};
    for (int level = 0; level < 2; ++level) {
        bot.reachBoard();
        bot.solveLevel();
        drive->wait(2);
    }
    EXPECT_EQ(App::Player()->Properties()->WWWEventProgress, 2);

    // Seen once: not offered again in the lobby of a later start.
    relaunch();
    drive->wait(4);
    EXPECT_FALSE(showing("WildWeekendPopup")) << describe();
    ASSERT_TRUE(sees("WEEKEND (2/50)")) << describe();

    // One level short of the goal, the last level is played, and the next screen change offers the award.
    WildWeekendManager::GainLevelComplete(47);
    bot.reachBoard();
    bot.solveLevel();
    drive->wait(3);
    EXPECT_TRUE(WildWeekendManager::CheckComplete());
    relaunch();
    drive->wait(4);
    tap("Levels");
    drive->wait(3);
    ASSERT_TRUE(showing("WildWeekendPopup")) << describe();
    EXPECT_TRUE(sees("You've completed 50 levels!")) << describe();
    const Decimal before = coins();
    doubleTap("CollectWeekend");
    drive->wait(7);
    EXPECT_EQ(coins(), before + Decimal(200));
    EXPECT_TRUE(App::Player()->Properties()->WWWEventCollected());
    EXPECT_FALSE(find("WildWeekend").has_value()) << "the button leaves once the award is collected";

    // Collected: later levels no longer count, and nothing is paid again after a restart.
    relaunch();
    drive->wait(4);
    EXPECT_FALSE(showing("WildWeekendPopup"));
    EXPECT_EQ(coins(), before + Decimal(200));

    // After Sunday 20:59:59 the event is gone.
    returnAfter(2 * kDay + 9 * kHour);
    drive->wait(3);
    EXPECT_EQ(GameEventsManager::Instance()->getEvent(WildWeekendManager::WILD_WEEKEND_EVENT_ID), nullptr);
}

TEST(EventsServer, ServesTheWeekendFromFridayMidnightToSundayBeforeNine) {
    const struct {
        DateTime local;
        bool served;
    } cases[] = {{DateTime(2026, 3, 5, 23, 59, 59), false}, {DateTime(2026, 3, 6, 0, 0, 0), true},
                 {DateTime(2026, 3, 8, 20, 59, 59), true},  {DateTime(2026, 3, 8, 21, 0, 0), false},
                 {DateTime(2026, 3, 9, 12, 0, 0), false},   {DateTime(2026, 3, 7, 15, 0, 0), true}};
    for (const auto& moment : cases) {
        const std::optional<Json> event = weekendEventAt(moment.local);
        ASSERT_EQ(event.has_value(), moment.served) << moment.local.toString();
        if (!event)
            continue;
        // The times count from that moment: the end is Sunday 20:59:59.
        const double end = asDouble(member(*event, "end")).value_or(0);
        EXPECT_EQ(moment.local.addSeconds(end), DateTime(2026, 3, 8, 20, 59, 59)) << moment.local.toString();
        EXPECT_LE(asDouble(member(*event, "start")).value_or(1), 0);
    }
    EXPECT_NE(member(*weekendEventAt(DateTime(2026, 3, 7, 0, 0, 0)), "timestamp"),
              member(*weekendEventAt(DateTime(2026, 3, 7, 0, 0, 0), 1), "timestamp"))
        << "a reset starts a new run";
}

TEST_F(EventsPlay, EventsFollowTheTestersClockAtEveryScreenChangeAndTheTestersResetStartsThemAfresh) {
    drive->wait(3);
    GameEventsManager* events = GameEventsManager::Instance();
    ASSERT_NE(events, nullptr);
    EXPECT_EQ(events->getEvent(WildWeekendManager::WILD_WEEKEND_EVENT_ID), nullptr) << "a Wednesday";

    // The clock moves to Friday while the game runs: the next screen change asks again.
    DateTimeCheat::AddSecondsStatic(2 * kDay, false);
    drive->wait(1);
    tap("Levels");
    drive->wait(2);
    GameEventV2* weekend = events->getEvent(WildWeekendManager::WILD_WEEKEND_EVENT_ID);
    ASSERT_NE(weekend, nullptr);
    EXPECT_EQ(weekend->getPhase(), GameEventV2::Phase::Running);
    WildWeekendManager::GainLevelComplete(5);
    EXPECT_EQ(App::Player()->Properties()->WWWEventProgress, 5);

    bool reset = false;
    Object listener;
    NotificationCenter::Observe(&listener, GameEventsManager::Notification_OnResetHack,
                                [&](const Notification&) { reset = true; });
    events->restartAllEvents();
    EXPECT_TRUE(reset);
    drive->wait(1);
    relaunch();
    drive->wait(4);
    EXPECT_EQ(App::Player()->Properties()->WWWEventProgress, 0) << "a new run of the event";

    // Content still to come keeps an event from its feature until it has arrived.
    GameEventV2* event = GameEventsManager::Instance()->getEvent(WildWeekendManager::WILD_WEEKEND_EVENT_ID);
    ASSERT_NE(event, nullptr);
    event->isDownloaded = false;
    EXPECT_EQ(GameEventsManager::Instance()->getEvent(WildWeekendManager::WILD_WEEKEND_EVENT_ID), nullptr);
    bool downloaded = false;
    NotificationCenter::Observe(&listener, GameEventsManager::Notification_OnGameEventDataDownloaded,
                                [&](const Notification&) { downloaded = true; });
    event->OnDownloaded("weekend-bundle");
    EXPECT_TRUE(downloaded);
    EXPECT_EQ(GameEventsManager::Instance()->getEvent(WildWeekendManager::WILD_WEEKEND_EVENT_ID), event);
}

TEST_F(EventsPlay, TheRatingPromptComesAtItsLevelAndIntervalAndKeepsTheAnswer) {
    // The weekend event stays away, so that the prompt alone follows the daily bonus.
    prefs().setString("GameEventsTimeCheat", "9999-12-31T00:00:00.0000000");
    setLevel(14);
    returnAfter(kDay);
    EXPECT_FALSE(showing("WGReviewPopup")) << "below the level";
    // Reached at level 15: the player who started below it is asked at once.
    setLevel(WGReviewManager::ReviewPopupLevel());
    returnAfter(60);
    ASSERT_TRUE(showing("WGReviewPopup")) << describe();
    // Nothing to submit before a star is chosen.
    tap("SubmitRating");
    drive->wait(2);
    EXPECT_FALSE(sees("THANK YOU!"));
    tap("Star3");
    tap("SubmitRating");
    drive->wait(2);
    EXPECT_TRUE(sees("THANK YOU!"));
    tap("ContinueRating");
    drive->wait(2);
    EXPECT_FALSE(showing("WGReviewPopup"));
    EXPECT_FALSE(WGReviewManager::DeclinedReview());

    // Three stars: again after fifteen days, not fourteen.
    // A new day's bonus comes first, and the prompt, when due, right after it.
    returnAfter(14 * kDay);
    EXPECT_FALSE(showing("WGReviewPopup"));
    comeBackAfter(60);
    EXPECT_FALSE(showing("WGReviewPopup"));
    returnAfter(kDay);
    ASSERT_TRUE(showing("WGReviewPopup")) << "after the bonus, in the same pass:\n" << describe();

    // Closed without a rating: again the next day.
    tap("Close");
    drive->wait(2);
    EXPECT_TRUE(WGReviewManager::DeclinedReview());
    // A day after the bonus was collected, the next one is due, and the prompt follows it.
    returnAfter(kDay + 60);
    ASSERT_TRUE(showing("WGReviewPopup")) << describe();

    // Five stars: the store page through the opener, and the reward once.
    tap("Star5");
    tap("SubmitRating");
    drive->wait(2);
    const std::size_t opened = system::openedUrls().size();
    tap("RateInStore");
    drive->wait(2);
    EXPECT_TRUE(system::openedUrls().size() > opened || log.saw("Refused to open")) << "the opener was asked";
    const Decimal before = coins();
    doubleTap("CollectRating");
    drive->wait(7);
    EXPECT_EQ(coins(), before + *GameEcon::ratingReward);
    EXPECT_FALSE(showing("WGReviewPopup"));
}

TEST_F(EventsPlay, TheEmailPopupTakesOnlyAValidAddressPaysOnceAndWaitsAfterADismissal) {
    setLevel(*GameEcon::emailCollectPopupLevel);
    // The rating prompt would come first at this level.
    securePrefs().setString(WGReviewManager::kTimeKey, DateTime(2100, 1, 1).toString());
    returnAfter(60);
    ASSERT_TRUE(showing("WGEmailCollectPopup")) << describe();

    // Dismissed: not again before the days are over.
    tap("Close");
    drive->wait(2);
    returnAfter(*GameEcon::emailCollectTimeoutDays * kDay - kHour);
    EXPECT_FALSE(showing("WGEmailCollectPopup"));
    returnAfter(2 * kHour);
    ASSERT_TRUE(showing("WGEmailCollectPopup")) << describe();

    const auto typeAddress = [&](const std::string& address) {
        tap("EmailInput");
        for (int i = 0; i < 80; ++i)
            drive->key("Backspace");
        drive->type(address);
        drive->key("Return");
        drive->frames(2);
    };
    const auto reachesCollect = [&] { return find("CollectEmail").has_value(); };
    for (const char* wrong : {"player@example", "a@@example.com", ".player@example.com", ""}) {
        typeAddress(wrong);
        tap("SubmitEmail");
        drive->wait(1);
        EXPECT_FALSE(reachesCollect()) << wrong;
    }
    typeAddress("Player.One@Example.COM");
    tap("SubmitEmail");
    drive->wait(1);
    ASSERT_TRUE(reachesCollect()) << describe();
    EXPECT_EQ(App::Player()->Email(), "Player.One@Example.COM");
    const Decimal before = coins();
    doubleTap("CollectEmail");
    drive->wait(7);
    EXPECT_EQ(coins(), before + *GameEcon::emailCollectReward);
    EXPECT_FALSE(showing("WGEmailCollectPopup"));

    // With an address, never again.
    returnAfter(60 * kDay);
    EXPECT_FALSE(showing("WGEmailCollectPopup"));
}

} // namespace
