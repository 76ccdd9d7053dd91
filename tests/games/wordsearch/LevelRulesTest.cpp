/*
 * Checks the word search rules that work without the game running: chapter numbering, grid sizes,
 * the drawing of words and categories, the schedule of hidden words and the reading of a level
 * entry. The schedule tests pass one schedule through nextSchedule, writeSchedule and readSchedule
 * and back into nextSchedule, so they cover what must survive from one chapter to the next. Random
 * draws use fixed seeds, and most checks look at sizes and sums that don't depend on the draw.
 */
#include "games/wordsearch/levels/LevelRules.h"
#include "engine/base/Random.h"
#include "games/wordsearch/levels/LevelInfo.h"
#include "games/wordsearch/levels/SKRDataParser.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>

using namespace WordSearch;

TEST(LevelRules, GeneratedChaptersHoldTwentyLevels) {
    struct Case {
        int level, chapter, position;
    };
    // Level 200 is 79 past level 121, which makes three chapters of twenty and nineteen levels:
    // position 20 of chapter 14.
    for (const Case c : {Case{121, 11, 1}, {140, 11, 20}, {141, 12, 1}, {200, 14, 20}}) {
        EXPECT_EQ(generatedChapter(c.level), c.chapter) << c.level;
        EXPECT_EQ(generatedLevelInChapter(c.level), c.position) << c.level;
    }
    EXPECT_EQ(generatedLastLevel(12), 160);
}

TEST(LevelRules, GridSizesFollowTheChapterCurve) {
    // The size climbs from 9 to 12 over the first fourteen levels, falls back to 10 at the
    // fifteenth and climbs again to 12 by the last.
    const std::vector<int> expected{9, 9, 10, 10, 10, 11, 11, 11, 11, 12, 12, 12, 12, 12, 10, 10, 11, 11, 12, 12};
    for (int position = 1; position <= 20; ++position)
        EXPECT_EQ(gridSizeFor(10, position, 0), expected[position - 1]) << position;
    // At 11.5 the four positions tried here each come out one larger than at 10: position 1 goes
    // from 9 to 10, position 16 from 10 to 11.
    EXPECT_EQ(gridSizeFor(11.5f, 1, 0), 10);
    EXPECT_EQ(gridSizeFor(11.5f, 3, 0), 11);
    EXPECT_EQ(gridSizeFor(11.5f, 16, 0), 11);
    EXPECT_EQ(gridSizeFor(11.5f, 8, 0), 12);
    EXPECT_EQ(gridSizeFor(10, 4, 1.0f), 11) << "a hidden-word row moves the size";
}

TEST(LevelRules, WordDrawsAreDistinctFitTheGridAndStopWhenTheCategoryRunsOut) {
    // The keys are word lengths written as text. The list for 7 is empty on purpose: a draw must
    // pass over it and still reach FLAMINGO.
    const CategoryWords category{
        {"3", {"EMU", "OWL"}}, {"4", {"CROW", "DOVE"}}, {"5", {"EAGLE"}}, {"6", {"FALCON"}}, {"7", {}},
        {"8", {"FLAMINGO"}}};
    engine::Random random(5);
    // Four words have at most four letters, so three can be drawn without touching the longer
    // lists.
    const std::vector<std::string> short4 = drawWords(category, 3, 4, random);
    EXPECT_EQ(short4.size(), 3u);
    for (const std::string& word : short4)
        EXPECT_LE(word.size(), 4u);
    // Twenty are asked for and seven exist. The draw must end there, neither repeating words nor
    // waiting for more, and the set below shows that the seven differ.
    const std::vector<std::string> all = drawWords(category, 20, 12, random);
    EXPECT_EQ(all.size(), 7u);
    EXPECT_EQ(std::set<std::string>(all.begin(), all.end()).size(), 7u);
    EXPECT_TRUE(drawWords({}, 5, 8, random).empty());
}

