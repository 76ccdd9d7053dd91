/*
 * Runs the level source on chapter files placed in the data folder and checks its getters, the
 * files it writes, the preferences and the log. Two tests begin with copiedAlready, which marks
 * the first copy as done and empties the Levels folder; the third removes that mark to make the
 * source copy again. Preferences and files are set up before a test first calls source(), so that
 * whatever the source reads on being reached is already in place.
 */
#include "engine/storage/Files.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Resources.h"
#include "games/hiddenword/levels/BWDataParser.h"
#include "support/EngineTest.h"

#include <nlohmann/json.hpp>

using namespace Burrowly;

namespace {

class DataSource : public EngineTest {
protected:
    /// As after the first run's copy, so that only the files written here are read.
    void copiedAlready() {
        engine::prefs().setInt(BWDataParser::PP_Saved, 10);
        // The stamp is taken from the resource itself, so it matches whatever content is shipped.
        engine::prefs().setString(BWDataParser::PP_CopiedContent, engine::resources::text("contentStamp").value_or(""));
        for (const auto& file : engine::listFiles(engine::dataFolder() / "Levels"))
            if (file.extension() == ".txt")
                engine::removeFile(file);
    }

    // Takes bare records separated by commas, without brackets; an empty string gives a valid file
    // with no levels.
    static void chapterFile(const std::string& name, const std::string& levels) {
        engine::writeFileAtomically(engine::dataFolder() / "Levels" / name, R"({"levels":[)" + levels + "]}");
    }

    BWDataParser& source() { return *BWDataParser::Instance(); }
};

TEST_F(DataSource, OrdersChaptersByTheirFileNumberAndLeavesAMissingOneEmpty) {
    copiedAlready();
    chapterFile("Chapter_1.txt", R"({"n":1,"r":"CAT","e":"","l":4,"o":0})");
    // Number and button count are text here but plain numbers in Chapter_1; both forms are read.
    chapterFile("Chapter_10.txt", R"({"n":"3","r":"BADGER","e":"G","l":"9","o":0})");
    // Of these four records only levels 2 and 4 stay: OTTERLIKE has nine letters, and OWL is given
    // a Z it does not contain.
    chapterFile("Chapter_9.txt", R"({"n":2,"r":"DOG","e":"","l":4,"o":0},{"n":4,"r":"dog","l":4},)"
                                 R"({"n":5,"r":"OTTERLIKE","l":12},{"n":6,"r":"OWL","e":"Z","l":4})");
    // The content is valid, so it is the name without a number that keeps this file out.
    chapterFile("Notes.txt", "");
    EXPECT_EQ(source().GetLevelsForChapter(9).size(), 2u) << "unplayable records are left out";
    EXPECT_EQ(source().GetLevelWord(4), "DOG") << "the file's words are read as the game spells words";
    // Chapter 5 falls in the gap between the files, and 42 lies past the last one.
    EXPECT_TRUE(source().GetLevelsForChapter(5).empty());
    EXPECT_TRUE(source().GetLevelsForChapter(42).empty());
    EXPECT_EQ(source().GetLevelChapter(3), 10);
    EXPECT_EQ(source().GetLevelWord(3), "BADGER");
    EXPECT_EQ(source().GetLevelLetterButtons(3), 9);
    EXPECT_EQ(source().GetLastLevelInChapter(9), 4);
    EXPECT_EQ(source().GetFirstLevelInChapter(4), 0);
    EXPECT_TRUE(log.saw("Cannot order the level file Notes.txt"));
}

TEST_F(DataSource, StoresTheServersChaptersWithoutTheLevelsThatCannotBePlayed) {
    copiedAlready();
    const engine::Json worlds = engine::parseJson(R"([
        {"c": [{"n": "Meadow", "l": [{"n": 1, "r": "FOX", "e": "", "l": 5, "o": 0}, {"n": 2, "r": "", "l": 3}]},
               {"n": "Brook", "l": "not a list"}]},
        {"nothing": true},
        {"c": [{"n": "Later", "l": []}]}])")
                                    .value();
    // Files are numbered from 0 in the order the chapters are met: Meadow goes to Chapter_0, Brook
    // to Chapter_1.
    source().SaveWorldData(worlds);
    const auto first =
        engine::parseJson(engine::readFile(engine::dataFolder() / "Levels" / "Chapter_0.txt").value_or(""));
    ASSERT_TRUE(first);
    EXPECT_EQ((*first)["name"], "Meadow");
    EXPECT_EQ((*first)["index"], "0");
    // Level 2 has an empty word and is dropped.
    EXPECT_EQ((*first)["levels"].size(), 1u);
    const auto second =
        engine::parseJson(engine::readFile(engine::dataFolder() / "Levels" / "Chapter_1.txt").value_or(""));
    ASSERT_TRUE(second);
    // A level list of the wrong type still gives a chapter file, with no levels in it.
    EXPECT_TRUE((*second)["levels"].empty());
    EXPECT_EQ((*first)["levels"][0]["r"], "FOX") << "a world without chapters ends the storing";
}

TEST_F(DataSource, ACopyThatFailsIsTriedAgainAtTheNextStart) {
    engine::prefs().remove(BWDataParser::PP_Saved);
    // A folder where the first chapter file should go makes its copy fail.
    std::filesystem::create_directories(engine::dataFolder() / "Levels" / "Chapter_1.txt");
    // Levels can be read even though the copy failed; the mark stays unset, which is what makes
    // the next start try again.
    EXPECT_GT(source().GetNumLevels(0, 2), 0);
    EXPECT_FALSE(engine::prefs().has(BWDataParser::PP_Saved));
    EXPECT_TRUE(log.saw("Could not copy the levels"));
}

} // namespace
