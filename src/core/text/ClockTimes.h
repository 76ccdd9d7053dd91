#pragma once

#include <string>
#include <string_view>

/// Times of day as the player's language writes them: English as "9pm" and "6:00AM", Spanish as Mexico does, "9 p. m."
/// and "6:00 a. m.", and midnight as "medianoche". The spaces inside a Spanish time do not break across lines.
namespace clocktimes {

/// The language of the texts in use; "en" when none is.
std::string language();

/// A time on the hour, as a sentence says when something happens, with what comes before it in that language:
/// "9pm" after the English "at", and in Spanish "a las 9 p. m.", "a la 1 p. m.", "a la medianoche".
std::string atHour(int hour, std::string_view language);

/// A time with its minutes: "6:00AM", "12:00AM"; "6:00 a. m.", "1:00 p. m.", "medianoche".
std::string clockTime(int hour, int minute, std::string_view language);

/// From one time on the hour to another: "6:00AM - 1:00PM"; "6:00 a. m. - 1:00 p. m.".
std::string hours(int from, int to, std::string_view language);

} // namespace clocktimes
