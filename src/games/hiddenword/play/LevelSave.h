#pragma once

#include "games/hiddenword/levels/LevelInfo.h"

#include <optional>
#include <string>

namespace Burrowly {

/// The text of a level in progress, its members in the saved order.
std::string writeLevelSave(LevelInfo& level);

/// The level of a saved text. A missing member, null and "" read alike as empty. Nothing, with the reason, for a text
/// that is not a JSON object or that describes no playable level: a word that is not 3 to 7 capitals, fewer
/// buttons than letters, a pool that is over 18 letters, not A to Z or short of a letter of the word, or a mask of
/// another length. Guesses of another length than the word are dropped.
struct LoadedLevel {
    std::optional<LevelInfo> level;
    std::string error;
};
LoadedLevel readLevelSave(const std::string& text);

} // namespace Burrowly
