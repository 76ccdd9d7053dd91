/*
 * Tests where levels and words come from: the shipped files, files written by the test, and levels
 * generated once the files run out. Tests that write their own files first mark the shipped copy
 * as done, then write, and only after that ask the source for anything, so that it reads the
 * test's data. Further tests follow one word with a special letter from list to saved board, and
 * play through many generated levels in a row. The last one drives the dealing routine frame by
 * frame and watches it give up its givens.
 */
#include "engine/base/Random.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Files.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Resources.h"
#include "games/common/PuzzleLanguage.h"
#include "games/wordbuild/board/BoardLogic.h"
#include "games/wordbuild/board/GameBoardCreator.h"
#include "games/wordbuild/levels/BKWDataParser.h"
#include "games/wordbuild/play/BKWExtraWord.h"
#include "support/EngineTest.h"

#include <algorithm>
#include <set>

using namespace engine;
using namespace Brickwise;

class WordBuildSource : public EngineTest {
protected:
    // Static, so that callbacks such as a board's extra word check can reach the source without
    // capturing the fixture.
    static BKWDataParser& source() { return *BKWDataParser::Instance(); }

    /// Stands in for the copy of the shipped files, so that the source reads only what the test wrote.
    void useOwnFiles() {
        prefs().setInt(BKWDataParser::PP_SavedDataOnce, 1);
        // The stored stamp must equal that of the shipped content, or the files would count as out
        // of date and be copied again. Without a stamp both sides fall back to the same empty
        // text.
        prefs().setString(BKWDataParser::PP_CopiedContent, resources::text("contentStamp").value_or(""));
    }
};

TEST_F(WordBuildSource, TheShippedLevelsCanAllBeDealtAndStartWithTheTutorialsBoards) {
    EXPECT_EQ(source().GetLevelDefinition(1).words, (std::vector<std::string>{"BE", "TO"}));
    EXPECT_EQ(source().GetLevelDefinition(2).words, (std::vector<std::string>{"WE", "US"}));
    // Ten chapters come from the files; the eleventh is the first generated one, which begins at
    // level 121. Chapters count from 1, so chapter 0 has no levels.
    EXPECT_EQ(source().GetNumChapters(), 11);
    EXPECT_EQ(source().GetNumLevelsPerChapter(0), 0);
    for (int chapter = 1; chapter <= 10; ++chapter)
        EXPECT_EQ(source().GetNumLevelsPerChapter(chapter), 12) << chapter;
    for (int n = 1; n <= NUM_PREDEFINED_LEVELS; ++n) {
        const auto level = source().GetPredefinedLevel(n);
        ASSERT_TRUE(level) << n;
        EXPECT_TRUE(level->IsPlayable()) << n;
        // Twelve levels make a chapter: 12 gives chapter 1, place 12, and 13 gives chapter 2,
        // place 1. Subtracting 1 first keeps the twelfth level in its own chapter.
        EXPECT_EQ(level->chapter, (n - 1) / 12 + 1) << n;
        EXPECT_EQ(level->levelInChapter, (n - 1) % 12 + 1) << n;
        for (const std::string& word : level->words) {
            EXPECT_TRUE(std::ranges::all_of(word, [](char c) { return c >= 'A' && c <= 'Z'; })) << word;
            // The lists begin at three letters, so words such as BE and TO cannot be looked up in
            // them.
            if (word.size() >= 3) {
                EXPECT_TRUE(source().IsListedWord(word)) << word;
            }
        }
    }
}

TEST_F(WordBuildSource, EveryWordOfTheLengthListsIsListedAndNoOther) {
    for (int length = 3; length <= 8; ++length) {
        const WordList& list = source().GetExtraWordsOfLength(length);
        for (std::size_t at = 0; at < list.size(); ++at)
            ASSERT_TRUE(source().IsListedWord(std::string(list[at]))) << list[at];
    }
    // "cat" is refused although CAT is listed: this lookup compares the spelling as it stands and
    // expects upper case.
    for (const char* stranger : {"QZXV", "CATQ", "AAAAAAA", "", "cat"})
        EXPECT_FALSE(source().IsListedWord(stranger)) << stranger;
}

