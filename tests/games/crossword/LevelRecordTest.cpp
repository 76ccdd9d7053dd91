/*
 * Checks how levels and difficulty settings are turned into text and back, and what happens when
 * the text is damaged. A level can come from its own `#`-separated form or from a shipped JSON
 * record, and both readers answer with an empty optional instead of a partly filled level. The
 * remaining tests cover the layout check, the numbering of generated chapters and the way the
 * settings change on a power-up.
 */
#include "core/economy/GameEcon.h"
#include "engine/base/Random.h"
#include "engine/values/Text.h"
#include "games/common/PuzzleLanguage.h"
#include "games/crossword/levels/CHLLevel.h"
#include "games/crossword/levels/PlayerVars.h"
#include "games/crossword/play/ChainletController.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using Chainlet::CHLLevel;
using Chainlet::PlayerVars;

TEST(LevelRecord, WritesAndReadsItsTextForm) {
    CHLLevel level;
    level.Chapter = 11;
    level.LevelIndex = 125;
    level.LevelInChapter = 5;
    level.FixedRequiredWords = {"CANE", "ACRE"};
    level.FixedWordPositions = {"0,0,0", "0,1,1"};
    level.GridHeight = level.GridWidth = 4;
    level.NumRequiredWords = 2;
    level.NumExtraWords = 1;
    level.ExtraWords = {"RAIN"};
    // `#` separates the fields and `|` the items of a list. The order is chapter, level, place in
    // the chapter, words, placements, grid height, grid width, number of word lengths, required
    // count, extra count and extra words.
    EXPECT_EQ(level.Serialize(), "11#125#5#CANE|ACRE#0,0,0|0,1,1#4#4#1#2#1#RAIN");
    EXPECT_EQ(CHLLevel::Deserialize(level.Serialize()), level);

    const CHLLevel fresh = CHLLevel::DynamicLevel(11, 121, 1, 1, 5, 6);
    // A level whose words are not drawn yet has empty word and placement fields, hence the three
    // `#` in a row. The closing `#` stands before an empty list of extra words and has to be there
    // for the text to be read back.
    EXPECT_EQ(fresh.Serialize(), "11#121#1###12#12#1#5#6#");
    EXPECT_EQ(CHLLevel::Deserialize(fresh.Serialize()), fresh);

    // The text gives the row before the column, the reverse of the usual x, y order, so swapping
    // the two would go unnoticed on a square grid.
    const auto place = Chainlet::readPlacement("0,3,1");
    ASSERT_TRUE(place);
    EXPECT_EQ(std::tuple(place->y, place->x, place->direction), std::tuple(0, 3, 1)) << "row, column, direction";
    EXPECT_EQ(Chainlet::writePlacement(2, 7, 0), "2,7,0");
}

TEST(LevelRecord, ReadsDamagedTextAsAbsent) {
    // A sound text has exactly 11 fields. Without the closing `#` there are 10, and with a second
    // one there are 12, and both are refused, as are a field that is no whole number and a grid
    // side of zero.
    for (const char* text : {"", "11#121", "11#121#1###12#12#1#5#6", "x#121#1###12#12#1#5#6#",
                             "11#121#1###12#12#1#5#6##", "11#121#1###1.5#12#1#5#6#",
                             // A grid no level has, which would take more memory than there is.
                             "11#121#1#CAT#0,0,0#50000#50000#1#1#0#", "11#121#1#CAT#0,0,0#0#12#1#1#0#"})
        EXPECT_FALSE(CHLLevel::Deserialize(text)) << text;
    EXPECT_FALSE(Chainlet::readPlacement("0,3"));
    EXPECT_FALSE(Chainlet::readPlacement("a,b,c"));
}

