/*
 * Checks which strings count as an email address, how the end of a weekend event is worded as a
 * day and an hour, and how clock times read in English and Spanish. Most cases stand in tables,
 * and a failing row prints its address or date. The two weekend tests set the process to UTC
 * before they read a date, so the expected hours do not depend on the machine's time zone.
 */
#include "core/text/ClockTimes.h"
#include "events/email/EmailCollect.h"
#include "events/weekend/WildWeekend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

using engine::DateTime;

namespace {

TEST(EmailRule, TakesAWholeAddressInAnyCaseAndNothingElse) {
    const std::pair<std::string, bool> cases[] = {
        {"player@example.com", true},
        {"Player.One@Mail.Example.COM", true},
        {"o'brien+words@ex-ample.co", true},
        {"a@b.c", true},
        {"player@example", false},
        {"a@@example.com", false},
        {"a@b@example.com", false},
        {".player@example.com", false},
        {"player.@example.com", false},
        {"player@-example.com", false},
        {"player@example-.com", false},
        {"player@example.com.", false},
        {" player@example.com", false},
        {"player@example.com\n", false},
        {"", false},
    };
    for (const auto& [address, valid] : cases)
        EXPECT_EQ(isValidEmail(address), valid) << address;
}

TEST(EmailRule, AVeryLongPasteIsRefusedBeforeItIsMatched) {
    // A valid shape of 254 characters still passes; longer ones are refused at once, however they are made.
    const std::string domain = "@example.com";
    // The domain has 12 characters, so 242 letters fill the address to exactly 254. One more
    // letter then fails on length alone, since the shape is still valid.
    const std::string longest = std::string(kLongestEmail - domain.size(), 'a') + domain;
    EXPECT_TRUE(isValidEmail(longest));
    EXPECT_FALSE(isValidEmail("a" + longest));
    EXPECT_FALSE(isValidEmail(std::string(1'000'000, 'a') + domain));
    std::string dotted;
    for (int i = 0; i < 200'000; ++i)
        dotted += "a.";
    // The added letter keeps the part before the @ from ending in a dot, a shape that is refused
    // anyway.
    EXPECT_FALSE(isValidEmail(dotted + "a" + domain));
}

// One second is added before reading: 20:59:59 becomes 21:00:00 and reads 9pm, and Saturday's
// 23:59:59 becomes Sunday 12am. Minutes are dropped, so 11:30:00 reads 11am.
TEST(WeekendEnd, ReadsTheDayAndTheHourAfterTheLastSecond) {
    setenv("TZ", "UTC", 1);
    tzset();
    const struct {
        DateTime end;
        const char *day, *hour;
    } cases[] = {
        {DateTime(2026, 3, 8, 20, 59, 59), "Sunday", "9pm"},
        {DateTime(2026, 3, 8, 11, 30, 0), "Sunday", "11am"},
        {DateTime(2026, 3, 7, 23, 59, 59), "Sunday", "12am"},
        {DateTime(2026, 3, 7, 11, 59, 59), "Saturday", "12pm"},
    };
    for (const auto& known : cases) {
        const auto [day, hour] = weekendEndTexts(known.end);
        EXPECT_EQ(day, known.day) << known.end.toString();
        EXPECT_EQ(hour, known.hour) << known.end.toString();
    }
}

TEST(WeekendEnd, ReadsInSpanishAsMexicoWritesTheHourWithWhatComesBeforeIt) {
    setenv("TZ", "UTC", 1);
    tzset();
    // The spaces of "p. m." keep it on one line with its number.
    const struct {
        DateTime end;
        const char *day, *hour;
    } cases[] = {
        {DateTime(2026, 3, 8, 20, 59, 59), "Sunday", "a las 9\u00A0p.\u00A0m."},
        {DateTime(2026, 3, 8, 12, 59, 59), "Sunday", "a la 1\u00A0p.\u00A0m."},
        {DateTime(2026, 3, 8, 11, 59, 59), "Sunday", "a las 12\u00A0p.\u00A0m."},
        {DateTime(2026, 3, 8, 9, 59, 59), "Sunday", "a las 10\u00A0a.\u00A0m."},
        // At midnight the day is the one that ends.
        {DateTime(2026, 3, 8, 23, 59, 59), "Sunday", "a la medianoche"},
    };
    for (const auto& known : cases) {
        const auto [day, hour] = weekendEndTexts(known.end, "es");
        EXPECT_EQ(day, known.day) << known.end.toString();
        EXPECT_EQ(hour, known.hour) << known.end.toString();
    }
}

TEST(ClockTimes, ThePeriodsOfTheDayReadInEachLanguage) {
    EXPECT_EQ(clocktimes::hours(6, 13, "en"), "6:00AM - 1:00PM");
    EXPECT_EQ(clocktimes::hours(17, 24, "en"), "5:00PM - 12:00AM");
    EXPECT_EQ(clocktimes::hours(6, 13, "es"), "6:00\u00A0a.\u00A0m. - 1:00\u00A0p.\u00A0m.");
    // Hour 24 is the midnight that ends the day; Spanish names it, while half past midnight below
    // stays in figures.
    EXPECT_EQ(clocktimes::hours(17, 24, "es"), "5:00\u00A0p.\u00A0m. - medianoche");
    EXPECT_EQ(clocktimes::clockTime(0, 30, "es"), "12:30\u00A0a.\u00A0m.");
}

} // namespace