TEST_F(WordBuildSource, TheCategoriesAreManyAndEachHasEnoughShortWords) {
    const auto categories = resources::list("game/Brickwise/Categories");
    EXPECT_GT(categories.size(), 35u);
    for (const std::string& name : categories)
        for (int length : {3, 4, 5}) {
            const auto words = source().GetWordsListFromCategory(name, length);
            // Passing through a set drops repeats, so three different words are required and not
            // just three entries.
            EXPECT_GE(std::set(words.begin(), words.end()).size(), 3u) << name << " " << length;
        }
    for (int length = 3; length <= 8; ++length)
        EXPECT_FALSE(source().GetExtraWordsOfLength(length).empty()) << length;
    EXPECT_TRUE(source().GetExtraWordsOfLength(2).empty());
    EXPECT_FALSE(BKWExtraWord::CheckExtraWord("TO")) << "two letters never count";
    EXPECT_TRUE(BKWExtraWord::CheckExtraWord("CAT"));
    // Unlike IsListedWord, this check first brings the word to upper case without the accent, so
    // "cát" is found as CAT.
    EXPECT_TRUE(BKWExtraWord::CheckExtraWord("cát")) << "spelled as the lists are";
}

TEST_F(WordBuildSource, ChaptersOfTheFilesAndOfTheGeneratedLevels) {
    struct Case {
        int chapter, first, last;
    };
    // Chapter c starts at 12 * (c - 1) + 1: chapter 11 at 121 and chapter 12 at 133. The same rule
    // runs across the border between files and generated levels.
    for (const Case c : {Case{1, 1, 12}, {10, 109, 120}, {11, 121, 132}, {12, 133, 144}}) {
        EXPECT_EQ(source().GetFirstLevelInChapter(c.chapter), c.first) << c.chapter;
        EXPECT_EQ(source().GetLastLevelInChapter(c.chapter), c.last) << c.chapter;
    }
    EXPECT_EQ(source().GetNumLevelsPerChapter(30), 12);
    // Pairs 132 with 133 and 144 with 145, the last level of one chapter and the first of the
    // next.
    for (const auto& [level, chapter] : {std::pair{121, 11}, {132, 11}, {133, 12}, {144, 12}, {145, 13}, {7, 1}})
        EXPECT_EQ(source().GetChapterForPlayerLevel(level), chapter) << level;
}

TEST_F(WordBuildSource, ChapterFilesAreReadInTheOrderOfTheirNumbers) {
    useOwnFiles();
    // Sorted as text, x_10 would come before x_2 and level 4 would land in chapter 1. By number
    // the order is 1, 2, 10, and a level without its own chapter takes its file's position,
    // counted from 0.
    writeFileAtomically(dataFolder() / "Levels" / "x_2.txt", R"({"levels":[{"n":3,"r":"CAT|DOG","l":"0-0"}]})");
    writeFileAtomically(dataFolder() / "Levels" / "x_10.txt", R"({"levels":[{"n":4,"r":"OWL|EMU","l":"1-0"}]})");
    writeFileAtomically(dataFolder() / "Levels" / "x_1.txt",
                        R"({"levels":[{"n":1,"r":"BE|TO","l":"1-1"},{"n":2,"r":"PIG|COW","l":"1-1","c":7,"i":9}]})");
    const auto first = source().GetPredefinedLevel(1);
    const auto second = source().GetPredefinedLevel(2);
    const auto third = source().GetPredefinedLevel(3);
    const auto fourth = source().GetPredefinedLevel(4);
    ASSERT_TRUE(first && second && third && fourth);
    EXPECT_EQ(std::pair(first->chapter, first->levelInChapter), std::pair(0, 1));
    // Chapter and place written in the level win over those worked out from the file.
    EXPECT_EQ(std::pair(second->chapter, second->levelInChapter), std::pair(7, 9));
    EXPECT_EQ(third->chapter, 1);
    EXPECT_EQ(fourth->chapter, 2);
}

TEST_F(WordBuildSource, ALevelThatCannotBeDealtGivesWayToAGeneratedOne) {
    useOwnFiles();
    // The category offers a single word and a level needs at least two, so generation must take
    // the rest from this list.
    writeFileAtomically(dataFolder() / "Lengths" / "3.txt", R"(["cat","dog","owl"])");
    writeFileAtomically(dataFolder() / "Categories" / "Pets.txt", R"({"3":["CAT"]})");
    writeFileAtomically(dataFolder() / "Levels" / "Chapter_1.txt",
                        R"({"levels":[{"n":1,"r":"BE","l":"1"},{"n":2,"r":"CAT|DOG","l":"3-0"}]})");
    for (int n : {1, 2, 150}) {
        // Levels 1 and 2 are in the file but unplayable, so they must come back empty. For 150,
        // which the file does not have, the first condition already settles the check.
        EXPECT_FALSE(n <= 2 && source().GetPredefinedLevel(n)) << n;
        const LevelData level = source().GetLevelDefinition(n);
        EXPECT_TRUE(level.IsPlayable()) << n << ": the draws end, and borrow from the length lists";
        // The replacement keeps the number that was asked for, so the player's progress is not
        // shifted.
        EXPECT_EQ(level.level, n);
    }
    EXPECT_TRUE(log.saw("cannot be dealt"));
}

