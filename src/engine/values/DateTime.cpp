/*
 * Represents a moment as a count of ticks of 100 nanoseconds from the start of year 1, and
 * converts it to and from calendar fields and text. Parsing passes one Scanner through date, time
 * and zone in that order, each taking its piece off the front, and looks at the failure flag only
 * at the end. Formatting splits a pattern into runs of one letter and hands each to formatRun. The
 * calendar names are shared by all formatting.
 */
#include "engine/values/DateTime.h"

#include "engine/base/Clock.h"
#include "engine/values/Text.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <fmt/format.h>

namespace engine {
namespace {

namespace chrono = std::chrono;

constexpr int kLastYear = 9999;
constexpr int kFractionDigits = 7;
constexpr chrono::sys_days kFirstDay = chrono::year(1) / 1 / 1;
// A default sys_days is 1 January 1970, which lies 719162 days after the first day.
constexpr std::int64_t kUnixEpochTicks = (chrono::sys_days() - kFirstDay).count() * TimeSpan::kTicksPerDay;
// One tick before year 10000 begins.
constexpr std::int64_t kLastTick =
    (chrono::sys_days(chrono::year(kLastYear + 1) / 1 / 1) - kFirstDay).count() * TimeSpan::kTicksPerDay - 1;

// Built at first use and then shared. There is no lock, so setNames must not run while another
// thread formats.
CalendarNames& currentNames() {
    static CalendarNames names = CalendarNames::english();
    return names;
}

// The division drops the time of day. It relies on ticks not being negative, which fromTicks
// ensures by clamping.
chrono::year_month_day calendarDay(std::int64_t ticks) {
    return kFirstDay + chrono::days(ticks / TimeSpan::kTicksPerDay);
}

/// Takes pieces off the front of a text. Once something is amiss, failed stays set.
struct Scanner {
    // Takes the word only if it comes next; a miss changes nothing, so callers can try one word
    // after another.
    bool take(std::string_view word) {
        const bool found = rest.starts_with(word);
        if (found)
            rest.remove_prefix(word.size());
        return found;
    }
    std::string_view digits(std::size_t most) {
        // When the rest is all digits the search gives npos, and min then turns that into the
        // allowed length.
        const auto found = rest.substr(0, std::min(most, rest.find_first_not_of("0123456789")));
        rest.remove_prefix(found.size());
        failed |= found.empty();
        return found;
    }
    // Reads up to four digits when high is above 99, else up to two. A value out of range is still
    // returned, with failed set: "13" as a month gives 13. Callers carry on with it, so what they
    // call must bear such values.
    int number(int low, int high) {
        const int value = parseInt(digits(high > 99 ? 4 : 2)).value_or(low);
        failed |= value < low || value > high;
        return value;
    }
    int numberAfter(std::string_view separator, int low, int high) {
        failed |= !take(separator);
        return number(low, high);
    }

