/*
 * Keeps running averages, sums and daily marks for tracking, and fires retention and purchase
 * events. The calculators load their state from the preferences under a name made from the caller
 * and write it back on change, so two built with the same caller share one entry. The daily
 * calculators combine them, a daily mark deciding when a value may enter the average.
 * WGSerialTracker loads the login streak once, updates it when "OnDeferredReady" arrives, and uses
 * flags in the preferences to keep retention events from firing twice.
 */
#include "services/tracking/EventMetrics.h"

#include "core/app/App.h"
#include "core/base/NotificationCenter.h"
#include "core/device/DateTimeCheat.h"
#include "core/player/Player.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/storage/Preferences.h"
#include "engine/values/Format.h"
#include "services/tracking/Events.h"
#include "services/tracking/TrackerManager.h"

#include <limits>
#include <nlohmann/json.hpp>

using namespace engine;

namespace {

const Decimal kLargestAggregate = Decimal(std::numeric_limits<std::int64_t>::max());

Json stored(const std::string& key) {
    // A missing or unreadable entry becomes an empty object, so the calculators fall back to their
    // defaults and start from zero.
    return parseJson(prefs().getString(key)).value_or(Json::object());
}

constexpr const char* kBalance = "ChallengeTrackerBalance";
constexpr const char* kLoginFirst = "ChallengeTrackerLoginFirst";
constexpr const char* kLoginStart = "ChallengeTrackerLoginStart";
constexpr const char* kLoginNext = "ChallengeTrackerLoginNext";

DateTime savedTime(const char* key) {
    // An unset time becomes the smallest one. PlayerReturned then sees a gap far longer than a day
    // and begins a new streak.
    return DateTime::parse(prefs().getString(key)).value_or(DateTime::minValue());
}

void track(const char* event) {
    if (TrackerManager* tracker = App::Tracker())
        tracker->track(event);
}

/// Fires the event the first time only.
void trackOnce(const std::string& flag, const char* event) {
    if (prefs().getInt(flag) == 1)
        return;
    // A null event still sets the flag. PlayerReturned relies on this for day 1, which has a
    // streak event but no plain one.
    if (event)
        track(event);
    prefs().setInt(flag, 1);
}

} // namespace

DailyEventComponent::DailyEventComponent(const std::string& caller) : name("daily_event_component_" + caller) {
    // A mark that has never been stored starts as set now, so IsTracked is true for the first day
    // after its creation.
    if (!prefs().has(name)) {
        Reset();
        return;
    }
    updatedAt = DateTime::parse(toText(member(stored(name), "updatedAt"))).value_or(DateTime::minValue());
}

bool DailyEventComponent::IsTracked() const {
    // The day is a span of 24 hours from the last reset, not a calendar day: a reset at 20:00
    // still counts at 19:00 the next day. A mark that lies in the future, after the clock was set
    // back, gives a negative span and counts as well.
    return updatedAt != DateTime::minValue() && (DateTime::utcNow() - updatedAt).totalDays() < 1.0;
}

void DailyEventComponent::Reset() {
    updatedAt = DateTime::utcNow();
    prefs().setString(name, writeJson(JSONDictionary()));
}

Json DailyEventComponent::JSONDictionary() const {
    return {{"name", name}, {"updatedAt", updatedAt.toString()}};
}

AverageEventCalculator::AverageEventCalculator(const std::string& caller) : name("average_event_calculator_" + caller) {
    const Json saved = stored(name);
    average = asFloat(member(saved, "average")).value_or(0);
    total = asInt(member(saved, "total")).value_or(0);
}

float AverageEventCalculator::CalculateCurrent(float value) const {
    // Only the average and the count are kept, so the old average is weighted by its count: three
    // values averaging 10 and a new 20 give (3 * 10 + 20) / 4 = 12.5. At the largest int, adding
    // one would overflow, so the old average then weighs as a single value.
    const int count = total == std::numeric_limits<int>::max() ? 1 : total;
    return (static_cast<float>(count) * average + value) / static_cast<float>(count + 1);
}

void AverageEventCalculator::Calculate(float value) {
    // Matches the weight CalculateCurrent uses at the limit and lets the increment below go to 2
    // instead of overflowing.
    if (total == std::numeric_limits<int>::max())
        total = 1;
    average = CalculateCurrent(value);
    ++total;
    prefs().setString(name, writeJson(JSONDictionary()));
}

Json AverageEventCalculator::JSONDictionary() const {
    return {{"name", name}, {"average", average}, {"total", total}};
}