TEST_F(WordBuildSource, AWordWithAnEnyeIsDealtAcceptedWithItsExtraWordsAndSavedInFull) {
    useOwnFiles();
    writeFileAtomically(dataFolder() / "Lengths" / "3.txt", R"(["año","uña","sol"])");
    writeFileAtomically(dataFolder() / "Lengths" / "4.txt", R"(["niño","niña","baño"])");
    writeFileAtomically(dataFolder() / "Categories" / "La familia.txt", R"({"3":["AÑO"],"4":["NIÑO"]})");
    writeFileAtomically(dataFolder() / "Levels" / "Chapter_1.txt",
                        R"({"levels":[{"n":1,"r":"YA|ES","l":"1-1"},{"n":3,"r":"AÑO|NIÑO","l":"1-1"}]})");
    // In UTF-8 the Ñ takes two bytes, but a tile holds one char. Packing turns it into a single
    // char, so NIÑO has four places, one for each tile.
    const std::string year = puzzles::packed("AÑO"), boy = puzzles::packed("NIÑO"), girl = puzzles::packed("NIÑA");
    // Level 3 is the second entry of its file, so levels are found by their number and not by
    // position.
    const auto level = source().GetPredefinedLevel(3);
    ASSERT_TRUE(level);
    EXPECT_EQ(level->words, (std::vector<std::string>{year, boy})) << "a tile a letter";
    EXPECT_TRUE(source().IsListedWord(girl)) << "the lists are read as the rows spell";
    EXPECT_EQ(source().GetWordsListFromCategory("La familia", 4), std::vector<std::string>{boy});

    // Dealt, its Ñ tiles are two of the board's letters, and a row that spells NIÑA is an extra word.
    const std::vector<WordRowData> rows = GameBoardCreator::Deal(level->words, level->givens, engine::random());
    std::string dealt;
    for (const WordRowData& row : rows)
        dealt += row.GetCurrentWord();
    // AÑO and NIÑO bring one each. Dealing may move tiles between the rows, so the count runs over
    // all rows joined.
    EXPECT_EQ(std::ranges::count(dealt, puzzles::kEnye), 2) << puzzles::shown(dealt);
    // Built by hand, since a random deal would hardly spell NIÑA. The row's target stays NIÑO,
    // which makes NIÑA an extra word and not the required one.
    WordRowData spelled(boy);
    for (int slot = 0; slot < 4; ++slot)
        spelled.AddLetterToPosition(girl[static_cast<std::size_t>(slot)], slot, false);
    BoardLogic board;
    std::vector<std::string> extras;
    board.isExtraWord = [](const std::string& word) { return source().IsListedWord(word); };
    board.onExtraWordFound = [&](const std::string& word) { extras.push_back(word); };
    board.Start(level->words, GameBoardState{level->words, {rows[0], spelled}});
    EXPECT_EQ(board.ProcessWordRow(1), BoardLogic::WordCheckResult::EXTRAWORD);
    EXPECT_EQ(extras, std::vector<std::string>{girl});

    // Saved as they show, and read back as play spells them.
    const std::string saved = engine::writeJson(toJson(*board.gameBoardState));
    // The saved text holds the real Ñ instead of the packed char, so it is valid UTF-8; reading
    // packs it again, as the comparisons below require.
    EXPECT_NE(saved.find(R"("desiredWord":"NIÑO")"), std::string::npos) << saved;
    EXPECT_NE(saved.find(R"("letter":"Ñ")"), std::string::npos) << saved;
    EXPECT_EQ(boardFromJson(*engine::parseJson(saved)), *board.gameBoardState);
    EXPECT_EQ(levelFromJson(*engine::parseJson(engine::writeJson(toJson(*level)))), *level);
}

