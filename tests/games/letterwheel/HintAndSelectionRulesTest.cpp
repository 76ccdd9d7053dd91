/*
 * Checks the rules for spreading a mega hint over words, and those that place, colour and count
 * entries in the level selection. The hint tests pass their own seeded generator, so each draw can
 * be repeated; the selection functions get the progress as an argument and are checked by value.
 */
#include "engine/base/Random.h"
#include "games/letterwheel/hints/WGMegaHintController.h"
#include "games/letterwheel/selection/LevelSelection.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// The hint returns one word index per letter given, so counting an index tells how many letters
// that word receives.
std::map<int, int> lettersByWord(const std::vector<int>& words) {
    std::map<int, int> counts;
    for (const int word : words)
        ++counts[word];
    return counts;
}

TEST(MegaHint, OneWordGivesEveryLetterItHides) {
    engine::Random random(3);
    // Five letters are asked for but the word hides three, so its index 0 comes three times and
    // the rest is dropped.
    EXPECT_EQ(megaHintWords({3}, 5, random), (std::vector{0, 0, 0}));
}

TEST(MegaHint, EnoughWordsGiveOneLetterEach) {
    for (std::uint64_t seed = 0; seed < 20; ++seed) {
        engine::Random random(seed);
        // Six words for five letters: five different words get one each and one goes without.
        const std::map<int, int> counts = lettersByWord(megaHintWords({4, 4, 4, 4, 4, 4}, 5, random));
        EXPECT_EQ(counts.size(), 5u);
        for (const auto& [word, letters] : counts)
            EXPECT_EQ(letters, 1);
    }
}

TEST(MegaHint, FewWordsGiveSeveralLettersButNoMoreThanTheyHide) {
    for (std::uint64_t seed = 0; seed < 20; ++seed) {
        engine::Random random(seed);
        const std::vector<int> words = megaHintWords({4, 2, 0}, 5, random);
        const std::map<int, int> counts = lettersByWord(words);
        EXPECT_LE(words.size(), 5u);
        // Using at() also demands that both words appear, since it throws for a missing key.
        EXPECT_LE(counts.at(0), 4);
        EXPECT_LE(counts.at(1), 2);
        EXPECT_GE(std::max(counts.at(0), counts.at(1)), 2);
        // Word 2 hides nothing and is never chosen.
        EXPECT_FALSE(counts.contains(2));
    }
}

TEST(LevelSelection, CentresTheCurrentEntryAndStaysAtTheTopOfAListOfOne) {
    // The top is 1 and the bottom 0, so entry 2 of 5 sits at 1 - 2/4 = 0.5. Lists of one or none
    // have no distance to divide by and stay at 1.
    EXPECT_FLOAT_EQ(gridScrollPosition(0, 1), 1);
    EXPECT_FLOAT_EQ(gridScrollPosition(0, 0), 1);
    EXPECT_FLOAT_EQ(gridScrollPosition(0, 5), 1);
    EXPECT_FLOAT_EQ(gridScrollPosition(2, 5), 0.5f);
    EXPECT_FLOAT_EQ(gridScrollPosition(4, 5), 0);
}

TEST(LevelSelection, ColoursEntriesByTheProgress) {
    const SelectionProgress progress{.world = 0, .chapter = 2, .level = 3};
    struct Case {
        int chapter, level;
        EntryState expected;
    };
    // The chapter decides before the level: 1/9 is completed although 9 is past 3, and 3/0 is
    // locked although 0 is before it.
    for (const Case& entry :
         {Case{1, 9, EntryState::Completed}, Case{2, 2, EntryState::Completed}, Case{2, 3, EntryState::Current},
          Case{2, 4, EntryState::Locked}, Case{3, 0, EntryState::Locked}})
        EXPECT_EQ(levelEntryState(0, entry.chapter, entry.level, progress), entry.expected)
            << entry.chapter << "/" << entry.level;
    EXPECT_EQ(chapterEntryState(0, 2, progress), EntryState::Current);
    EXPECT_EQ(chapterEntryState(0, 1, progress), EntryState::Completed);
    EXPECT_EQ(levelEntryState(0, 5, 0, {.freePlay = true}), EntryState::Completed);
}

TEST(LevelSelection, ChapterCardsCountTheLevelsDoneInThem) {
    const SelectionProgress progress{.world = 1, .chapter = 2, .level = 3};
    EXPECT_EQ(chapterLevelsDone(1, 1, 8, progress), 8);
    // Levels count from 0, so a player on level 3 has finished 0, 1 and 2.
    EXPECT_EQ(chapterLevelsDone(1, 2, 8, progress), 3);
    EXPECT_EQ(chapterLevelsDone(1, 3, 8, progress), 0);
    // The world decides first, so chapter 5 counts as done although the player's own chapter is 2.
    EXPECT_EQ(chapterLevelsDone(0, 5, 8, progress), 8) << "an earlier world is done";
    EXPECT_EQ(chapterLevelsDone(2, 0, 8, progress), 0) << "a later world is not begun";
    EXPECT_EQ(chapterLevelsDone(1, 2, 2, progress), 2) << "never more than the chapter has";
    EXPECT_EQ(chapterLevelsDone(1, 4, 8, {.freePlay = true}), 8);
}

} // namespace