AggregateEventCalculator::AggregateEventCalculator(const std::string& caller)
    : name("aggregate_event_calculator_" + caller) {
    aggregate = asDecimal(member(stored(name), "aggregate")).value_or(Decimal());
}

void AggregateEventCalculator::Calculate(Decimal value, bool autoFlush) {
    // The sum is tested before it is stored. Without autoFlush a value that would pass the limit
    // is left out and the old sum stays; with it the old sum is dropped and the value starts a new
    // one.
    if (aggregate + value > kLargestAggregate) {
        if (!autoFlush) {
            logError(
                format("Won't aggregate {0} any longer since it's reached max size. Did you forget to flush?", name));
            return;
        }
        Flush();
    }
    aggregate += value;
    store();
}

void AggregateEventCalculator::Flush() {
    aggregate = 0;
    store();
}

void AggregateEventCalculator::store() const {
    prefs().setString(name, writeJson(JSONDictionary()));
}

Json AggregateEventCalculator::JSONDictionary() const {
    return {{"name", name}, {"aggregate", aggregate}};
}

void DailyAverageCalculator::Calculate(float value) {
    // Only the first value after a day has run out enters the average; the others until the next
    // reset are ignored.
    if (daily.IsTracked())
        return;
    averages.Calculate(value);
    daily.Reset();
}

void DailyAverageAggregateCalculator::Calculate(Decimal value) {
    if (!daily.IsTracked()) {
        // The finished sum must enter the average before the flush clears it, and the new value is
        // added only afterwards. If 5, 7 and 8 came within one day, the first call after it
        // averages in 20, and a value of 4 then makes the new sum 4.
        averages.Calculate(totals.Aggregate().toFloat());
        totals.Flush();
        daily.Reset();
    }
    totals.Calculate(value);
}

AnalyticsEvent::AnalyticsEvent(std::string eventName, std::optional<std::vector<std::string>> parameters)
    : eventName(std::move(eventName)), timestamp(static_cast<double>(clock::unixMilliseconds()) / 1000),
      parameters(std::move(parameters)) {}

Json AnalyticsEvent::ToDictionary() const {
    Json dictionary = {{"eventName", eventName}, {"timestamp", timestamp}};
    // Absent parameters leave the member out, whereas an empty list is written as an empty array.
    if (parameters)
        dictionary["parameters"] = *parameters;
    return dictionary;
}

void WGSerialTracker::InitMonoSingleton() {
    node().persist();
    NotificationCenter::Observe(this, "OnDeferredReady", [this] { PlayerReturned(); });
    init();
}

void WGSerialTracker::init() {
    // A second call must not read the preferences again, as that would replace streak values
    // changed since the last store.
    if (initialized)
        return;
    recordCreditBalance = Decimal::parse(prefs().getString(kBalance)).value_or(Decimal());
    loginStreakFirst = savedTime(kLoginFirst);
    loginStreakStart = savedTime(kLoginStart);
    loginStreakNext = savedTime(kLoginNext);
    initialized = true;
}

void WGSerialTracker::storeData() const {
    // Before init has run, the fields do not hold the saved values, and storing them would
    // overwrite the good ones.
    if (!initialized)
        return;
    prefs().setString(kBalance, recordCreditBalance.toString());
    prefs().setString(kLoginFirst, loginStreakFirst.toString());
    prefs().setString(kLoginStart, loginStreakStart.toString());
    prefs().setString(kLoginNext, loginStreakNext.toString());
}

void WGSerialTracker::onPause(bool /*paused*/) {
    storeData();
}

void WGSerialTracker::onSceneLoaded(int /*index*/) {
    storeData();
}

int WGSerialTracker::playerAgeDays() const {
    const ::Player* player = App::Player();
    // The age is rounded to the nearest day, so 6.6 days count as 7. Without a player it is -1,
    // which matches none of the days tested below.
    return player ? roundHalfEven((DateTimeCheat::UtcNow() - player->created_at).totalDays()) : -1;
}

