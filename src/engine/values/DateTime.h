#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// A length of time, which may be negative, counted in ticks of 100 nanoseconds.
class TimeSpan {
public:
    static constexpr std::int64_t kTicksPerMillisecond = 10'000;
    static constexpr std::int64_t kTicksPerSecond = 1000 * kTicksPerMillisecond;
    static constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
    static constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
    static constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;

    constexpr TimeSpan() = default;
    static constexpr TimeSpan fromTicks(std::int64_t ticks) { return TimeSpan(ticks); }
    /// These stop at about 10,000 years either way.
    static TimeSpan fromMilliseconds(double milliseconds);
    static TimeSpan fromSeconds(double seconds) { return fromMilliseconds(seconds * 1000); }
    static TimeSpan fromMinutes(double minutes) { return fromSeconds(minutes * 60); }
    static TimeSpan fromHours(double hours) { return fromMinutes(hours * 60); }
    static TimeSpan fromDays(double days) { return fromHours(days * 24); }

    std::int64_t ticks() const { return count; }
    /// The parts of the span, each with its sign: 26 hours are 1 day and 2 hours.
    int days() const { return static_cast<int>(count / kTicksPerDay); }
    int hours() const { return static_cast<int>(count / kTicksPerHour % 24); }
    int minutes() const { return static_cast<int>(count / kTicksPerMinute % 60); }
    int seconds() const { return static_cast<int>(count / kTicksPerSecond % 60); }
    int milliseconds() const { return static_cast<int>(count / kTicksPerMillisecond % 1000); }
    double totalDays() const { return static_cast<double>(count) / kTicksPerDay; }
    double totalHours() const { return static_cast<double>(count) / kTicksPerHour; }
    double totalMinutes() const { return static_cast<double>(count) / kTicksPerMinute; }
    double totalSeconds() const { return static_cast<double>(count) / kTicksPerSecond; }
    double totalMilliseconds() const { return static_cast<double>(count) / kTicksPerMillisecond; }

    /// "[-][d.]hh:mm:ss[.fffffff]"
    std::string toString() const;

    TimeSpan operator-() const { return TimeSpan(-count); }
    TimeSpan operator+(TimeSpan other) const { return TimeSpan(count + other.count); }
    TimeSpan operator-(TimeSpan other) const { return TimeSpan(count - other.count); }
    TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }
    auto operator<=>(const TimeSpan&) const = default;

private:
    explicit constexpr TimeSpan(std::int64_t ticks) : count(ticks) {}

    std::int64_t count = 0;
};

/// The names that dates are written with: the months from January, the days of the week from Sunday.
struct CalendarNames {
    std::array<std::string, 12> months;
    std::array<std::string, 7> weekdays;

    static const CalendarNames& english();
};

/// A calendar date and time of day from year 1 to year 9999; arithmetic stops at those ends. It does not record whether
/// it is local time or UTC. The default value is the first moment of year 1, which callers use as "never".
class DateTime {
public:
    constexpr DateTime() = default;
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    static DateTime minValue() { return {}; }
    static DateTime maxValue();
    static DateTime utcNow();
    /// Local time.
    static DateTime now() { return utcNow().toLocal(); }
    static DateTime today() { return now().date(); }
    static DateTime fromTicks(std::int64_t ticks);
    static DateTime fromUnixSeconds(double seconds);
    static int daysInMonth(int year, int month);

    /// Reads what toString writes, "yyyy-MM-dd" or "MM/dd/yyyy" with an optional time after a space or a "T", AM or PM,
    /// and a zone ("Z", "UTC", "+02:00", "-0700"). A text with a zone gives UTC.
    static std::optional<DateTime> parse(std::string_view text);
    /// The form for saving: "yyyy-MM-ddTHH:mm:ss.fffffff", which parse reads back exactly.
    std::string toString() const;
    /// By a pattern of y, M, d, H, h, m, s, f and t runs, such as "yyyy-MM-dd HH:mm:ss" or "MMM d". Month and weekday
    /// names are those set by setNames, English until then; three letters take a name's first three characters. Text
    /// in single quotes or after a backslash stands as it is.
    std::string format(std::string_view pattern) const;
    /// The names that format writes from now on, for every date; the player's language sets them.
    static void setNames(CalendarNames names);

    std::int64_t ticks() const { return count; }
    std::int64_t unixSeconds() const;
    int year() const;
    int month() const;
    int day() const;
    int hour() const { return timeOfDay().hours(); }
    int minute() const { return timeOfDay().minutes(); }
    int second() const { return timeOfDay().seconds(); }
    int millisecond() const { return timeOfDay().milliseconds(); }
    /// Sunday is 0.
    int dayOfWeek() const { return static_cast<int>((count / TimeSpan::kTicksPerDay + 1) % 7); }
    /// The first of January is 1.
    int dayOfYear() const { return (*this - DateTime(year(), 1, 1)).days() + 1; }
    DateTime date() const { return *this - timeOfDay(); }
    TimeSpan timeOfDay() const { return TimeSpan::fromTicks(count % TimeSpan::kTicksPerDay); }

    DateTime toLocal() const;
    DateTime toUtc() const;
    DateTime addSeconds(double seconds) const { return *this + TimeSpan::fromSeconds(seconds); }
    DateTime addMinutes(double minutes) const { return *this + TimeSpan::fromMinutes(minutes); }
    DateTime addHours(double hours) const { return *this + TimeSpan::fromHours(hours); }
    DateTime addDays(double days) const { return *this + TimeSpan::fromDays(days); }
    /// A day that the new month lacks becomes its last.
    DateTime addMonths(int months) const;

    DateTime operator+(TimeSpan span) const { return fromTicks(count + span.ticks()); }
    DateTime operator-(TimeSpan span) const { return *this + -span; }
    TimeSpan operator-(DateTime other) const { return TimeSpan::fromTicks(count - other.count); }
    auto operator<=>(const DateTime&) const = default;

private:
    std::int64_t count = 0;
};

} // namespace engine
