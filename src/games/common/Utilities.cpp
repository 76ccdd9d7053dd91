/*
 * Writes a JSON value as text, giving an empty string for null.
 */
#include "games/common/Utilities.h"

#include <nlohmann/json.hpp>

namespace WordSearch::Utilities {

std::string ConvertToJsonString(const engine::Json& data, bool addQuoteEscapes) {
    if (data.is_null())
        return {};
    const std::string text = engine::writeJson(data);
    if (!addQuoteEscapes)
        return text;
    std::string escaped;
    for (const char c : text) {
        // The backslash is escaped too, or escapes already in the text would change meaning.
        if (c == '"' || c == '\\')
            escaped += '\\';
        escaped += c;
    }
    return escaped;
}

} // namespace WordSearch::Utilities
