/*
 * Turns hours of a 24-hour day into English or Spanish text, where a language code that starts
 * with "es" means Spanish and any other means English. The public functions wrap the hour into one
 * day first, then share the helpers for the 12-hour number and the Spanish half of the day.
 */
#include "core/text/ClockTimes.h"

#include "core/text/Localization.h"

#include <fmt/format.h>

namespace clocktimes {
namespace {

/// A space that keeps "p. m." and the number before it on one line.
constexpr std::string_view kKeep = "\xC2\xA0";

bool spanish(std::string_view language) {
    return language.starts_with("es");
}

int twelveHour(int hour) {
    // 0 and 12 both give 12, and 13 gives 1.
    return hour % 12 == 0 ? 12 : hour % 12;
}

std::string spanishHalf(int hour) {
    return fmt::format("{}{}.{}m.", kKeep, hour < 12 ? "a" : "p", kKeep);
}

} // namespace

std::string language() {
    const Localization* texts = Localization::isActive() ? Localization::instance() : nullptr;
    return texts && !texts->currentLanguage().empty() ? texts->currentLanguage() : "en";
}

std::string atHour(int hour, std::string_view language) {
    // The remainder of a negative number is negative in C++, hence the added 24: -1 gives 23, and
    // 24 gives 0.
    hour = ((hour % 24) + 24) % 24;
    if (!spanish(language))
        return fmt::format("{}{}", twelveHour(hour), hour < 12 ? "am" : "pm");
    if (hour == 0)
        return "a la medianoche";
    // The article is singular for one o'clock, so 13 takes "a la" and 14 "a las".
    return fmt::format("{} {}{}", twelveHour(hour) == 1 ? "a la" : "a las", twelveHour(hour), spanishHalf(hour));
}

std::string clockTime(int hour, int minute, std::string_view language) {
    hour = ((hour % 24) + 24) % 24;
    if (!spanish(language))
        return fmt::format("{}:{:02}{}", twelveHour(hour), minute, hour < 12 ? "AM" : "PM");
    // Only midnight itself has a name; 0:30 is "12:30 a. m.".
    if (hour == 0 && minute == 0)
        return "medianoche";
    return fmt::format("{}:{:02}{}", twelveHour(hour), minute, spanishHalf(hour));
}

std::string hours(int from, int to, std::string_view language) {
    return clockTime(from, 0, language) + " - " + clockTime(to, 0, language);
}

} // namespace clocktimes
