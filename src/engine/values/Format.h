#pragma once

#include "engine/values/DateTime.h"
#include "engine/values/Decimal.h"

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

/// One value to be formatted. It only views a text, so it must not outlive the call it is made for.
class FormatArgument {
public:
    template <std::integral Integer>
    FormatArgument(Integer number) : value(Decimal(number)) {}
    FormatArgument(bool truth) : value(std::string_view(truth ? "True" : "False")) {}
    FormatArgument(char letter) : value(letter) {}
    FormatArgument(float number) : value(Decimal::fromFloat(number)) {}
    FormatArgument(double number) : value(Decimal::fromDouble(number)) {}
    FormatArgument(Decimal number) : value(number) {}
    FormatArgument(DateTime time) : value(time) {}
    FormatArgument(TimeSpan span) : value(span) {}
    FormatArgument(const char* text) : value(std::string_view(text)) {}
    FormatArgument(std::string_view text) : value(text) {}
    FormatArgument(const std::string& text) : value(std::string_view(text)) {}

    std::string toString(std::string_view pattern) const;

private:
    std::variant<Decimal, DateTime, TimeSpan, std::string_view, char> value;
};

/// One value by a pattern. Numbers take "D2", "F2", "N0", "P0" (in either case) or a picture such as "#,##0", "00" and
/// "0.0#"; shown halves round away from zero. Dates take the patterns of DateTime::format. An empty or unknown pattern
/// gives the plain form.
inline std::string formatValue(FormatArgument value, std::string_view pattern = {}) {
    return value.toString(pattern);
}

std::string formatList(std::string_view text, std::span<const FormatArgument> arguments);

/// Fills places of the form {index[,width][:pattern]}; "{{" and "}}" stand for braces. A place that is malformed or has
/// no argument stays as written, since the text may come from a translator or a server.
///
///     format("{0} of {1:D2}", 3, 7) == "3 of 07"
template <class... Values>
std::string format(std::string_view text, const Values&... values) {
    return formatList(text, std::array<FormatArgument, sizeof...(Values)>{FormatArgument(values)...});
}

} // namespace engine
