#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

/// The lengths of an id that the server gives a player.
inline constexpr std::size_t kShortestServerId = 1, kLongestServerId = 64;

/// Whether `text` has the form of an id from the server: `least` to `most` printable ASCII characters, blanks among
/// them but not blanks alone. A longer id would not fit in the path of a request.
constexpr bool isPrintableId(std::string_view text, std::size_t least = kShortestServerId,
                             std::size_t most = kLongestServerId) {
    return text.size() >= least && text.size() <= most &&
           std::ranges::all_of(text, [](char c) { return c >= 0x20 && c < 0x7F; }) &&
           text.find_first_not_of(' ') != std::string_view::npos;
}
