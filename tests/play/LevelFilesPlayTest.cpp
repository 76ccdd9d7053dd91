#include "engine/storage/Files.h"
#include "engine/storage/Resources.h"
#include "engine/values/Json.h"
#include "support/PlayTest.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

namespace {

/// The games whose level files an older version kept in the data folder's root, beside the log.
class LevelFilesPlay : public testing::TestWithParam<const char*>, public GameRun {};

TEST_P(LevelFilesPlay, LevelFilesLiveInAFolderOfTheirOwnAndOldOnesMoveThereOnce) {
    const std::string game = GetParam();
    // As an older version left the folder: a level file and the log in its root.
    open();
    const std::string shipped = "game/" + game + "/Levels/Chapter_1";
    const auto chapter = engine::resources::text(shipped);
    ASSERT_TRUE(chapter) << shipped;
    ASSERT_TRUE(engine::writeFileAtomically(data.path / "Chapter_1.txt", *chapter));
    ASSERT_TRUE(engine::writeFileAtomically(data.path / "log.txt", "info: an older start\n"));
    options.game = game;
    launch();
    EXPECT_THAT(log.errors, testing::Not(testing::Contains(testing::HasSubstr("Cannot order the level file"))));
    EXPECT_FALSE(std::filesystem::exists(data.path / "Chapter_1.txt")) << "moved";
    // The word server may have sent the same levels again since, written as it writes them.
    const auto levelsOf = [](const std::optional<std::string>& text) -> engine::Json {
        return engine::member(engine::parseJson(text.value_or("")).value_or(engine::Json()), "levels");
    };
    EXPECT_EQ(levelsOf(engine::readFile(data.path / "Levels" / "Chapter_1.txt")), levelsOf(chapter));
    EXPECT_TRUE(std::filesystem::exists(data.path / "log.txt")) << "the log stays where it is";

    // Later starts read only the folder, whatever else the root holds.
    ASSERT_TRUE(engine::writeFileAtomically(data.path / "Notes_2.txt", "not a level file"));
    relaunch();
    EXPECT_THAT(log.errors, testing::IsEmpty());
    EXPECT_TRUE(std::filesystem::exists(data.path / "Notes_2.txt"));
    EXPECT_FALSE(std::filesystem::exists(data.path / "Levels" / "Notes_2.txt"));
}

INSTANTIATE_TEST_SUITE_P(Games, LevelFilesPlay, testing::Values("Seekrush", "Burrowly", "Brickwise"));

} // namespace