TEST_F(WordBuildSource, ALengthListThatIsNotAListOfWordsIsLoggedAndLeftOut) {
    useOwnFiles();
    writeFileAtomically(dataFolder() / "Lengths" / "3.txt", R"(["cat", "dog"] )");
    // In order: an object, a number among the words, a comma after the array, a nested array and
    // an array left open. One bad entry drops the whole list, so "horse" is lost along with the 5.
    const std::pair<const char*, const char*> damaged[] = {
        {"4.txt", R"({"a":"bear"})"},  {"5.txt", R"(["horse",5])"}, {"6.txt", R"(["animal"],)"},
        {"7.txt", R"([["giraffe"]])"}, {"8.txt", R"(["elephant")"},
    };
    for (const auto& [file, text] : damaged)
        writeFileAtomically(dataFolder() / "Lengths" / file, text);
    // These two lookups also cause the reading: the first damage message is expected below before
    // the length it concerns is asked for.
    EXPECT_TRUE(source().IsListedWord("CAT"));
    EXPECT_TRUE(source().IsListedWord("DOG"));
    for (const auto& [file, text] : damaged) {
        EXPECT_TRUE(log.saw(std::string(file) + " is damaged")) << text;
        // The file name's first digit is the word length, so "4.txt" asks for length 4.
        EXPECT_TRUE(source().GetExtraWordsOfLength(file[0] - '0').empty()) << text;
    }
}

TEST_F(WordBuildSource, GeneratedLevelsFollowTheDifficultyAndAvoidRecentCategories) {
    // 180 levels in a row make fifteen full chapters of twelve, enough for the difficulty to
    // climb.
    for (int n = 121; n <= 300; ++n) {
        const LevelData level = source().GetDynamicallyGeneratedLevel(n);
        ASSERT_TRUE(level.IsPlayable()) << n;
        EXPECT_EQ(level.levelInChapter, generatedSlot(n));
        std::vector<int> lengths;
        for (const std::string& word : level.words)
            lengths.push_back(static_cast<int>(word.size()));
        // Difficulty and used categories are compared before LevelCompleted, which updates them
        // for the next level. The lengths must match a combination in order, not just as a set.
        const auto& choices = lengthCombinations(difficultyValue(source().LevelDifficulty(), level.levelInChapter));
        EXPECT_NE(std::ranges::find(choices, lengths), choices.end()) << n;
        const auto& used = source().Adaptive().usedCategories;
        EXPECT_EQ(std::ranges::find(used, level.category), used.end()) << level.category;
        // The leading 0 reports that no hints were used, which is what lets the difficulty rise.
        source().LevelCompleted(0, level.category, level.chapter, n);
    }
    EXPECT_GT(source().LevelDifficulty(), 15.0f) << "fifteen chapters without hints";
    EXPECT_FLOAT_EQ(securePrefs().getFloat(BKWDataParser::PP_LevelDifficulty), source().LevelDifficulty());
}

TEST_F(WordBuildSource, ABoardThatAlwaysSpellsAWordIsDealtTenTimesThenOnceWithoutGivens) {
    Node& holder = createNode("Dealer");
    // The routine needs a component to run on; the kind does not matter here.
    Component& owner = holder.add<HitArea>();
    std::optional<std::vector<WordRowData>> delivered;
    int deliveries = 0;
    // The check answers yes to everything, so each deal looks as if it already spelled a word and
    // is thrown away. The two givens per word then have to go, and the last deal is delivered
    // although the check would refuse it too.
    owner.start(GameBoardCreator::CreateData(
        {"CAT", "DOG"}, {2, 2}, [](const std::string&) { return true; },
        [&](std::vector<WordRowData> rows) {
            delivered = std::move(rows);
            ++deliveries;
        }));
    drive->frames(1);
    EXPECT_FALSE(delivered) << "a deal takes two frames at least";
    // Ten rebuilds and the final deal come to 22 frames at two frames each; the 41 frames run in
    // all leave room for that.
    drive->frames(40);
    ASSERT_TRUE(delivered);
    // Guards against the discarded deals being handed out as well, or the final one twice.
    EXPECT_EQ(deliveries, 1);
    EXPECT_EQ(GameBoardCreator::rebuildsSoFar, GameBoardCreator::MAX_REBUILDS);
    EXPECT_TRUE(GameBoardCreator::gaveUpGivens);
    ASSERT_EQ(delivered->size(), 2u);
    for (const WordRowData& row : *delivered) {
        EXPECT_TRUE(row.IsComplete());
        EXPECT_EQ(row.GetAmountOfGivenLetters(), 0);
    }
    EXPECT_TRUE(log.saw("has had to rebuild the level many times"));
}
