#pragma once

#include "games/common/ChapteredLevels.h"

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Random;
}

/// The arithmetic of word-search levels: chapters past the predefined ones, grid sizes, word and category draws, and
/// the schedule of hidden words. Plain functions over plain data.
namespace WordSearch {

inline constexpr int kMaxPredefinedLevels = 120;
inline constexpr int kLevelsPerChapter = 20;
inline constexpr int kMaxGridSize = 12;
inline constexpr int kCategoriesHistory = 35;

/// Above the predefined levels, chapter 11 holds 121 to 140, and each later one 20 more.
inline constexpr GeneratedChapterRule kGeneratedChapters{kMaxPredefinedLevels, 11, kLevelsPerChapter};
inline int generatedChapter(int level) {
    return kGeneratedChapters.chapterOf(level);
}
/// From 1.
inline int generatedLevelInChapter(int level) {
    return kGeneratedChapters.levelInChapter(level);
}
/// The last level of a chapter above the predefined ones.
inline int generatedLastLevel(int chapter) {
    return kGeneratedChapters.lastLevel(chapter);
}

/// How far a generated chapter's level departs from the player's grid size, by its place in the chapter (1 to 20).
float gridDeviation(int levelInChapter);
int gridSizeFor(float desiredGridSize, int levelInChapter, float mysteryDeviation);

/// A category's words by length, "3" to "8".
using CategoryWords = std::map<std::string, std::vector<std::string>>;
/// Distinct words of at most maxLength letters, in the order drawn; three-letter words come up twice as often. Fewer
/// than asked when the category has no more.
std::vector<std::string> drawWords(const CategoryWords& category, int numberOfWords, int maxLength,
                                   engine::Random& random);
/// The first category when it is not among the recent ones, else one drawn among those that are not; when every one
/// is recent, the one used longest ago.
std::string pickUnusedCategory(const std::vector<std::string>& ids, const std::vector<std::string>& recent,
                               engine::Random& random);
/// Keeps the last 35.
void addUsedCategory(std::vector<std::string>& recent, const std::string& category);

/// One row of the economy's table of hidden words: how many a level of it has, and how it moves the grid size.
struct MysteryRow {
    float gridSizeDeviation = 0;
    int hiddenWords = 0;
};

/// One level of the hidden-word schedule.
struct MysterLevelParsedData {
    MysteryRow myInfo;
    int myLevel = 0;
    int myIncrement = 0;
    int myDataIndex = 0;

    /// Capped at the most hidden words a level may have.
    int getTotalMysteryWordIncrease(int maxHiddenWords) const;
};
using MysterySchedule = std::map<int, MysterLevelParsedData>;

/// "level,row,increment" entries joined by ".".
std::string writeSchedule(const MysterySchedule& schedule);
/// Entries that do not parse, or name no row of the table, are logged and left out.
MysterySchedule readSchedule(const std::string& text, const std::vector<MysteryRow>& table);
/// The schedule of the levels after lastLevel: every row of the table once, in a random order, with the increments
/// that the previous schedule earned. When earnsIncrement, one row still under the cap earns more for good.
MysterySchedule nextSchedule(const std::optional<MysterySchedule>& previous, const std::vector<MysteryRow>& table,
                             bool earnsIncrement, int lastLevel, int incrementBy, int maxHiddenWords,
                             engine::Random& random);

} // namespace WordSearch
