#pragma once

#include "core/base/MonoSingleton.h"
#include "engine/values/DateTime.h"
#include "engine/values/Json.h"

// Numbers kept across runs in the preferences, as JSON under a prefix and the caller's name. A new object of the same
// name goes on where the last one stopped.

/// When something was last counted, and whether that was less than a day ago.
class DailyEventComponent {
public:
    explicit DailyEventComponent(const std::string& name);
    /// A rolling day, not a calendar one.
    bool IsTracked() const;
    void Reset();
    engine::Json JSONDictionary() const;

private:
    std::string name;
    engine::DateTime updatedAt;
};

/// A running average.
class AverageEventCalculator {
public:
    explicit AverageEventCalculator(const std::string& name);
    float Average() const { return average; }
    int Total() const { return total; }
    void Calculate(float value);
    /// What Calculate would make of the value, without keeping it.
    float CalculateCurrent(float value) const;
    engine::Json JSONDictionary() const;

private:
    std::string name;
    float average = 0;
    int total = 0;
};

/// A running total.
class AggregateEventCalculator {
public:
    explicit AggregateEventCalculator(const std::string& name);
    engine::Decimal Aggregate() const { return aggregate; }
    /// Without autoFlush, a value that would take the total past its largest is refused with an error.
    void Calculate(engine::Decimal value, bool autoFlush = false);
    void Flush();
    engine::Json JSONDictionary() const;

private:
    void store() const;

    std::string name;
    engine::Decimal aggregate;
};

/// An average that takes at most one value a day.
class DailyAverageCalculator {
public:
    explicit DailyAverageCalculator(const std::string& name) : daily(name), averages(name) {}
    float Average() const { return averages.Average(); }
    bool IsTracked() const { return daily.IsTracked(); }
    void Calculate(float value);

private:
    DailyEventComponent daily;
    AverageEventCalculator averages;
};

/// An average of daily totals.
class DailyAverageAggregateCalculator {
public:
    explicit DailyAverageAggregateCalculator(const std::string& name) : daily(name), averages(name), totals(name) {}
    float Average() const { return averages.CalculateCurrent(totals.Aggregate().toFloat()); }
    void Calculate(engine::Decimal value);

private:
    DailyEventComponent daily;
    AverageEventCalculator averages;
    AggregateEventCalculator totals;
};

/// A time-stamped event for an upload.
struct AnalyticsEvent {
    AnalyticsEvent(std::string eventName, std::optional<std::vector<std::string>> parameters = {});
    engine::Json ToDictionary() const;

    std::string eventName;
    double timestamp;
    std::optional<std::vector<std::string>> parameters;
};

/// Turns the player's returns and purchases into the retention events, each at most once an installation.
class WGSerialTracker : public MonoSingleton<WGSerialTracker> {
public:
    bool Initialized() const { return initialized; }
    void PlayerReturned();
    void PurchaseAndRetention();
    void PurchaseTrackHour();
    void resetData();
    void debugLoginDayAdvance();

protected:
    void InitMonoSingleton() override;
    void onPause(bool paused) override;
    void onSceneLoaded(int index) override;

private:
    void init();
    void storeData() const;
    int playerAgeDays() const;

    bool initialized = false;
    engine::Decimal recordCreditBalance;
    engine::DateTime loginStreakFirst, loginStreakStart, loginStreakNext;
};
