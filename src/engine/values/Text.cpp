/*
 * Handles UTF-8 by decoding it to code points, working on those and encoding them again, so that
 * lengths, positions and case go by character. Splitting, joining and trimming work on the bytes
 * directly. The number readers share one template that trims the text and must then use up all of
 * it.
 */
#include "engine/values/Text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utf8cpp/utf8.h>

namespace engine {
namespace {

constexpr char32_t kCaseDistance = 'a' - 'A';

bool isCapital(char32_t c) {
    // The second range leaves out the multiplication sign ×, because 32 above it lies ÷, which is
    // not its small letter.
    return (c >= 'A' && c <= 'Z') || (c >= U'À' && c <= U'Þ' && c != U'×');
}

std::string mapped(std::string_view text, char32_t (*change)(char32_t)) {
    std::u32string letters = decode(text);
    std::ranges::transform(letters, letters.begin(), change);
    return encode(letters);
}

template <class Number>
std::optional<Number> parseNumber(std::string_view text) {
    const std::string tidy = trim(text);
    // from_chars takes no leading plus, so one is stepped over, but not before a minus: "+5" gives
    // 5 and "+-5" is refused.
    const char* first = tidy.data() + (tidy.starts_with('+') && !tidy.starts_with("+-"));
    const char* last = tidy.data() + tidy.size();
    Number value{};
    const auto [end, error] = std::from_chars(first, last, value);
    // Stopping short of the end refuses "12px", and isfinite refuses "inf" and "nan", which
    // from_chars reads as floating-point numbers.
    return error == std::errc() && end == last && std::isfinite(value) ? std::optional(value) : std::nullopt;
}

} // namespace

std::u32string decode(std::string_view text) {
    std::u32string letters;
    while (!text.empty()) {
        // The stretch before the first bad byte is known to be valid, so the unchecked converter
        // can take it. The bad byte then becomes one U+FFFD and is stepped over, so the loop
        // always advances.
        const auto bad = utf8::find_invalid(text.begin(), text.end());
        utf8::unchecked::utf8to32(text.begin(), bad, std::back_inserter(letters));
        if (bad == text.end())
            break;
        letters += U'\uFFFD';
        text = {bad + 1, text.end()};
    }
    return letters;
}

std::string encode(std::u32string_view text) {
    std::string bytes;
    utf8::unchecked::utf32to8(text.begin(), text.end(), std::back_inserter(bytes));
    return bytes;
}

std::string encode(char32_t character) {
    return encode(std::u32string_view(&character, 1));
}

std::vector<std::string> characters(std::string_view text) {
    std::vector<std::string> each;
    for (const char32_t character : decode(text))
        each.push_back(encode(character));
    return each;
}

int length(std::string_view text) {
    return static_cast<int>(decode(text).size());
}

std::string substring(std::string_view text, int first, int count) {
    const std::u32string letters = decode(text);
    // Clamping keeps substr from throwing when first lies past the end: substring("abc", 5) is
    // empty.
    return encode(
        letters.substr(std::clamp<std::ptrdiff_t>(first, 0, std::ssize(letters)), count < 0 ? letters.npos : count));
}

char32_t toUpper(char32_t character) {
    return isCapital(character - kCaseDistance) ? character - kCaseDistance : character;
}

char32_t toLower(char32_t character) {
    return isCapital(character) ? character + kCaseDistance : character;
}

std::string toUpper(std::string_view text) {
    return mapped(text, toUpper);
}

std::string toLower(std::string_view text) {
    return mapped(text, toLower);
}

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    // Changing case keeps the encoded length, one byte for English letters and two for the
    // accented ones, so a difference in size settles it early.
    return a.size() == b.size() && toLower(a) == toLower(b);
}

std::vector<std::string> split(std::string_view text, std::string_view separator, EmptyParts empty) {
    std::vector<std::string> parts;
    while (true) {
        // An empty separator would be found at once and never advance, so it is not searched for
        // and the whole text is the only part.
        const auto end = separator.empty() ? text.npos : text.find(separator);
        if (const auto part = text.substr(0, end); !part.empty() || empty == EmptyParts::Keep)
            parts.emplace_back(part);
        if (end == text.npos)
            return parts;
        text.remove_prefix(end + separator.size());
    }
}

std::vector<std::string> split(std::string_view text, char separator, EmptyParts empty) {
    return split(text, std::string_view(&separator, 1), empty);
}

std::string join(const std::vector<std::string>& parts, std::string_view separator) {
    std::string text;
    for (const std::string& part : parts) {
        // The first part is known by its address, not by text being empty, so "" and "a" joined
        // with "," give ",a".
        if (&part != parts.data())
            text += separator;
        text += part;
    }
    return text;
}

std::string trim(std::string_view text, std::string_view unwanted) {
    const auto first = text.find_first_not_of(unwanted);
    return first == text.npos ? "" : std::string(text.substr(first, text.find_last_not_of(unwanted) + 1 - first));
}

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
    // Inserted text is not searched again: replacing "aa" with "b" in "aaa" gives "ba".
    return join(split(text, from), to);
}

std::optional<int> parseInt(std::string_view text) {
    return parseNumber<int>(text);
}

std::optional<std::int64_t> parseInt64(std::string_view text) {
    return parseNumber<std::int64_t>(text);
}

std::optional<float> parseFloat(std::string_view text) {
    return parseNumber<float>(text);
}

std::optional<double> parseDouble(std::string_view text) {
    return parseNumber<double>(text);
}

std::optional<bool> parseBool(std::string_view text) {
    const std::string word = toLower(trim(text));
    return word == "true" || word == "false" ? std::optional(word == "true") : std::nullopt;
}

} // namespace engine