TEST(LevelRecord, ReadsWordsBeyondTheGamesOwnLimitsAsAbsent) {
    std::string manyWords;
    // The loop runs once more than `kMostWords`, so the list is just past the limit.
    for (int word = 0; word <= CHLLevel::kMostWords; ++word)
        manyWords += "CAT|";
    const std::string longWord(CHLLevel::kLargestGridSide + 1, 'A');
    // Each extra word's letters become tiles on the board.
    for (const std::string& text :
         {"11#121#1#CAT#0,0,0#4#4#1#1#1#" + std::string(100000, 'A'), "11#121#1#CAT#0,0,0#4#4#1#1#1#" + manyWords,
          "11#121#1#" + manyWords + "#0,0,0#4#4#1#1#1#CAT", "11#121#1#" + longWord + "#0,0,0#4#4#1#1#1#",
          std::string("11#121#1#CAT#0,0,0#4#4#1#1#5000000#"), std::string("11#121#1#CAT#0,0,0#4#4#1#1#-1#")})
        EXPECT_FALSE(CHLLevel::Deserialize(text)) << text.substr(0, 60);
    // A word exactly as long as the largest grid side is accepted, so refusal starts one letter
    // later. The text also announces two extra words and holds one, which does not count as
    // damage.
    EXPECT_TRUE(CHLLevel::Deserialize("11#121#1#CAT#0,0,0#4#4#1#1#2#" + std::string(CHLLevel::kLargestGridSide, 'A')));
    // The JSON reader must keep the same limits as the text reader. `r` holds the words, `m` their
    // placements and `g` the grid as height and width.
    const auto record = [](const std::string& words) {
        return CHLLevel::LevelFromJSON(
            {{"c", 1}, {"n", 5}, {"i", 5}, {"r", words}, {"e", 1}, {"m", "0,0,0"}, {"g", "7|4"}, {"l", 1}});
    };
    EXPECT_FALSE(record(manyWords));
    EXPECT_FALSE(record(longWord));
}

TEST(LevelRecord, KeepsAnEnyeAsOneLetterAndSavesItInFull) {
    const auto level = CHLLevel::LevelFromJSON(
        {{"c", 1}, {"n", 6}, {"i", 6}, {"r", "AÑO|NIÑO"}, {"e", 1}, {"m", "0,0,0|0,1,1"}, {"g", "4|3"}, {"l", 2}});
    ASSERT_TRUE(level);
    // Words are packed on reading, written out in full by `Serialize` and packed again by
    // `Deserialize`. Comparing them with plain literals would therefore fail.
    EXPECT_EQ(level->FixedRequiredWords, (std::vector<std::string>{puzzles::packed("AÑO"), puzzles::packed("NIÑO")}));
    EXPECT_EQ(level->FixedRequiredWords[1].size(), 4u) << "a square a letter";
    CHLLevel saved = *level;
    saved.ExtraWords = {puzzles::packed("SUEÑO")};
    EXPECT_EQ(saved.Serialize(), "1#6#6#AÑO|NIÑO#0,0,0|0,1,1#4#3#2#2#1#SUEÑO");
    EXPECT_EQ(CHLLevel::Deserialize(saved.Serialize()), saved);
    // The limits count letters: a word of Ñs as long as the largest grid side fits, though it takes twice the bytes.
    std::string longest;
    for (int letter = 0; letter < CHLLevel::kLargestGridSide; ++letter)
        longest += "Ñ";
    EXPECT_TRUE(CHLLevel::Deserialize("11#121#1#CAT#0,0,0#4#4#1#1#1#" + longest));
    // One Ñ more is one letter over the limit, so counting letters does not loosen it.
    EXPECT_FALSE(CHLLevel::Deserialize("11#121#1#CAT#0,0,0#4#4#1#1#1#" + longest + "Ñ"));
}

