/*
 * Checks the level rules and the letter dealing of the word-building game with fixed numbers and
 * seeded random generators. The rule tests go from a level number to its slot and chapter, from
 * difficulty to word lengths, and from a chapter's hints to the next difficulty and given letters,
 * which AdaptiveState carries from one levelCompleted call to the next. The deal tests build rows
 * from words and given counts, then look at the rows for what must hold whatever the seed. Where a
 * random draw decides the outcome, they loop over many seeds and check properties, not one exact
 * deal.
 */
#include "engine/base/Random.h"
#include "games/wordbuild/board/GameBoardCreator.h"
#include "games/wordbuild/levels/LevelRules.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace Brickwise;

TEST(WordBuildRules, GeneratedLevelsRunInChaptersOfTwelveAfterLevel120) {
    struct Case {
        int level, slot, chapter;
    };
    // Level 121 opens chapter 11. Level 200 lies 79 levels further, which is six full chapters of
    // twelve and seven levels, so it is slot 8 of chapter 17.
    for (const Case c : {Case{121, 1, 11}, {132, 12, 11}, {133, 1, 12}, {144, 12, 12}, {145, 1, 13}, {200, 8, 17}}) {
        EXPECT_EQ(generatedSlot(c.level), c.slot) << c.level;
        EXPECT_EQ(generatedChapter(c.level), c.chapter) << c.level;
    }
}

TEST(WordBuildRules, TheDifficultyOfASlotPicksItsWordLengths) {
    std::vector<int> values;
    for (int slot = 1; slot <= 12; ++slot)
        values.push_back(difficultyValue(12, slot));
    // The slots move around the chapter's difficulty of 12: slot 1 starts three below it, slot 7
    // dips back to 10 as a rest, and the last two end one above.
    EXPECT_EQ(values, (std::vector<int>{9, 10, 11, 12, 12, 11, 10, 11, 12, 12, 13, 13}));
    // 19 has no lengths of its own: the entry below stands in, so a far-progressed player can always play.
    EXPECT_EQ(difficultyValue(17.75f, 12), 18);
    // Slot 11 lies one above the difficulty, so 18 asks for 19 and gets the entry below it.
    EXPECT_EQ(difficultyValue(18, 11), 18);
    // Slot 1 would ask for 37 here; the answer stops at 20.
    EXPECT_EQ(difficultyValue(40, 1), 20);
    EXPECT_EQ(lengthCombinations(19), lengthCombinations(18));
    EXPECT_EQ(lengthCombinations(15), (std::vector<std::vector<int>>{{5, 5}, {3, 4, 5}}));
}

TEST(WordBuildRules, AGivenTotalIsSpreadWithTheRemainderOnTheLastWord) {
    engine::Random random(1);
    struct Case {
        std::vector<int> list;
        std::size_t words;
        std::vector<int> givens;
    };
    // Each list holds at most one total, so the draw has one possible result and the expected
    // givens are exact. A total of 3 over two words is 1 each with 1 left over, giving {1, 2}; 2
    // over three words is 0 each, and both letters go to the last word. The case is copied because
    // the call removes the drawn total from its list.
    for (Case c : {Case{{3}, 2, {1, 2}}, Case{{2}, 3, {0, 0, 2}}, Case{{}, 2, {0, 0}}, Case{{4}, 2, {2, 2}}}) {
        const std::size_t before = c.list.size();
        EXPECT_EQ(givenLetterList(c.list, c.words, random), c.givens);
        EXPECT_EQ(c.list.size(), before == 0 ? 0 : before - 1) << "the total drawn leaves the chapter's list";
    }
}

TEST(WordBuildRules, AChapterWithFewHintsRaisesTheDifficultyAndLowersTheGivens) {
    AdaptiveState state;
    // Eleven levels that don't end the chapter return false, and their hints add up: the five used
    // on level 3 are still counted when level 12 closes the chapter.
    for (int level = 1; level < 12; ++level)
        EXPECT_FALSE(levelCompleted(state, level == 3 ? 5 : 0, "Colors", false));
    EXPECT_TRUE(levelCompleted(state, 0, "Colors", true));
    // Five hints in the whole chapter are still few enough for a step up; the six tried further
    // down are not. So the limit lies between them, and both sides are tested.
    EXPECT_FLOAT_EQ(state.levelDifficulty, 12.25f);
    EXPECT_EQ(state.hintsOnThisChapter, 0);
    EXPECT_EQ(std::vector<int>(state.chapterGivenLetters.begin(), state.chapterGivenLetters.begin() + 11),
              (std::vector<int>{2, 3, 2, 2, 2, 2, 1, 1, 1, 1, 0}));
    // The second step lowers a single entry, the 3 becoming a 2, so the compared givens fall from
    // 17 in total to 16.
    EXPECT_TRUE(levelCompleted(state, 5, "", true));
    EXPECT_EQ(std::vector<int>(state.chapterGivenLetters.begin(), state.chapterGivenLetters.begin() + 11),
              (std::vector<int>{2, 2, 2, 2, 2, 2, 1, 1, 1, 1, 0}));

    const AdaptiveState before = state;
    EXPECT_TRUE(levelCompleted(state, 6, "", true)) << "six hints: no step, but the count starts again";
    EXPECT_FLOAT_EQ(state.levelDifficulty, before.levelDifficulty);
    EXPECT_EQ(state.chapterGivenLetters, before.chapterGivenLetters);
    EXPECT_EQ(state.hintsOnThisChapter, 0);

    // The difficulty is set by hand to skip the many chapters it would take to get here. One more
    // chapter without hints then leaves no given letters at all, and this time the whole container
    // is checked, not only its first eleven entries.
    state.levelDifficulty = 16.25f;
    levelCompleted(state, 0, "", true);
    EXPECT_TRUE(std::ranges::all_of(state.chapterGivenLetters, [](int given) { return given == 0; }));
}

