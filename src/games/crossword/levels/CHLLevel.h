#pragma once

#include "engine/values/Json.h"

#include <optional>
#include <string>
#include <vector>

namespace Chainlet {

/// One crossword level: its place in the game, its words and their placements once known, the grid size and the
/// word counts that generation aims at. Its text form, fields joined by "#" and lists by "|", is what the level in
/// progress is saved as.
struct CHLLevel {
    /// The widest and tallest grid that a level file or a saved level may give; the generator makes at most 12.
    static constexpr int kLargestGridSide = 30;
    /// The most words of each kind, and the largest count, that a level file or a saved level may give; no word may be
    /// longer than the largest grid side.
    static constexpr int kMostWords = 40;

    int Chapter = 0;
    int LevelIndex = 0;
    int LevelInChapter = 0;
    /// Upper case. Empty until known.
    std::vector<std::string> FixedRequiredWords;
    /// "row,column,direction" for each required word, in the same order.
    std::vector<std::string> FixedWordPositions;
    int GridHeight = 12;
    int GridWidth = 12;
    int NumWordLengths = 1;
    int NumRequiredWords = 0;
    int NumExtraWords = 0;
    std::vector<std::string> ExtraWords;

    bool operator==(const CHLLevel&) const = default;

    static CHLLevel DynamicLevel(int chapter, int levelIndex, int levelInChapter, int numWordLengths,
                                 int numRequiredWords, int numExtraWords);
    /// Nothing for a record that lacks a key, holds a value of the wrong kind, a grid side outside 1 to the largest, or
    /// words beyond the limits above.
    static std::optional<CHLLevel> LevelFromJSON(const engine::Json& record);
    std::string Serialize() const;
    /// Nothing for empty text, for text that is not in the form Serialize writes, for a grid side outside 1 to the
    /// largest, and for words beyond the limits above.
    static std::optional<CHLLevel> Deserialize(std::string_view data);
    static std::string MashStringArray(const std::vector<std::string>& strs, std::string_view joiner);
    std::string ToString() const;
};

/// A placement text read back: start column x, start row y and direction (0 across, any other value down).
struct Placement {
    int x = 0, y = 0, direction = 0;
};
/// Nothing unless the text holds at least three integers joined by ",".
std::optional<Placement> readPlacement(std::string_view text);
std::string writePlacement(int row, int column, int direction);

} // namespace Chainlet