TEST(LevelRecord, ReadsAShippedRecord) {
    // The records are parsed from raw text so that the numbers keep their JSON types. The first
    // one gives `n` as a string and `i` as 5.0, and both are read as 5, while 5.5 further down is
    // refused.
    const auto record = [](const char* text) { return CHLLevel::LevelFromJSON(nlohmann::json::parse(text)); };
    const auto level =
        record(R"({"c":1,"n":"5","i":5.0,"r":"ONE|TWO|SIX","e":1,"m":"0,0,0|0,1,1|2,0,0","g":"7|4","l":1})");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->LevelIndex, 5);
    EXPECT_EQ(level->LevelInChapter, 5);
    // The required count comes from the number of words in `r`: no field of the record holds a 3.
    EXPECT_EQ(level->NumRequiredWords, 3);
    EXPECT_EQ(level->GridHeight, 7);
    EXPECT_EQ(level->GridWidth, 4);
    EXPECT_TRUE(level->ExtraWords.empty()) << "extra words are drawn when the level is first played";
    EXPECT_FALSE(record(R"({"c":1,"n":5,"i":5,"e":1,"m":"0,0,0","g":"7|4","l":1})")) << "no words";
    EXPECT_FALSE(record(R"({"c":1,"n":5.5,"i":5,"r":"ONE","e":1,"m":"0,0,0","g":"7|4","l":1})"));
    EXPECT_FALSE(record(R"({"c":1,"n":5,"i":5,"r":"ONE","e":1,"m":"0,0,0","g":"74","l":1})"));
    EXPECT_FALSE(record(R"({"c":1,"n":5,"i":5,"r":"ONE","e":1,"m":"0,0,0","g":"90000|90000","l":1})"));
    EXPECT_FALSE(record(R"({"c":1,"n":5,"i":5,"r":"ONE","e":1,"m":"0,0,0","g":"-3|4","l":1})"));
}

TEST(LevelRecord, ALaidOutLevelHoldsOnlyWhenItsWordsFitAndAgreeWhereTheyCross) {
    struct Case {
        std::vector<std::string> words, places;
        bool holds;
    };
    // CAT across the middle row of 3 by 3, BAR down the middle column: they share the A.
    for (const Case& c : {Case{{"CAT", "BAR"}, {"1,0,0", "0,1,1"}, true},
                          {{"CAT", "BXR"}, {"1,0,0", "0,1,1"}, false},
                          {{"CAT", "BAR"}, {"1,1,0", "0,1,1"}, false},
                          {{"CAT", "BAR"}, {"1,0,0", "1,1,1"}, false},
                          {{"CAT", "BAR"}, {"1,0,0"}, false},
                          {{"CAT", "BAR"}, {"1,0,0", "x,1,1"}, false}}) {
        // BXR puts an X where CAT has its A. CAT from column 1 needs column 3, and BAR from row 1
        // needs row 3, but a side of 3 ends at 2. The last two cases have fewer placements than
        // words and a placement that cannot be read.
        CHLLevel level;
        level.FixedRequiredWords = c.words;
        level.FixedWordPositions = c.places;
        level.GridHeight = level.GridWidth = 3;
        EXPECT_EQ(Chainlet::layoutHolds(level), c.holds)
            << engine::join(c.words, "|") << " " << engine::join(c.places, "|");
    }
}

TEST(GeneratedChapters, IndexTheChapterList) {
    struct Case {
        int level, chapter, place;
    };
    // Generated chapters have 20 levels each, and chapter 11 begins at level 121. For level 300,
    // 179 levels after that start, 179 / 20 = 8 gives chapter 11 + 8 = 19, and the remainder 19
    // gives place 20, since places count from 1.
    for (const Case c : {Case{121, 11, 1}, {140, 11, 20}, {141, 12, 1}, {160, 12, 20}, {161, 13, 1}, {300, 19, 20}}) {
        const auto at = Chainlet::generatedPlace(c.level);
        EXPECT_EQ(std::pair(at.chapter, at.place), std::pair(c.chapter, c.place)) << c.level;
        EXPECT_GE(c.level, Chainlet::generatedChapterFirstLevel(c.chapter));
        EXPECT_LE(c.level, Chainlet::generatedChapterLastLevel(c.chapter));
    }
    EXPECT_EQ(Chainlet::generatedChapterFirstLevel(12), 141);
    EXPECT_EQ(Chainlet::generatedChapterLastLevel(13), 180);
}

