/*
 * Tests the level source against the files shipped with the build and their copies in the data
 * folder. The tests write an outdated or damaged copy, ask for level 1 and expect both a correct
 * level and a copy equal to the shipped file again. State lives in three places, the data folder,
 * the preferences and the single source instance, so the order of writing, restarting and reading
 * matters.
 */
#include "engine/storage/Files.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Resources.h"
#include "engine/values/Text.h"
#include "games/wordsearch/levels/SKRDataParser.h"
#include "support/EngineTest.h"

using namespace engine;

class LevelSource : public EngineTest {
protected:
    // Fetches the instance anew at each call, so no test holds a reference across restart().
    static SKRDataParser& source() { return *SKRDataParser::Instance(); }
};

TEST_F(LevelSource, ChaptersFollowTheShippedFilesAndThenRunInTwenties) {
    struct Case {
        int chapter, first, last;
    };
    // Shipped chapters differ in length, with five levels in the first and seven in the second.
    // From chapter 11 on they are computed, twenty levels each, and must join the files without a
    // gap: 120 ends chapter 10 and 121 begins chapter 11.
    for (const Case c : {Case{1, 1, 5}, {2, 6, 12}, {4, 21, 30}, {10, 101, 120}, {11, 121, 140}, {12, 141, 160}}) {
        EXPECT_EQ(source().GetFirstLevelInChapter(c.chapter), c.first) << c.chapter;
        EXPECT_EQ(source().GetLastLevelInChapter(c.chapter), c.last) << c.chapter;
    }
    EXPECT_EQ(source().GetChapterForPlayerLevel(5), 1);
    EXPECT_EQ(source().GetChapterForPlayerLevel(6), 2);
    EXPECT_EQ(source().GetChapterForPlayerLevel(150), 12);

    // Chapter 2 ends at level 12, so 13 is the first level of chapter 3.
    const DynamicSKRLevel level = source().GetLevelDefinition(13);
    EXPECT_EQ(level.Chapter, 3);
    EXPECT_EQ(level.LevelInChapter, 1);
    EXPECT_FALSE(level.RequiredWords.empty());
    for (const std::string& word : level.RequiredWords)
        EXPECT_LE(engine::length(word), level.GridSize);
}

TEST_F(LevelSource, AnOldCopyOfTheLevelsIsReplacedAndTheLevelKeepsItsCategory) {
    const std::string shipped = *resources::text("game/Seekrush/Levels/Chapter_1");
    // The text to replace must match the shipped entry character for character, or the file
    // written here would equal the shipped one and the last check would prove nothing.
    writeFileAtomically(dataFolder() / "Levels" / "Chapter_1.txt",
                        replaceAll(shipped, R"({"n":1,"l":"Farm Animals","r":3,"g":5,"e":0})",
                                   R"({"n":1,"l":"Farm Animals","r":3,"g":5,"e":"old"})"));
    // A copy of this build's content, made by an older client.
    prefs().setInt(SKRDataParser::PP_Saved, 10);
    // The content stamp matches this build, so the stamp gives no cause to copy again; the old
    // number in PP_Saved has to be enough.
    prefs().setString(SKRDataParser::PP_CopiedContent, resources::text("contentStamp").value_or(""));
    const DynamicSKRLevel level = source().GetLevelDefinition(1);
    EXPECT_EQ(level.Category, "Farm Animals");
    EXPECT_EQ(level.RequiredWords.size(), 3u);
    // The right level alone wouldn't show that a reload took place, so the log is checked as well.
    EXPECT_TRUE(log.saw("Reloading Data"));
    EXPECT_EQ(*readFile(dataFolder() / "Levels" / "Chapter_1.txt"), shipped) << "the copy is made anew";
}

TEST_F(LevelSource, ADamagedCopyOfALevelOrCategoryFileIsCopiedAgainFromTheBuild) {
    struct Case {
        const char* copy;
        const char* resource;
        std::string content;
    };
    const std::string chapter = *resources::text("game/Seekrush/Levels/Chapter_1");
    // The three copies fail at different depths: the first is cut off after 40 characters and
    // doesn't parse, the second parses but names an unknown category, and the third is valid JSON
    // of the wrong kind, a bare number.
    for (const Case& c : {Case{"Levels/Chapter_1.txt", "game/Seekrush/Levels/Chapter_1", chapter.substr(0, 40)},
                          // Valid JSON, but level 1's category is no longer among them.
                          Case{"Levels/Chapter_1.txt", "game/Seekrush/Levels/Chapter_1",
                               replaceAll(chapter, "Farm Animals", "Farm Animalz")},
                          Case{"Categories/Farm Animals.txt", "game/Seekrush/Categories/Farm Animals", "17"}}) {
        SCOPED_TRACE(c.content.substr(0, 60));
        restart();
        // The call is made for its effect: the source starts up on the fresh folder before one of
        // its files is overwritten. The restart after the write then makes a new start meet the
        // damage, instead of an instance that has already read the good file.
        source();
        writeFileAtomically(dataFolder() / c.copy, c.content);
        restart();
        const DynamicSKRLevel level = source().GetLevelDefinition(1);
        EXPECT_EQ(level.Category, "Farm Animals");
        EXPECT_EQ(level.RequiredWords.size(), 3u);
        EXPECT_EQ(readFile(dataFolder() / c.copy), resources::text(c.resource)) << "the copy is made anew";
    }
}
