#pragma once

#include "engine/values/Json.h"

#include <optional>
#include <string>
#include <vector>

/// One level as its chapter file gives it. Lists are separated by '|'.
struct GameLevel {
    /// The wheel's tiles.
    std::string word;
    std::string answers;
    /// Further words that count as extra words.
    std::string validWords;
    std::string levelName;
    /// For a crossword: "row,column,direction" for each answer, and "height|width". Empty for a plain level.
    std::string coords, gridSize;

    /// The tiles of word, which may also be written without separators.
    std::vector<std::string> tiles() const;
    std::string ToString() const;
};

/// Where a level lies in the chapters.
struct LevelDefinition {
    int World = 0;
    int Chapter = 0;
    /// The level's number.
    int Level = 0;
    /// Its position in the chapter, from 0.
    int ChapterLevel = 0;
    /// The player level that this position was found for.
    int PlayerLevel = 0;

    std::string ToString() const;
};

/// The levels of one chapter file, in the order they are played.
struct Chapter {
    struct Entry {
        int number = 0;
        GameLevel level;
    };

    int index = 0;
    /// Never empty.
    std::vector<Entry> levels;
};

GameLevel parseLevel(const engine::Json& level);
/// Reads a chapter file's object. Nothing unless it has a number and levels, and every level can be played.
std::optional<Chapter> parseChapter(const engine::Json& chapter);
