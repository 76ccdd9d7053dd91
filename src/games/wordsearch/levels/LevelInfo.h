#pragma once

#include "engine/values/Json.h"

#include <string>
#include <vector>

/// One level's definition, as the level source gives it.
struct DynamicSKRLevel {
    std::vector<std::string> RequiredWords;
    int GridSize = 0;
    int Chapter = 0;
    int LevelIndex = 0;
    int LevelInChapter = 0;
    std::string Category;
    int MysteryWords = 0;

    std::string text() const;
};

namespace WordSearch {

/// A level as the game plays it.
class LevelInfo {
public:
    LevelInfo() = default;
    explicit LevelInfo(const DynamicSKRLevel& level);

    std::string name;
    std::vector<std::string> words;
    int levelIndex = 0;
    int chapter = 0;
    int levelInChapter = 0;
    std::string category;
    int mysteryWords = 0;

    int GridSize() const { return gridSize; }
    /// The widest grid a level may ask for, as for a saved board.
    static constexpr int kLargestGridSize = 64;
    /// A size of 0 or less, or above the largest, becomes 10.
    void SetGridSize(int size);

    engine::Json toJson() const;
    /// Members that are missing or of another type keep their defaults.
    static LevelInfo fromJson(const engine::Json& json);
    std::string text() const;

private:
    int gridSize = 0;
};

} // namespace WordSearch
