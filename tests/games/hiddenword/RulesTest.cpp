// The rules that need no screen: scoring a guess, letter pools and masks, the stored level variables and the save of a
// level in progress.

#include "engine/base/Random.h"
#include "games/hiddenword/levels/LevelInfo.h"
#include "games/hiddenword/levels/PlayerVars.h"
#include "games/hiddenword/play/Feedback.h"
#include "games/hiddenword/play/LevelSave.h"
#include "games/hiddenword/views/GameViews.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

using namespace Burrowly;

namespace {

// Turns the tiles into one character each, C in place, N near and a dot for neither, so that a
// whole result compares as one string.
std::string statuses(const Feedback& feedback) {
    std::string text;
    for (TileStatus status : feedback.tiles)
        text += status == TileStatus::Correct ? 'C' : status == TileStatus::NearCorrect ? 'N' : '.';
    return text;
}

TEST(Feedback, CreditsLettersInPlaceFirstThenEachRemainingCopyFromTheLeft) {
    struct Case {
        const char *hidden, *guess, *tiles, *absent;
    };
    // In SPINE / EERIE the last E is in place and uses up the only E, so the first two E tiles
    // stay blank, yet E is not listed as absent because the word has one. In APPLE / PAPPY the
    // third letter takes one P in place, the first tile gets the other, and the fourth finds none
    // left. LLAMA shows that absent letters are listed once per tile, in guess order, so A appears
    // twice.
    for (const Case& c :
         {Case{"SPINE", "EERIE", "...NC", "R"}, Case{"APPLE", "PAPPY", "NNC..", "Y"},
          Case{"HELLO", "LLAMA", "NN...", "AMA"}, Case{"CAT", "CAR", "CC.", "R"}, Case{"DOG", "GOD", "NCN", ""}}) {
        const Feedback feedback = scoreGuess(c.guess, c.hidden);
        EXPECT_EQ(statuses(feedback), c.tiles) << c.hidden << " / " << c.guess;
        EXPECT_EQ(feedback.absent, c.absent) << c.hidden << " / " << c.guess;
    }
}

class Pools : public EngineTest {};

TEST_F(Pools, HoldTheWordsLettersOnceAndFillersUpToTheButtonsOrTheKeyboard) {
    // Fillers are drawn at random, so the rules are checked over many draws. QUIZ on 12 buttons
    // leaves eight fillers.
    for (int draw = 0; draw < 200; ++draw) {
        const std::string pool = drawLetterPool("QUIZ", 12);
        ASSERT_EQ(pool.size(), 12u);
        // The word's own letters lead the pool in the order of the word.
        EXPECT_EQ(pool.substr(0, 4), "QUIZ");
        EXPECT_EQ(std::set<char>(pool.begin(), pool.end()).size(), pool.size()) << pool;
    }
    // A filler Q needs a U in the pool already.
    for (int draw = 0; draw < 200; ++draw) {
        const std::string pool = drawLetterPool("TEA", 10);
        const auto q = pool.find('Q');
        if (q != std::string::npos) {
            // TEA has neither letter, so both can only be fillers. Without a U, find returns npos,
            // the largest size, and the comparison fails as it must.
            EXPECT_LT(pool.find('U'), q) << pool;
        }
    }
    // The keyboard has 18 letters, so 40 buttons still give a pool of 18.
    EXPECT_EQ(drawLetterPool("DOG", 40).size(), 18u) << "more buttons than the keyboard has are clamped";
    EXPECT_EQ(drawLetterPool("DOG", 1), "DOG") << "never fewer letters than the word needs";
}

TEST(Masks, GiveOnlyTheFirstOccurrenceOfTheGivenLetter) {
    // A mask is as long as the word, with a space for each letter that is not given. Of the two
    // P's in APPLE only the one at index 1 shows; an empty or foreign letter leaves all five
    // spaces.
    EXPECT_EQ(givenLetterMask("APPLE", "P"), " P   ");
    EXPECT_EQ(givenLetterMask("APPLE", ""), "     ");
    EXPECT_EQ(givenLetterMask("APPLE", "Z"), "     ");
    LevelInfo level;
    level.word = "APPLE";
    // The mask is set to the word's length first, because SetGivenLetter fills in places of an
    // existing mask.
    level.givenLetters = "     ";
    level.SetGivenLetter(4, true);
    // Index 9 lies outside the five letters and changes nothing.
    level.SetGivenLetter(9, true);
    EXPECT_EQ(level.givenLetters, "    E");
}

TEST(StageWords, AreCleanedOfWhatFollowsABarAndUpperCased) {
    EXPECT_EQ(cleanWord("otter|2"), "OTTER");
    EXPECT_EQ(cleanWord(" Badger "), "BADGER");
    // A word that is too short, holds something other than letters or is empty before its bar
    // gives an empty string, not a shortened word.
    EXPECT_EQ(cleanWord("ab"), "");
    EXPECT_EQ(cleanWord("o'er"), "");
    EXPECT_EQ(cleanWord("|OTTER"), "");
}

TEST(PlayerVarsText, WritesFloatsShortlyWithAPointAndReadsItsOwnTextBack) {
    PlayerVars vars;
    vars.wordLengthDeviation = {-1,   -0.4f, -0.1f, 0.3f, 0.7f,  0.2f,  -0.3f, -0.8f, -0.5f, 0,
                                0.4f, 0.6f,  1,     0.5f, -0.2f, -0.6f, 0.1f,  0.9f,  1.5f,  2};
    vars.lettersArray = {15, 14, 14, 13, 13, 13, 13, 12, 12, 12, 12, 12, 12, 11, 11, 11, 11, 10, 10, 10};
    vars.rebuildGivenList();
    const std::string text = vars.serialize();
    // After the two leading numbers, each of the 20 slots is written as its deviation, its letter
    // count and a 0 or 1.
    EXPECT_THAT(text, testing::StartsWith("5|7|-1,15,1|-0.4,14,1|-0.1,14,1"));
    EXPECT_THAT(text, testing::EndsWith("|1.5,10,0|2,10,0"));
    vars.desiredWordLength = 5.2999997f;
    EXPECT_THAT(vars.serialize(), testing::StartsWith("5.3|7|"));
    const auto back = PlayerVars::parse(vars.serialize());
    ASSERT_TRUE(back);
    // Texts are compared, not floats: 5.2999997 is written as 5.3, so the number read back can
    // differ slightly from the one held, while its text stays the same.
    EXPECT_EQ(back->serialize(), vars.serialize());
}

TEST(PlayerVarsText, RefusesATextItCannotPlayOn) {
    PlayerVars vars;
    vars.lettersArray.fill(12);
    const std::string good = vars.serialize();
    // The unchanged text must parse, or the refusals below would prove nothing.
    ASSERT_TRUE(PlayerVars::parse(good));
    // Each text after the empty one breaks one thing: no slots at all, a slot too many, a first
    // field that is no number, a last flag of 7 instead of 0 or 1, and a last slot with 40
    // letters.
    for (const std::string& bad : {std::string(), std::string("5|7"), good + "|1,1,1", "x" + good.substr(1),
                                   good.substr(0, good.rfind(',')) + ",7", good.substr(0, good.rfind('|')) + "|0,40,0"})
        EXPECT_FALSE(PlayerVars::parse(bad)) << bad;
}

TEST(PlayerVarsRules, RoundHalvesToEvenAndMapLevelsToSlots) {
    // Exact halves go to the even neighbour, so 5.5 gives 6 but 4.5 gives 4; other values round as
    // usual.
    EXPECT_EQ(roundHalfEven(5.5f), 6);
    EXPECT_EQ(roundHalfEven(4.5f), 4);
    EXPECT_EQ(roundHalfEven(6.5f), 6);
    EXPECT_EQ(roundHalfEven(7.5f), 8);
    EXPECT_EQ(roundHalfEven(3.6f), 4);
    // Slots are counted from level 121 and repeat every 20 levels, so 141 shares slot 0 with 121.
    EXPECT_EQ(PlayerVars::slot(121), 0);
    EXPECT_EQ(PlayerVars::slot(140), 19);
    EXPECT_EQ(PlayerVars::slot(141), 0);
    PlayerVars vars;
    vars.desiredWordLength = 5;
    vars.wordLengthDeviation[0] = -1;
    // Level 121 uses slot 0, whose deviation of -1 turns the desired 5 into 4.
    EXPECT_EQ(vars.wordLength(121), 4);
}

class PowerUp : public EngineTest {};

TEST_F(PowerUp, StopsAtItsLimitsAndNeverRaisesTheSlotItStartsFrom) {
    // Given letters, word length and all slots but one start at the limits powerUp keeps, so slot
    // 5, at 12 of 18, is the only value with room to move.
    PlayerVars vars;
    vars.givenLetters = 1;
    vars.desiredWordLength = 7;
    vars.lettersArray.fill(18);
    vars.lettersArray[5] = 12;
    vars.powerUp();
    EXPECT_EQ(vars.givenLetters, 1);
    EXPECT_EQ(vars.desiredWordLength, 7);
    EXPECT_EQ(std::count(vars.chapterGivenLetters.begin(), vars.chapterGivenLetters.end(), 1), 1);
    // Slot 5 rises by 2 unless the search started from it.
    EXPECT_TRUE(vars.lettersArray[5] == 14 || vars.lettersArray[5] == 12);
    // The search starts from one of the slots at random; only slot 5 has room, so it rises unless the search started
    // there, 19 times in 20. Whatever the seed, over 2,000 draws it rises between 1,700 and 1,999 times: outside that
    // lies a chance below one in 10^30 (and a slot that always rises fails at the top).
    for (const std::uint64_t seed : {1u, 7u, 2024u, 987654321u}) {
        SCOPED_TRACE(seed);
        // powerUp draws from this shared generator, so seeding it here makes each run repeatable.
        engine::random() = engine::Random(seed);
        int raised = 0;
        for (int draw = 0; draw < 2000; ++draw) {
            PlayerVars again = vars;
            // The copy comes from vars, whose slot 5 may already be 14 after the call above, so it
            // is put back to 12 before each draw.
            again.lettersArray[5] = 12;
            again.powerUp();
            raised += again.lettersArray[5] == 14;
            // No other slot moves: it had no room.
            for (std::size_t slot = 0; slot < again.lettersArray.size(); ++slot) {
                if (slot != 5) {
                    ASSERT_EQ(again.lettersArray[slot], 18);
                }
            }
        }
        // At 19 times in 20, about 1,900 rises are expected.
        EXPECT_GT(raised, 1700);
        EXPECT_LT(raised, 2000);
    }
}

TEST(LevelSaves, ReadBackWhatTheyWrite) {
    LevelInfo level;
    level.name = "LEVEL 7";
    level.levelIndex = 7;
    level.chapter = 1;
    level.word = "OTTER";
    level.numberOfLetterButtons = 9;
    level.givenLetters = "O    ";
    level.levelChapterIndex = 6;
    // Found words have the length of OTTER; guesses of another length would be dropped on reading.
    level.foundWords = {"TOWER", "OASIS"};
    level.foundUnneededLetters = "WAI";
    level.freeHintUsed = true;
    level.wordsAttempted = 4;
    level.setLetterPool("OTERWASIN");
    const std::string text = writeLevelSave(level);
    EXPECT_THAT(text, testing::StartsWith(R"({"LevelWord":"OTTER","LevelName":"LEVEL 7","LevelIndex":7)"));
    const LoadedLevel loaded = readLevelSave(text);
    ASSERT_TRUE(loaded.level) << loaded.error;
    LevelInfo back = *loaded.level;
    EXPECT_EQ(back.ToString(), level.ToString());
    // These fields are also compared one by one, so the test does not rest on what ToString puts
    // in its text.
    EXPECT_EQ(back.givenLetters, "O    ");
    EXPECT_EQ(back.foundUnneededLetters, "WAI");
    EXPECT_TRUE(back.freeHintUsed);
    EXPECT_EQ(back.wordsAttempted, 4);
    EXPECT_EQ(back.chapter, 1);
}

TEST(LevelSaves, TakeNullEmptyAndMissingMembersAlikeAndDropGuessesOfAnotherLength) {
    // Each variant brings its own trailing comma, so the empty one leaves the whole member out and
    // the text is still valid JSON.
    for (const char* absent : {R"("LevelFoundUnneededLetters":null,)", R"("LevelFoundUnneededLetters":"",)", ""}) {
        const std::string text = std::string(R"({"LevelWord":"OTTER","LevelLetters":6,"LevelLetterPool":"",)") +
                                 absent + R"("FoundWords":["TOWER","CAT","tower","OASIS"]})";
        const LoadedLevel loaded = readLevelSave(text);
        ASSERT_TRUE(loaded.level) << text << ": " << loaded.error;
        EXPECT_EQ(loaded.level->foundUnneededLetters, "");
        // CAT has three letters where OTTER has five, and the lower-case tower goes too; the rest
        // keep their order.
        EXPECT_EQ(loaded.level->foundWords, (std::vector<std::string>{"TOWER", "OASIS"}));
        // The member is missing from the text, so the mask becomes one space for each letter of
        // the word.
        EXPECT_EQ(loaded.level->givenLetters, "     ");
        EXPECT_FALSE(loaded.level->hasLetterPool()) << "an empty pool is drawn again on first use";
    }
}

TEST(LevelSaves, RefuseLevelsThatCannotBePlayed) {
    // Among these, four buttons are refused for OTTER although it has only four different letters.
    // The mask of six places fits the pool but not the five-letter word, X is not the word's first
    // letter, one pool has 19 letters where the keyboard has 18, and OTEABC lacks the R.
    for (const char* members : {
             R"("LevelWord":"AT","LevelLetters":6)",
             R"("LevelWord":"OTTERLIKE","LevelLetters":12)",
             R"("LevelWord":"OTTER","LevelLetters":4)",
             R"("LevelWord":"OTTER","LevelLetters":6,"LevelLetterPool":"OTERAB")"
             R"(,"LevelGivenLetters":"O     ")",
             R"("LevelWord":"OTTER","LevelLetters":6,"LevelGivenLetters":"X    ")",
             R"("LevelWord":"OTTER","LevelLetters":6,"LevelLetterPool":"OTERABCDFGHIJKLMNPQ")",
             R"("LevelWord":"OTTER","LevelLetters":6,"LevelLetterPool":"OTER-1")",
             R"("LevelWord":"OTTER","LevelLetters":6,"LevelLetterPool":"OTEABC")",
             R"("LevelWord":"otter","LevelLetters":6)",
         }) {
        const LoadedLevel loaded = readLevelSave(std::string("{") + members + "}");
        EXPECT_FALSE(loaded.level) << members;
        // A refusal comes with a reason, which a caller can log.
        EXPECT_FALSE(loaded.error.empty()) << members;
    }
    EXPECT_FALSE(readLevelSave("not json").level);
    // Valid JSON that is not an object is refused like text that is not JSON.
    EXPECT_FALSE(readLevelSave("[1,2]").level);
}

} // namespace

namespace {

class Shuffles : public EngineTest {};

TEST_F(Shuffles, MoveEveryKeyAndStandStillWithFewerThanTwo) {
    // Two keys have just one order without a standstill, {1, 0}, so the smallest count is the
    // strictest case.
    for (int count : {2, 3, 7, 18})
        for (int draw = 0; draw < 50; ++draw) {
            const std::vector<int> order = Burrowly::InputLetterButtons::GetUniqueRandomOrder(count);
            std::vector<int> sorted = order;
            // Sorted, the order must read 0, 1, 2 and so on, which shows that no key is lost or
            // doubled.
            std::ranges::sort(sorted);
            for (int i = 0; i < count; ++i) {
                ASSERT_EQ(sorted[i], i) << "a permutation of the keys";
                ASSERT_NE(order[i], i) << count << " keys, draw " << draw;
            }
        }
    // A single key has nowhere to go and keeps its place, and no keys give an empty order.
    EXPECT_EQ(Burrowly::InputLetterButtons::GetUniqueRandomOrder(1), (std::vector<int>{0}));
    EXPECT_TRUE(Burrowly::InputLetterButtons::GetUniqueRandomOrder(0).empty());
}

} // namespace
