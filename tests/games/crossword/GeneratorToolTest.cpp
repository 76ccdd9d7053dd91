/*
 * Checks the crossword generator tool, first through its text helpers and then on screen with taps
 * and typing. The play test starts without the tool, relaunches as a test device, and goes from a
 * typed word list through generated results to a playable board. The player's saved progress is
 * read before the tool opens and compared at the end, because the tool must not touch it.
 */
#include "engine/storage/Preferences.h"
#include "games/crossword/board/Grid.h"
#include "games/crossword/tools/GeneratorDisplay.h"
#include "support/PlayTest.h"

using CrosswordCreator::CrosswordDisplay;
using CrosswordCreator::CrosswordGeneratorDisplay;
using Words = std::vector<std::string>;

namespace {

TEST(GeneratorTool, ReadsATypedWordListWhateverItsSeparators) {
    // Empty text gives no list at all, while text made only of separators gives an empty list.
    // Blanks are dropped even inside a word, so ` do g ` becomes `dog`.
    const std::pair<const char*, std::optional<Words>> cases[] = {
        {"cat,\"dog\",,\ntree", Words{"cat", "dog", "tree"}},
        {"  Cat , do g ,\r\n", Words{"Cat", "dog"}},
        {",,\"\" ,\n", Words{}},
        {"", std::nullopt},
        {"single", Words{"single"}},
    };
    for (const auto& [text, words] : cases)
        EXPECT_EQ(CrosswordGeneratorDisplay::ReadWords(text), words) << text;

    // The share is shown with at most one decimal, and a trailing zero is left out: 0.4567 gives
    // 45.7, and 0.45 gives 45.
    EXPECT_EQ(CrosswordDisplay::EmptyShareText(0.4567f), "45.7% empty");
    EXPECT_EQ(CrosswordDisplay::EmptyShareText(0.45f), "45% empty");
    EXPECT_EQ(CrosswordDisplay::EmptyShareText(0.0f), "0% empty");
    EXPECT_EQ(CrosswordDisplay::DroppedWordsText({}), "no dropped words");
    EXPECT_EQ(CrosswordDisplay::DroppedWordsText({"OX", "YAK"}), "dropped words: OX YAK");
}

class GeneratorToolPlay : public PlayTest {
protected:
    GeneratorToolPlay() { options.game = "Chainlet"; }
};

TEST_F(GeneratorToolPlay, ATesterReachesItByPointerAndPlaysWhatItMakes) {
    launch();
    EXPECT_FALSE(find("GeneratorToolButton")) << "a player's device has no generator tool";

    // The option takes effect at the next start, hence the relaunch.
    options.testDevice = true;
    relaunch();
    const std::string progress = engine::securePrefs().getString(Chainlet::Grid::pref_prog_key);
    tap("GeneratorToolButton");
    ASSERT_TRUE(drive->waitUntil([&] { return sees("Crossword generator"); })) << describe();
    tap("WordList");
    drive->type("cat, \"dog\",,\ntree, act");
    EXPECT_TRUE(sees("[\"cat\", \"dog\", \"tree\", \"act\"]")) << describe();
    tap("Generate");
    tap("Generate");
    drive->frames(3);
    EXPECT_TRUE(sees("% empty")) << describe();
    tap("Clear");
    drive->frames(3);
    EXPECT_FALSE(sees("% empty")) << "clearing removes every result";
    // Clearing removes the results from the screen, yet the last crossword can still be made into
    // a game.
    tap("Make game");
    drive->frames(10);
    const auto squares = std::ranges::count_if(see(), [](const Item& item) {
        return item.path.find("/ToolBoard/") != std::string::npos && item.path.find("/Cell_") != std::string::npos;
    });
    EXPECT_GE(squares, 4) << "the last result becomes a board\n" << describe();
    const auto tiles = std::ranges::count_if(see(), [](const Item& item) {
        return item.path.find("/ToolBoard/Bank/") != std::string::npos &&
               item.path.find("/Answer_") != std::string::npos;
    });
    EXPECT_GE(tiles, 6) << "the made board's bank shows its words as tiles\n" << describe();
    EXPECT_EQ(engine::securePrefs().getString(Chainlet::Grid::pref_prog_key), progress)
        << "the player's own level is left alone";
    tap("CloseTool");
    drive->frames(10);
    EXPECT_FALSE(sees("Crossword generator"));
}

} // namespace
