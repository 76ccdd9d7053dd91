/*
 * Turns values into text by a pattern and fills the numbered places of a template. formatList
 * scans the template, fillPlace reads one place and asks its argument for text, and
 * FormatArgument::toString chooses by the type held. A number's pattern is first translated into a
 * NumberStyle, so standard letters and pictures share one routine that writes the digits. A
 * pattern or place that cannot be read is reported as an empty optional, and the caller falls back
 * to plain output.
 */
#include "engine/values/Format.h"

#include "engine/values/Text.h"

#include <algorithm>

namespace engine {
namespace {

// Bounds both the digits a standard pattern may ask for and the width of a place, so a template
// cannot demand an enormous text.
constexpr int kMostPadding = 99;

struct NumberStyle {
    std::string prefix;
    std::string suffix;
    int leastDigits = 1;
    int leastPlaces = 0;
    int mostPlaces = 0;
    bool grouped = false;
};

// The pattern must not be empty, since its first character is read. A lone letter takes its
// default, two places or one digit; a letter followed by anything but a number from 0 to 99 is
// left for pictureStyle to try.
std::optional<NumberStyle> standardStyle(std::string_view pattern) {
    const auto given = parseInt(pattern.substr(1));
    if (pattern.size() > 1 && (!given || *given < 0 || *given > kMostPadding))
        return std::nullopt;
    const int places = given.value_or(2);
    switch (toUpper(static_cast<char32_t>(pattern[0]))) {
    case 'D': return NumberStyle{.leastDigits = std::max(1, given.value_or(1))};
    case 'F': return NumberStyle{.leastPlaces = places, .mostPlaces = places};
    case 'N': return NumberStyle{.leastPlaces = places, .mostPlaces = places, .grouped = true};
    case 'P': return NumberStyle{.suffix = "%", .leastPlaces = places, .mostPlaces = places, .grouped = true};
    default: return std::nullopt;
    }
}

// Splits "$#,##0.0# each" into the prefix "$", the picture "#,##0.0#" and the suffix " each".
// Zeros count the digits that must appear, here one before the point and one after; the fraction's
// length gives the most places, here two. Without a # or 0, end wraps round to 0 and the pattern
// is refused.
std::optional<NumberStyle> pictureStyle(std::string_view pattern) {
    const auto first = pattern.find_first_of("#0.");
    const auto end = pattern.find_last_of("#0") + 1;
    if (first >= end)
        return std::nullopt;
    const auto picture = pattern.substr(first, end - first);
    const auto whole = picture.substr(0, picture.find('.'));
    const auto fraction = picture.substr(std::min(whole.size() + 1, picture.size()));
    const auto zeros = [](std::string_view part) { return static_cast<int>(std::ranges::count(part, '0')); };
    return NumberStyle{std::string(pattern.substr(0, first)),
                       std::string(pattern.substr(end)),
                       zeros(whole),
                       zeros(fraction),
                       static_cast<int>(fraction.size()),
                       contains(whole, ",")};
}

/// The digits before and after the point, without leading and trailing zeros.
std::pair<std::string, std::string> roundedDigits(Decimal size, int places) {
    // Adding half of the last shown place and then cutting rounds halves away from zero: 2.345 to
    // two places becomes 2.350, then "2" and "35". The size must not be negative.
    Decimal half = Decimal(1) / 2;
    for (int i = 0; i < std::min(places, Decimal::kPlaces); ++i)
        half /= 10;
    // The added point ensures a second part even for a whole number.
    auto parts = split((size + half).toString() + ".", '.');
    parts[0].erase(0, parts[0].find_first_not_of('0'));
    parts[1].resize(places, '0');
    parts[1].erase(parts[1].find_last_not_of('0') + 1);
    return {parts[0], parts[1]};
}

std::string formatNumber(Decimal number, const NumberStyle& style) {
    auto [whole, fraction] = roundedDigits(number.abs() * (contains(style.suffix, "%") ? 100 : 1), style.mostPlaces);
    // A number that rounds to nothing loses its minus: -0.4 by "0" gives "0".
    const bool negative = number < 0 && !(whole.empty() && fraction.empty());
    whole.insert(0, std::max<std::ptrdiff_t>(0, style.leastDigits - std::ssize(whole)), '0');
    fraction.resize(std::max<std::size_t>(fraction.size(), style.leastPlaces), '0');
    // Goes from right to left, so an inserted comma does not shift the positions still to come:
    // 1234567 becomes 1234,567 and then 1,234,567.
    for (auto at = std::ssize(whole) - 3; style.grouped && at > 0; at -= 3)
        whole.insert(at, ",");
    return (negative ? "-" : "") + style.prefix + whole + (fraction.empty() ? "" : ".") + fraction + style.suffix;
}

std::string formatNumber(Decimal number, std::string_view pattern) {
    if (pattern.empty())
        return number.toString();
    auto style = standardStyle(pattern);
    if (!style)
        style = pictureStyle(pattern);
    return style ? formatNumber(number, *style) : number.toString();
}

/// From what stands between a place's braces.
std::optional<std::string> fillPlace(std::string_view place, std::span<const FormatArgument> arguments) {
    // The comma is sought only before the colon, so the one in "{0:#,##0}" belongs to the pattern,
    // not to a width.
    const auto head = place.substr(0, place.find(':'));
    const auto comma = head.find(',');
    const auto index = parseInt(head.substr(0, comma));
    const auto width = comma == head.npos ? 0 : parseInt(head.substr(comma + 1));
    if (!index || !width || *index < 0 || *index >= std::ssize(arguments))
        return std::nullopt;
    const std::string text = arguments[*index].toString(place.substr(std::min(head.size() + 1, place.size())));
    // Clamped before abs, which would overflow on the lowest int. A negative width puts the spaces
    // after the text; a text wider than the width is not cut.
    const int room = std::abs(std::clamp(*width, -kMostPadding, kMostPadding));
    const std::string padding(room ? std::max(0, room - length(text)) : 0, ' ');
    return *width < 0 ? text + padding : padding + text;
}

} // namespace

std::string FormatArgument::toString(std::string_view pattern) const {
    if (const auto* number = std::get_if<Decimal>(&value))
        return formatNumber(*number, pattern);
    if (const auto* time = std::get_if<DateTime>(&value))
        return pattern.empty() ? time->toString() : time->format(pattern);
    // Spans, letters and texts ignore the pattern.
    if (const auto* span = std::get_if<TimeSpan>(&value))
        return span->toString();
    if (const auto* letter = std::get_if<char>(&value))
        return std::string(1, *letter);
    return std::string(std::get<std::string_view>(value));
}

std::string formatList(std::string_view text, std::span<const FormatArgument> arguments) {
    std::string result;
    while (!text.empty()) {
        std::optional<std::string> filled;
        std::size_t end = 0;
        // Doubled braces are tested before places; one brace is written and both are skipped.
        if (text.starts_with("{{") || text.starts_with("}}"))
            end = 1;
        else if (const auto close = text[0] == '{' ? text.find('}') : text.npos; close != text.npos) {
            filled = fillPlace(text.substr(1, close - 1), arguments);
            // When a place cannot be filled, only its opening brace is copied and scanning resumes
            // right after it, so "{x {0}}" with 5 still gives "{x 5}". Filled text goes straight
            // to the result and is not scanned again.
            end = filled ? close : 0;
        }
        result += filled ? std::string_view(*filled) : text.substr(0, 1);
        text.remove_prefix(end + 1);
    }
    return result;
}

} // namespace engine