TEST(PlayerVars, RoundHalvesToEvenAndWriteTheirShortestForm) {
    // A half goes to the even neighbour, so 6.5 and 5.5 both become 6. Rounding halves up would
    // give 7 for the first.
    for (const auto& [value, rounded] : {std::pair{4.75, 5}, {6.5, 6}, {5.5, 6}, {7.5, 8}, {10.25, 10}, {-0.5, 0}})
        EXPECT_EQ(Chainlet::roundHalfEven(value), rounded) << value;
    const PlayerVars vars = PlayerVars::defaults();
    // The first slot lowers the wanted 6.75 words by 2, as the text below shows, and 4.75 rounds
    // to 5.
    EXPECT_EQ(vars.requiredWords(1), 5);
    EXPECT_EQ(vars.requiredWords(4), 6);
    EXPECT_EQ(vars.requiredWords(20), 10);
    const std::string text = vars.serialize();
    // `rfind` with position 0 looks only at the start, so this asks whether the text begins with
    // these values, written without padding zeros.
    EXPECT_EQ(text.rfind("6.75|6,-2,1|5,-1.25,1|4,-0.75,1", 0), 0u) << text;
    // One leading number is followed by 20 slots, each introduced by a bar. A text with a single
    // well-formed slot is therefore refused below.
    EXPECT_EQ(std::ranges::count(text, '|'), 20);
    const auto back = PlayerVars::deserialize(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->serialize(), text);
    for (const char* damaged : {"", "6.75", "6.75|6,-2,1", "x|6,-2,1", "6.75|6,-2|5,1,1"})
        EXPECT_FALSE(PlayerVars::deserialize(damaged)) << damaged;
}

TEST(PlayerVars, PowerUpMakesTheNextChaptersHarderWithinTheLimits) {
    engine::Random random(2);
    PlayerVars vars = PlayerVars::defaults();
    vars.powerUp(random);
    // A power-up raises the wanted number of words by 0.25, from 6.75 to 7.
    EXPECT_FLOAT_EQ(vars.desiredNumReqWords, 7);
    int extra = 0;
    for (const int e : vars.extraWords)
        extra += e;
    EXPECT_EQ(extra, 52) << "one more extra word";
    EXPECT_EQ(vars.numWordLengths, std::vector<int>(20, 1)) << "a count of 1 stays";
    // A hundred rounds are more than enough to reach both limits: 28 steps of 0.25 lead from 7 to
    // 14, and 68 single extra words lead from 52 to 120, which is 6 in each of 20 slots.
    for (int i = 0; i < 100; ++i)
        vars.powerUp(random);
    EXPECT_FLOAT_EQ(vars.desiredNumReqWords, 14);
    EXPECT_EQ(vars.extraWords, std::vector<int>(20, 6)) << "every slot at the maximum, and no further";

    PlayerVars lengths = PlayerVars::defaults();
    // Slots count from 0, so index 3 is the fourth level of a chapter and index 19 the last.
    lengths.numWordLengths[3] = 3;
    lengths.numWordLengths[19] = 4;
    lengths.powerUp(random);
    EXPECT_EQ(lengths.numWordLengths[3], 2);
    EXPECT_EQ(lengths.numWordLengths[19], 4) << "the chapter's last level keeps its own";

    EXPECT_EQ(Chainlet::hintsPerChapterThreshold(0), 2);
    EXPECT_EQ(Chainlet::hintsPerChapterThreshold(1), 5);
    EXPECT_EQ(Chainlet::hintsPerChapterThreshold(3), 10);
}
