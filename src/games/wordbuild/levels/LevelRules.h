#pragma once

#include <array>
#include <string>
#include <vector>

namespace engine {
class Random;
}

/// The rules of the generated levels above 120 and of the difficulty that adapts once a chapter. Plain functions over
/// a small record, so that tests call them directly; the level source keeps and saves the record.
namespace Brickwise {

inline constexpr int NUM_PREDEFINED_LEVELS = 120;
inline constexpr int BUILT_IN_CHAPTERS = 10;
inline constexpr int LEVELS_PER_GENERATED_CHAPTER = 12;
inline constexpr int CATEGORIES_HISTORY = 35;
inline constexpr float DEFAULT_LEVEL_DIFFICULTY = 12.0f;
inline constexpr float LEVEL_DIFFICULTY_INCREMENT = 0.25f;
inline constexpr int MAX_LEVEL_DIFFICULTY = 20;
inline constexpr int CHAPTER_HINT_THRESHOLD = 5;
inline constexpr std::array<int, 20> GIVEN_WORDS_LIST{3, 3, 2, 2, 2, 2, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
inline constexpr std::array<float, 12> LEVEL_DIFFICULTY_CONST_DEVIATION{-3,     -2, -1,     0,    -0.5f, -1.25f,
                                                                        -1.75f, -1, -0.25f, 0.5f, 1,     1.25f};

struct AdaptiveState {
    float levelDifficulty = DEFAULT_LEVEL_DIFFICULTY;
    int hintsOnThisChapter = 0;
    /// Given-letter totals still to hand out in this chapter.
    std::vector<int> chapterGivenLetters{GIVEN_WORDS_LIST.begin(), GIVEN_WORDS_LIST.end()};
    /// Oldest first.
    std::vector<std::string> usedCategories;
};

/// Of a level above 120: its place in its chapter, from 1 to 12, and its chapter, from 11.
int generatedSlot(int level);
int generatedChapter(int level);

/// The difficulty value of a slot: the nearest integer, a half going to the even one, at most 20. A value without
/// word lengths of its own takes the nearest lower one that has some, and nothing goes below 9.
int difficultyValue(float levelDifficulty, int slot);
/// The possible word lengths of a value, one combination an entry, in board order.
const std::vector<std::vector<int>>& lengthCombinations(int value);

/// The given count of each word: one total drawn from the chapter's list (and taken out of it), spread evenly with
/// the remainder on the last word. With the list empty, nothing is given.
std::vector<int> givenLetterList(std::vector<int>& chapterGivenLetters, std::size_t wordCount, engine::Random& random);

/// Counts a completed level; at a chapter's last level, steps the difficulty when few hints were used and starts the
/// count again. True when the state should be saved.
bool levelCompleted(AdaptiveState& state, int hintsUsed, const std::string& category, bool lastOfChapter);

} // namespace Brickwise