    std::string_view rest;
    bool failed = false;
};

DateTime scanDate(Scanner& in) {
    const auto separator = in.rest.find_first_of("-/");
    int year = 0, month = 0, day = 0;
    // A separator after four characters means year first, as in "2024-03-05"; anything else is
    // read as month/day/year, as in "3/5/2024". In the first form the second separator must equal
    // the first, so "2024-03/05" fails.
    if (separator == 4) {
        const auto mark = in.rest.substr(separator, 1);
        year = in.number(1, kLastYear);
        month = in.numberAfter(mark, 1, 12);
        day = in.numberAfter(mark, 1, 31);
    } else {
        month = in.number(1, 12);
        day = in.numberAfter("/", 1, 31);
        year = in.numberAfter("/", 1, kLastYear);
    }
    // The range up to 31 lets 30 February through; this check stops it.
    in.failed |= day > DateTime::daysInMonth(year, month);
    return {year, month, day};
}

TimeSpan scanTime(Scanner& in) {
    int hour = in.number(0, 23);
    const int minute = in.numberAfter(":", 0, 59);
    const int second = in.take(":") ? in.number(0, 59) : 0;
    std::string fraction(in.take(".") ? in.digits(in.rest.size()) : "");
    // Seven digits are exactly a count of ticks: ".5" becomes "5000000", half a second. Further
    // digits are cut off, and no fraction gives zero. The result fits an int and always parses.
    fraction.resize(kFractionDigits, '0');
    in.take(" ");
    // On the 12-hour clock 12 comes before 1: "12:30 AM" gives hour 0, "12:30 PM" hour 12 and
    // "1:30 PM" hour 13.
    if (in.take("AM"))
        hour %= 12;
    else if (in.take("PM"))
        hour = hour % 12 + 12;
    return TimeSpan::fromSeconds(hour * 3600 + minute * 60 + second) + TimeSpan::fromTicks(*parseInt(fraction));
}

TimeSpan scanZone(Scanner& in) {
    in.take(" ");
    // A text that names no zone counts as UTC.
    if (in.take("Z") || in.take("UTC") || in.take("GMT") || in.rest.empty())
        return {};
    const bool behind = in.take("-");
    in.failed |= !behind && !in.take("+");
    const int hours = in.number(0, 14);
    // The colon and the minutes may be left out, so "+05:30", "+0530" and "+05" are all read.
    in.take(":");
    const auto offset = TimeSpan::fromMinutes(hours * 60 + (in.rest.empty() ? 0 : in.number(0, 59)));
    return behind ? -offset : offset;
}

std::string formatRun(DateTime time, char letter, std::size_t count) {
    const auto number = [&](int value) { return fmt::format("{:0{}}", value, std::min<std::size_t>(count, 2)); };
    // Three letters give the first three characters of a name, four or more the full name.
    const auto name = [&](const std::string& full) { return count == 3 ? substring(full, 0, 3) : full; };
    switch (letter) {
    case 'y': return count <= 2 ? number(time.year() % 100) : fmt::format("{:0{}}", time.year(), count);
    case 'M': return count <= 2 ? number(time.month()) : name(currentNames().months[time.month() - 1]);
    case 'd': return count <= 2 ? number(time.day()) : name(currentNames().weekdays[time.dayOfWeek()]);
    case 'H': return number(time.hour());
    // Hours 0 and 12 both show as 12, and 13 shows as 1.
    case 'h': return number((time.hour() + 11) % 12 + 1);
    case 'm': return number(time.minute());
    case 's': return number(time.second());
    // Cut, not rounded: a fraction of 1239999 ticks with "fff" gives "012". More than seven
    // letters still give seven digits.
    case 'f': return fmt::format("{:07}", time.ticks() % TimeSpan::kTicksPerSecond).substr(0, count);
    case 't': return std::string(time.hour() < 12 ? "AM" : "PM").substr(0, count);
    // Anything that is no field letter stands for itself, which is why "-", ":" and the "T" in
    // toString need no quotes.
    default: return std::string(count, letter);
    }
}

} // namespace

const CalendarNames& CalendarNames::english() {
    static const CalendarNames names{{"January", "February", "March", "April", "May", "June", "July", "August",
                                      "September", "October", "November", "December"},
                                     {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"}};
    return names;
}

TimeSpan TimeSpan::fromMilliseconds(double milliseconds) {
    constexpr auto limit = static_cast<double>(kLastTick / kTicksPerMillisecond);
    // NaN is caught first because clamp lets it through. Clamping comes before rounding so that
    // infinities and huge values fit 64 bits, also once multiplied into ticks.
    return TimeSpan(
        std::isnan(milliseconds) ? 0 : std::llround(std::clamp(milliseconds, -limit, limit)) * kTicksPerMillisecond);
}

std::string TimeSpan::toString() const {
    // The sign is taken off first, as the remainders of a negative count would each carry their
    // own minus.
    if (count < 0)
        return "-" + (-*this).toString();
    const std::int64_t fraction = count % kTicksPerSecond;
    return fmt::format("{}{:02}:{:02}:{:02}{}", days() ? fmt::format("{}.", days()) : "", hours(), minutes(), seconds(),
                       fraction ? fmt::format(".{:07}", fraction) : "");
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second) {
    // Year and month are clamped, but the day and time are added as amounts and may run over: 30
    // February 2023 becomes 2 March.
    const chrono::sys_days first = chrono::year(std::clamp(year, 1, kLastYear)) / std::clamp(month, 1, 12) / 1;
    *this = DateTime()
                .addDays(static_cast<double>((first - kFirstDay).count()) + day - 1)
                .addSeconds(hour * 3600.0 + minute * 60.0 + second);
}

DateTime DateTime::maxValue() {
    return fromTicks(kLastTick);
}

DateTime DateTime::utcNow() {
    return fromTicks(kUnixEpochTicks + clock::unixMilliseconds() * TimeSpan::kTicksPerMillisecond);
}

DateTime DateTime::fromTicks(std::int64_t ticks) {
    DateTime time;
    // Keeps the count within years 1 to 9999, which the calendar functions rely on.
    time.count = std::clamp<std::int64_t>(ticks, 0, kLastTick);
    return time;
}

DateTime DateTime::fromUnixSeconds(double seconds) {
    return fromTicks(kUnixEpochTicks).addSeconds(seconds);
}

int DateTime::daysInMonth(int year, int month) {
    // The month is clamped because a failed scan may pass one such as 13.
    return static_cast<int>(unsigned((chrono::year(year) / std::clamp(month, 1, 12) / chrono::last).day()));
}

std::optional<DateTime> DateTime::parse(std::string_view text) {
    const std::string tidy = toUpper(trim(text));
    Scanner in{tidy};
    DateTime time = scanDate(in);
    if (in.take("T") || in.take(" "))
        time = time + scanTime(in);
    // The text gives local time and its offset, so subtracting yields UTC: 10:00+02:00 becomes
    // 08:00.
    time = time - scanZone(in);
    // Leftover text is a failure too, so a valid date with something behind it is refused.
    return in.failed || !in.rest.empty() ? std::nullopt : std::optional(time);
}

std::string DateTime::toString() const {
    return format("yyyy-MM-ddTHH:mm:ss.fffffff");
}

std::string DateTime::format(std::string_view pattern) const {
    std::string text;
    for (std::size_t at = 0; at < pattern.size();) {
        const char letter = pattern[at];
        if (letter == '\\') {
            // A backslash at the very end adds nothing: substr may start at the end of a text and
            // is then empty.
            text += pattern.substr(at + 1, 1);
            at += 2;
        } else if (letter == '\'') {
            // Without a closing quote, the rest of the pattern is literal, and at then passes the
            // end and stops the loop.
            const auto end = std::min(pattern.find('\'', at + 1), pattern.size());
            text += pattern.substr(at + 1, end - at - 1);
            at = end + 1;
        } else {
            const auto end = std::min(pattern.find_first_not_of(letter, at), pattern.size());
            text += formatRun(*this, letter, end - at);
            at = end;
        }
    }
    return text;
}

void DateTime::setNames(CalendarNames names) {
    currentNames() = std::move(names);
}

std::int64_t DateTime::unixSeconds() const {
    // Dividing before subtracting rounds down on both sides of 1970: half a second before it gives
    // -1, where dividing the difference would give 0.
    return count / TimeSpan::kTicksPerSecond - kUnixEpochTicks / TimeSpan::kTicksPerSecond;
}

int DateTime::year() const {
    return int(calendarDay(count).year());
}

int DateTime::month() const {
    return static_cast<int>(unsigned(calendarDay(count).month()));
}

int DateTime::day() const {
    return static_cast<int>(unsigned(calendarDay(count).day()));
}

DateTime DateTime::toLocal() const {
    return addSeconds(clock::utcOffsetSeconds());
}

DateTime DateTime::toUtc() const {
    return addSeconds(-clock::utcOffsetSeconds());
}

DateTime DateTime::addMonths(int months) const {
    // Counts months from year 0, so January of year 1 is 12. The sum is 64 bits wide, so a large
    // months value is clamped and does not overflow.
    const auto index =
        std::clamp<std::int64_t>(std::int64_t{months} + year() * 12 + month() - 1, 12, kLastYear * 12 + 11);
    const int newYear = static_cast<int>(index / 12);
    const int newMonth = static_cast<int>(index % 12) + 1;
    // The day shrinks to fit: 31 January 2024 plus one month has index 24289, which is February
    // 2024, and gives the 29th. The constructor starts at midnight, so the time of day is added
    // back.
    return DateTime(newYear, newMonth, std::min(day(), daysInMonth(newYear, newMonth))) + timeOfDay();
}

} // namespace engine
