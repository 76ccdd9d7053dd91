#pragma once

#include <cstdlib>
#include <string_view>

/// How long a whole-game check runs. `./check` runs the short round; the full rounds run with
///     WORDGAMES_FULL_ROUNDS=1 build/test_checks
inline int rounds(int shortRound, int fullRound) {
    const char* full = std::getenv("WORDGAMES_FULL_ROUNDS");
    return full && std::string_view(full) != "0" && *full ? fullRound : shortRound;
}
