/*
 * Turns the number of a generated level into its place and chapter, and a difficulty into word
 * lengths and given letters. difficultyValue and lengthCombinations read one table, so the value
 * the first returns is a key the second finds directly. givenLetterList uses up the list of totals
 * in the adaptive state, and levelCompleted refills it when the difficulty steps up.
 */
#include "games/wordbuild/levels/LevelRules.h"

#include "engine/base/Random.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace Brickwise {

// Level 121 gives slot 1 and 132 gives slot 12; from 133 the count wraps, so 133 is slot 1 of
// chapter 12 and 145 is slot 1 of chapter 13.
int generatedSlot(int level) {
    return level - NUM_PREDEFINED_LEVELS < 13 ? level - NUM_PREDEFINED_LEVELS : (level - 133) % 12 + 1;
}

int generatedChapter(int level) {
    return level - NUM_PREDEFINED_LEVELS < 13 ? BUILT_IN_CHAPTERS + 1 : (level - 133) / 12 + 12;
}

namespace {

const std::map<int, std::vector<std::vector<int>>>& possibilities() {
    static const std::map<int, std::vector<std::vector<int>>> table{
        {9, {{3, 3}}},
        {10, {{3, 4}}},
        {11, {{3, 5}}},
        {12, {{4, 4}, {3, 3, 3}}},
        {13, {{4, 5}, {3, 3, 4}}},
        {14, {{3, 3, 5}, {3, 4, 4}}},
        {15, {{5, 5}, {3, 4, 5}}},
        {16, {{3, 5, 5}, {4, 4, 4}}},
        {17, {{4, 4, 5}}},
        {18, {{4, 5, 5}}},
        {20, {{5, 5, 5}}},
    };
    return table;
}

} // namespace

int difficultyValue(float levelDifficulty, int slot) {
    const float deviation = LEVEL_DIFFICULTY_CONST_DEVIATION[std::clamp(slot, 1, 12) - 1];
    // nearbyint follows the current rounding mode, by default half to even: 12 in slot 5 makes
    // 11.5 and rounds to 12, and in slot 10 it makes 12.5 and rounds to 12 as well.
    int value = static_cast<int>(std::nearbyint(levelDifficulty + deviation));
    value = std::min(value, MAX_LEVEL_DIFFICULTY);
    const auto& table = possibilities();
    if (value < table.begin()->first)
        return table.begin()->first;
    // A value between two entries (19) takes the lower one.
    auto found = table.upper_bound(value);
    return std::prev(found)->first;
}

const std::vector<std::vector<int>>& lengthCombinations(int value) {
    const auto& table = possibilities();
    // Raising the value to the lowest key keeps upper_bound past the first entry, so that
    // std::prev has an entry to return.
    auto found = table.upper_bound(std::max(value, table.begin()->first));
    return std::prev(found)->second;
}

std::vector<int> givenLetterList(std::vector<int>& chapterGivenLetters, std::size_t wordCount, engine::Random& random) {
    int total = 0;
    if (!chapterGivenLetters.empty()) {
        const int pick = random.below(static_cast<int>(chapterGivenLetters.size()));
        total = chapterGivenLetters[pick];
        chapterGivenLetters.erase(chapterGivenLetters.begin() + pick);
    }
    if (wordCount == 0)
        return {};
    const int n = static_cast<int>(wordCount);
    // A total of 3 over two words gives 1 and 2; a total of 2 over three words gives 0, 0 and 2.
    std::vector<int> givens(wordCount, total / n);
    givens.back() += total % n;
    return givens;
}

bool levelCompleted(AdaptiveState& state, int hintsUsed, const std::string& category, bool lastOfChapter) {
    state.hintsOnThisChapter += hintsUsed;
    if (static_cast<int>(state.usedCategories.size()) >= CATEGORIES_HISTORY)
        state.usedCategories.erase(state.usedCategories.begin());
    state.usedCategories.push_back(category);
    if (!lastOfChapter)
        return false;
    if (state.hintsOnThisChapter <= CHAPTER_HINT_THRESHOLD) {
        state.levelDifficulty += LEVEL_DIFFICULTY_INCREMENT;
        state.chapterGivenLetters.assign(GIVEN_WORDS_LIST.begin(), GIVEN_WORDS_LIST.end());
        // Counted from the default difficulty every time.
        const int steps = static_cast<int>((state.levelDifficulty - DEFAULT_LEVEL_DIFFICULTY) * 4);
        // At 13.0 there are 4 steps, each lowering the first of the largest totals: 3, 3, 2, 2 at
        // the front become 1, 1, 2, 2. The totals sum to 18, so from 16.5 on they are all 0.
        for (int k = 0; k < steps; ++k) {
            auto largest = std::ranges::max_element(state.chapterGivenLetters);
            if (largest != state.chapterGivenLetters.end() && *largest > 0)
                --*largest;
        }
    }
    state.hintsOnThisChapter = 0;
    return true;
}

} // namespace Brickwise
