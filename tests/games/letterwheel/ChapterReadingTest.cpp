// Before the first frame only the chapter that holds the player's level is read; the others follow on a worker. A
// damaged file on the way must cost neither the player's level nor more than its one line in the log.

#include "core/app/App.h"
#include "core/player/Player.h"
#include "engine/storage/Files.h"
#include "games/letterwheel/levels/QRDataParser.h"
#include "support/PlayTest.h"

#include <fstream>

namespace {

namespace fs = std::filesystem;

class ChapterReading : public PlayTest {
protected:
    // Fetched anew at each call, so that no reference is kept across a relaunch.
    static QRDataParser& source() { return *QRDataParser::Instance(); }

    // Counts over the whole log, so a caller takes the count before and after a launch and
    // compares.
    std::size_t linesSettingAside(const std::string& file) const {
        return std::ranges::count_if(log.lines, [&](const std::string& line) {
            return line.find(file) != line.npos && line.find("set aside") != line.npos;
        });
    }
};

TEST_F(ChapterReading, APlayerFarInStartsOnTheSameLevelWhenTheirChapterIsDamaged) {
    constexpr int kLevel = 500;
    launch("Quillrush");
    App::Player()->setLevel(kLevel);
    // The level must be saved before the relaunch, which starts from the stored state.
    App::Player()->SaveState();
    relaunch();
    // Kept as copies, since they are compared with the source after later launches.
    const LevelDefinition expected = source().CurrentLevel();
    const std::string word = source().GetGameLevelForPlayerLevel().word;
    ASSERT_GT(expected.Chapter, 0);
    ASSERT_EQ(source().chapters().at(expected.Chapter).levels.at(expected.ChapterLevel).number, kLevel);

    const std::string name = "Chapter_" + std::to_string(expected.Chapter) + ".txt";
    const fs::path file = data.path / "en" / name;
    const std::string text = engine::readFile(file).value();
    // Each damage is made from the same healthy text and fails differently. The first breaks off
    // inside a level. The second puts eight more tiles in front of the first level's own but stays
    // valid JSON. The third only adds 2 MiB of spaces, so nothing but its size can refuse it.
    const struct {
        const char* what;
        std::string content;
    } damages[] = {
        {"not JSON",
         "{\"index\":" + std::to_string(expected.Chapter) + ",\"levels\":[{\"n\":" + std::to_string(kLevel)},
        {"a level beyond the wheel", std::string(text).replace(text.find("\"l\":\"") + 5, 0, "Q|Q|Q|Q|Q|Q|Q|Q|")},
        {"beyond any chapter's size", text + std::string(2 << 20, ' ')},
    };
    for (const auto& damage : damages) {
        SCOPED_TRACE(damage.what);
        // The game is closed before the file is overwritten, so the running one has no part in the
        // change.
        close();
        ASSERT_TRUE(engine::writeFileAtomically(file, damage.content));
        const std::size_t before = linesSettingAside(name);
        relaunch();
        const LevelDefinition now = source().CurrentLevel();
        EXPECT_EQ(now.Chapter, expected.Chapter);
        EXPECT_EQ(now.ChapterLevel, expected.ChapterLevel);
        EXPECT_EQ(now.Level, kLevel);
        EXPECT_EQ(source().GetGameLevelForPlayerLevel().word, word);
        EXPECT_EQ(source().GetNumLevelsInChapter(expected.Chapter),
                  static_cast<int>(source().chapters().at(expected.Chapter).levels.size()));
        // One line per launch, even though the chapter is wanted early and the worker reads the
        // others later.
        EXPECT_EQ(linesSettingAside(name) - before, 1u);
        // A missing file passes as well, because an empty optional never equals a string.
        EXPECT_NE(engine::readFile(file), damage.content) << "the damaged file is still in the way";
    }
}

} // namespace