void WGSerialTracker::PlayerReturned() {
    const DateTime now = DateTimeCheat::UtcNow();
    // Measures how far the return lies past the time the streak next expects. With a start at day
    // 0 and the next login due at day 1, a return at 1.5 moves the due time to 2, one at 1.9
    // changes nothing, and one at 3.2 is 1.2 days late and starts a new streak.
    const double sinceNext = (now - loginStreakNext).totalDays();
    if (sinceNext > 1.0) {
        loginStreakStart = now;
        loginStreakNext = now + TimeSpan::fromDays(1);
    } else if (sinceNext > 0) {
        loginStreakNext = loginStreakNext + TimeSpan::fromDays(1);
    }
    const int streak = roundHalfEven((now - loginStreakStart).totalDays());
    const int age = playerAgeDays();
    struct Row {
        int days;
        const char *flag, *streakEvent, *plainEvent;
    };
    static constexpr Row kRows[] = {
        {1, "ret_d1", Events::RETENTION_D1, nullptr},
        {2, "ret_d2", Events::RETENTION_D2_CONSECUTIVE, Events::RETENTION_D2},
        {3, "ret_d3", Events::RETENTION_D3_CONSECUTIVE, Events::RETENTION_D3},
        {7, "ret_d7", Events::RETENTION_D7_CONSECUTIVE, Events::RETENTION_D7},
        {30, "ret_d30", nullptr, Events::RETENTION_D30},
    };
    for (const Row& row : kRows) {
        // The flag is tested here too because the streak event goes through track, which has no
        // memory; trackOnce guards the plain event alone. The age must equal the row's day, so a
        // player who is away on that day never gets its events.
        if (age != row.days || prefs().getInt(row.flag) == 1)
            continue;
        // On days 2, 3 and 7 an unbroken streak fires both the consecutive event and the plain
        // one.
        if (row.streakEvent && streak == row.days)
            track(row.streakEvent);
        trackOnce(row.flag, row.plainEvent);
    }
    storeData();
    PurchaseAndRetention();
}

void WGSerialTracker::PurchaseAndRetention() {
    const ::Player* player = App::Player();
    const int age = playerAgeDays();
    if (!player || (age != 7 && age != 3 && age != 1))
        return;
    const int purchases = player->NumPurchase();
    // The highest tier reached wins: 12 purchases give "10", 7 give "05", 3 give "01", and none
    // gives no event.
    const char* tier = purchases >= 10 ? "10" : purchases >= 5 ? "05" : purchases >= 1 ? "01" : nullptr;
    if (!tier)
        return;
    // The age is padded with a zero, so 7 purchases at age 3 give "pur_ret_0503". The key serves
    // both as the flag and as the lookup in the table.
    const std::string key = format("pur_ret_{0}0{1}", tier, age);
    static const std::map<std::string, const char*> kEvents = {
        {"pur_ret_0101", Events::PUR_RET_0101}, {"pur_ret_0103", Events::PUR_RET_0103},
        {"pur_ret_0107", Events::PUR_RET_0107}, {"pur_ret_0501", Events::PUR_RET_0501},
        {"pur_ret_0503", Events::PUR_RET_0503}, {"pur_ret_0507", Events::PUR_RET_0507},
        {"pur_ret_1001", Events::PUR_RET_1001}, {"pur_ret_1003", Events::PUR_RET_1003},
        {"pur_ret_1007", Events::PUR_RET_1007}};
    // The lookup throws on an unknown key, so the table must cover each tier with each age let
    // through above: three by three, nine entries. A new tier or age needs its rows.
    trackOnce(key, kEvents.at(key));
}

void WGSerialTracker::PurchaseTrackHour() {
    const ::Player* player = App::Player();
    // Past the first purchase nothing is tracked; the count is expected to be at most 1 here.
    if (!player || player->NumPurchase() > 1)
        return;
    const double hours = (DateTimeCheat::UtcNow() - player->created_at).totalHours();
    // Each bound is exclusive and the first that fits wins: 30 hours after the player was created
    // falls into the 168 group, and from 168 hours on no event is fired.
    if (hours < 1)
        track(Events::PURCHASE_HOURS_01);
    else if (hours < 12)
        track(Events::PURCHASE_HOURS_12);
    else if (hours < 24)
        track(Events::PURCHASE_HOURS_24);
    else if (hours < 168)
        track(Events::PURCHASE_HOURS_168);
}

void WGSerialTracker::resetData() {
    for (const char* key : {kBalance, kLoginFirst, kLoginStart, kLoginNext})
        prefs().remove(key);
    init();
}

void WGSerialTracker::debugLoginDayAdvance() {
    // Moving both times back has the effect of a day having passed for the streak. The player's
    // age is untouched, as it comes from the creation time, and nothing is stored until the next
    // storeData.
    loginStreakStart = loginStreakStart - TimeSpan::fromDays(1);
    loginStreakNext = loginStreakNext - TimeSpan::fromDays(1);
}