TEST(LevelRules, CategoriesAvoidRecentOnesAndStillAnswerWhenAllAreRecent) {
    engine::Random random(9);
    const std::vector<std::string> ids{"Birds", "Cars", "Fruit"};
    EXPECT_EQ(pickUnusedCategory(ids, {}, random), "Birds");
    EXPECT_EQ(pickUnusedCategory(ids, {"Birds", "Cars"}, random), "Fruit");
    // No category is unused, and still one must come back. Cars stands at the front of the recent
    // list, where addUsedCategory keeps the oldest name.
    EXPECT_EQ(pickUnusedCategory(ids, {"Cars", "Fruit", "Birds"}, random), "Cars");
    std::vector<std::string> recent;
    // One more than the list holds, so exactly the first name, 0, is dropped.
    for (int i = 0; i < 36; ++i)
        addUsedCategory(recent, std::to_string(i));
    EXPECT_EQ(recent.size(), 35u);
    EXPECT_EQ(recent.front(), "1");
}

TEST(LevelRules, TheHiddenWordScheduleKeepsItsRowsAndIncrements) {
    const std::vector<MysteryRow> table{{0, 1}, {0.5f, 2}, {-1, 0}};
    engine::Random random(4);
    // There is no earlier schedule to build on. Level 140 is the last one finished, so the new
    // entries begin at 141, one for each table row.
    const MysterySchedule first = nextSchedule(std::nullopt, table, true, 140, 1, 10, random);
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first.begin()->first, 141);
    int increments = 0;
    std::set<int> rows;
    for (const auto& [level, record] : first) {
        increments += record.myIncrement;
        rows.insert(record.myDataIndex);
    }
    EXPECT_EQ(increments, 1);
    // Three entries with three different indexes: no row is used twice and none is left out.
    EXPECT_EQ(rows.size(), 3u);

    // Reading needs the table too, because the text stores a row's index and the row's content is
    // looked up again.
    const MysterySchedule read = readSchedule(writeSchedule(first), table);
    ASSERT_EQ(read.size(), 3u);
    for (const auto& [level, record] : first)
        EXPECT_EQ(read.at(level).myIncrement, record.myIncrement);
    // This call passes false where the first passed true and so adds no increment of its own. The
    // 1 found below can only come from the schedule read back.
    const MysterySchedule second = nextSchedule(read, table, false, 160, 1, 10, random);
    int carried = 0;
    for (const auto& [level, record] : second)
        carried += record.myIncrement;
    EXPECT_EQ(carried, 1) << "an increment is earned for good";
    EXPECT_EQ(second.begin()->first, 161);
}

TEST(LevelRules, ADamagedScheduleLosesOnlyItsBadEntries) {
    const std::vector<MysteryRow> table{{0, 1}, {0.5f, 2}};
    // Entries are split by dots and hold level, row index and increment. 142 has a row that is no
    // number, 143 names row 7 of a table with two, and 145 lacks its third field. Only 141 and 144
    // remain, and a bad entry doesn't stop the ones after it.
    const MysterySchedule read = readSchedule("141,1,0.142,x,0.143,7,0.144,0,3.145,0", table);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read.at(141).myInfo.hiddenWords, 2);
    EXPECT_EQ(read.at(144).getTotalMysteryWordIncrease(3), 3) << "capped";
}

TEST(LevelRules, ALevelFileGridOutsideTheLargestBecomesTheDefault) {
    const WordSearch::Categories categories = {{"Farm", {{"3", {"COW", "PIG"}}}}};
    engine::Random random(3);
    // 64 is still accepted and 65 is not; 0 and the huge value also turn into 10. The level itself
    // stays playable, since only its size is replaced.
    for (const auto& [given, played] : {std::pair{7, 7}, {64, 64}, {0, 10}, {65, 10}, {2000000000, 10}}) {
        const ChapteredLevels::Entry entry{engine::Json{{"n", 1}, {"l", "Farm"}, {"r", 2}, {"g", given}, {"e", 0}}, 1,
                                           1, 1};
        const auto level = WordSearch::readPredefinedLevel(entry, categories, random);
        ASSERT_TRUE(level);
        EXPECT_EQ(WordSearch::LevelInfo(*level).GridSize(), played) << given;
    }
}
