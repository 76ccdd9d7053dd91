/*
 * Builds the query of an address by escaping names and values byte by byte.
 */
#include "services/net/Query.h"

#include "engine/values/Text.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace quorvane::net {
namespace {

bool keptInUri(unsigned char c) {
    return std::isalnum(c) ||
           std::string_view("-._~:/?#[]@!$&'()*+,;=").find(static_cast<char>(c)) != std::string_view::npos;
}

/// A "+" would read as a blank, and a "#" would end the address.
bool endsPart(char c) {
    return std::string_view("&=/?#+").find(c) != std::string_view::npos;
}

std::string textOf(const engine::Json& value) {
    return value.is_array() ? engine::writeJson(value) : engine::toText(value);
}

} // namespace

std::string escapeUri(std::string_view text, bool part) {
    std::string escaped;
    for (const char c : text) {
        // As a part, "a&b c" becomes "a%26b+c"; otherwise the "&" stays. A "%" is never kept, so
        // text that is already escaped is escaped again: "%20" becomes "%2520".
        if (c == ' ')
            escaped += '+';
        else if (keptInUri(static_cast<unsigned char>(c)) && !(part && endsPart(c)))
            escaped += c;
        else
            escaped += fmt::format("%{:02X}", static_cast<unsigned char>(c));
    }
    return escaped;
}

std::string withQuery(const std::string& path, const engine::Json& parameters) {
    std::vector<std::string> pairs;
    // Anything but an object, and an empty object too, adds no pairs and leaves the path with a
    // bare "?" at its end.
    if (parameters.is_object())
        for (const auto& [key, value] : parameters.items())
            pairs.push_back(escapeUri(key, true) + "=" + escapeUri(textOf(value), true));
    return path + "?" + engine::join(pairs, "&");
}

} // namespace quorvane::net