TEST(WordBuildRules, TheLast35CategoriesAreRemembered) {
    AdaptiveState state;
    // Forty names are added and 35 kept, so C0 to C4 drop out from the front and the newest stays
    // at the back. The order matters to whoever reads the list as a history.
    for (int i = 0; i < 40; ++i)
        levelCompleted(state, 0, "C" + std::to_string(i), false);
    ASSERT_EQ(state.usedCategories.size(), 35u);
    EXPECT_EQ(state.usedCategories.front(), "C5");
    EXPECT_EQ(state.usedCategories.back(), "C39");
}

TEST(WordBuildDeal, EveryLetterIsDealtOnceWithTheGivensInPlace) {
    const std::vector<std::string> words{"HOUSE", "CAT", "PLANT"};
    // The counts cover a row with some givens, one with none and one with a single letter left to
    // deal.
    const std::vector<int> givens{2, 0, 4};
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        engine::Random random(seed);
        const std::vector<WordRowData> rows = GameBoardCreator::Deal(words, givens, random);
        ASSERT_EQ(rows.size(), words.size());
        std::string dealt, wanted;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            ASSERT_TRUE(rows[i].IsComplete()) << seed;
            EXPECT_EQ(rows[i].desiredWord(), words[i]);
            EXPECT_EQ(rows[i].GetAmountOfGivenLetters(), givens[i]);
            // A given letter has to be the right one for its own cell, while a dealt letter may
            // belong to another row's word. That is why only the givens are compared with the word
            // here.
            for (const auto& slot : rows[i].slots)
                if (slot->isGiven) {
                    EXPECT_EQ(slot->letter, words[i][slot->indexInRow]);
                }
            dealt += rows[i].GetCurrentWord();
            wanted += words[i];
        }
        // Dealt letters move between rows, so only the totals can match: the sorted 13 letters of
        // all rows must equal the sorted letters of all words, which shows that none is lost,
        // doubled or invented.
        std::ranges::sort(dealt);
        std::ranges::sort(wanted);
        EXPECT_EQ(dealt, wanted);
    }
}

TEST(WordBuildDeal, TheFirstDealtLetterNeverGoesToTheFirstWordsRow) {
    // One letter each to deal: the first word's goes to the other row, which leaves the first row the second one.
    for (std::uint64_t seed = 1; seed <= 50; ++seed) {
        engine::Random random(seed);
        const auto rows = GameBoardCreator::Deal({"AB", "CD"}, {1, 1}, random);
        const std::string first = rows[0].GetCurrentWord(), second = rows[1].GetCurrentWord();
        // Which letter of a word is given depends on the seed, so either C or D may be the one
        // dealt. The first row holds its own given, A or B, and must hold one of these two as
        // well.
        EXPECT_NE(first.find('D') == std::string::npos ? first.find('C') : first.find('D'), std::string::npos);
        EXPECT_TRUE(second.find('A') != std::string::npos || second.find('B') != std::string::npos) << seed;
    }
}

TEST(WordBuildDeal, ADirtyDealIsToldApart) {
    const std::vector<std::string> words{"CAT", "DOG"};
    const auto dealt = [](const std::string& a, const std::string& b) {
        // The rows keep CAT and DOG as the words they want, whatever is laid in them. The letters
        // go in as dealt, not given.
        std::vector<WordRowData> rows{WordRowData("CAT"), WordRowData("DOG")};
        for (int i = 0; i < 3; ++i) {
            rows[0].AddLetterToPosition(a[i], i, false);
            rows[1].AddLetterToPosition(b[i], i, false);
        }
        return rows;
    };
    const auto extra = [](const std::string& word) { return word == "GOD" || word == "ACT"; };
    // Neither TCA nor DGO is a wanted word or an extra one, so a scrambled deal like this may be
    // used.
    EXPECT_FALSE(GameBoardCreator::IsDirty(dealt("TCA", "DGO"), words, extra));
    EXPECT_TRUE(GameBoardCreator::IsDirty(dealt("DOG", "TAC"), words, extra)) << "another row's word";
    EXPECT_TRUE(GameBoardCreator::IsDirty(dealt("TCA", "GOD"), words, extra)) << "an extra word";
    // The same deal as the line above, but with an empty function: without a test for extra words,
    // GOD is just a scramble of DOG.
    EXPECT_FALSE(GameBoardCreator::IsDirty(dealt("TCA", "GOD"), words, {}));
}
