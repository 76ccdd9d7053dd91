#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Random;
}

namespace Chainlet {

inline constexpr int kMaxPredefinedLevels = 120;
inline constexpr int kLevelsPerGeneratedChapter = 20;
inline constexpr int kBuiltInChapters = 10;
inline constexpr int kMaxGridSize = 12;

/// Where a generated level sits: chapter 11 is levels 121 to 140, and each later chapter 20 more.
struct GeneratedPlace {
    int chapter = 0;
    /// From 1.
    int place = 0;
};
GeneratedPlace generatedPlace(int level);
int generatedChapterFirstLevel(int chapter);
int generatedChapterLastLevel(int chapter);

/// Rounds to the nearest integer, an exact half to the even neighbour.
int roundHalfEven(double value);
/// The shortest text that reads back as the same number: 6.75, -1.25, 7, 0.
std::string shortNumber(float value);

/// The variables that shape one generated chapter of 20 levels: the number of required words aimed at, and per
/// place in the chapter its deviation from that number, its extra words and its count of word lengths.
struct PlayerVars {
    static constexpr int kSlots = kLevelsPerGeneratedChapter;

    float desiredNumReqWords = 6.75f;
    std::vector<float> deviations;
    std::vector<int> extraWords;
    std::vector<int> numWordLengths;

    /// The economy's values, each list padded with its last entry to 20 slots.
    static PlayerVars defaults();
    std::string serialize() const;
    /// Nothing for text that is not in the form serialize writes: the caller then takes the defaults.
    static std::optional<PlayerVars> deserialize(std::string_view text);

    /// The required words of a place in the chapter, never below 1.
    int requiredWords(int place) const;
    int extraWordsAt(int place) const;
    int wordLengthsAt(int place) const;

    /// Harder: more words aimed at (up to the maximum), one more extra word on a random slot below the maximum, and
    /// one word length less on the slot with the most (the chapter's last level keeps its own).
    void powerUp(engine::Random& random);
    /// Shuffles the extra words and word-length counts among the places; the deviations keep their order.
    void prepForNewChapter(engine::Random& random);
};

/// How many hints a chapter may use and still count as played with few: more for players who have bought.
int hintsPerChapterThreshold(int purchases);

} // namespace Chainlet
