#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// UTF-8 text by character rather than by byte, and reading values from text. Nothing depends on the locale.
namespace engine {

/// Bytes that are not UTF-8 become U+FFFD.
std::u32string decode(std::string_view text);
std::string encode(std::u32string_view text);
std::string encode(char32_t character);
/// Each character as a text of its own.
std::vector<std::string> characters(std::string_view text);
int length(std::string_view text);
/// By character. What lies outside the text is left out; a negative count takes the rest.
std::string substring(std::string_view text, int first, int count = -1);

/// Case covers English and the accented letters of western Europe, Ñ among them.
char32_t toUpper(char32_t character);
char32_t toLower(char32_t character);
std::string toUpper(std::string_view text);
std::string toLower(std::string_view text);
bool equalsIgnoreCase(std::string_view a, std::string_view b);

inline bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

enum class EmptyParts { Keep, Drop };

/// With empty parts kept, an empty text gives one empty part.
std::vector<std::string> split(std::string_view text, std::string_view separator, EmptyParts empty = EmptyParts::Keep);
std::vector<std::string> split(std::string_view text, char separator, EmptyParts empty = EmptyParts::Keep);
std::string join(const std::vector<std::string>& parts, std::string_view separator);
std::string trim(std::string_view text, std::string_view unwanted = " \t\r\n\f\v");
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to);

/// These take the whole text, but for surrounding white space. A number out of range or not finite gives nothing.
std::optional<int> parseInt(std::string_view text);
std::optional<std::int64_t> parseInt64(std::string_view text);
std::optional<float> parseFloat(std::string_view text);
std::optional<double> parseDouble(std::string_view text);
/// "true" or "false", in any case.
std::optional<bool> parseBool(std::string_view text);

} // namespace engine
