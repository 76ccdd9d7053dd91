/*
 * Checks the rules for numbering levels and chapters, reading chapter files, keeping a level in
 * progress, copying content and laying out the play area. The first tests call plain functions on
 * small tables of numbers. The later ones use an engine fixture with a data folder, preferences
 * and a log, and look at what is left there after a restart, a damaged save or a failed copy. The
 * play area test installs its own ads port and counts the calls of the layout callback.
 */
#include "core/ports/AdsPort.h"
#include "engine/storage/Files.h"
#include "engine/storage/Preferences.h"
#include "games/common/ChapteredLevels.h"
#include "games/common/ClearPanel.h"
#include "games/common/PlayArea.h"
#include "games/common/SavedLevel.h"
#include "games/common/UIScreenChooseLevel.h"
#include "support/EngineTest.h"
#include "ui/look/Look.h"

#include <nlohmann/json.hpp>

using namespace engine;
namespace fs = std::filesystem;

TEST(GeneratedChapterRule, FollowsTheLastPredefinedLevelWithChaptersOfAGivenSize) {
    struct Case {
        GeneratedChapterRule rule;
        int level, chapter, levelInChapter, first, last;
    };
    // The numbers are the last predefined level, the first generated chapter and the levels per
    // chapter. For level 1000 with twenties, 1000 - 121 = 879 holds 43 whole chapters and 19
    // levels, so it is chapter 11 + 43 = 54, place 20, and the chapter runs from 121 + 43 x 20 =
    // 981 to 1000.
    const GeneratedChapterRule twenties{120, 11, 20}, twelves{120, 21, 12};
    for (const Case& c : {Case{twenties, 121, 11, 1, 121, 140},
                          {twenties, 140, 11, 20, 121, 140},
                          {twenties, 141, 12, 1, 141, 160},
                          {twenties, 1000, 54, 20, 981, 1000},
                          {twelves, 121, 21, 1, 121, 132},
                          {twelves, 132, 21, 12, 121, 132},
                          {twelves, 133, 22, 1, 133, 144}}) {
        EXPECT_EQ(c.rule.chapterOf(c.level), c.chapter) << c.level;
        EXPECT_EQ(c.rule.levelInChapter(c.level), c.levelInChapter) << c.level;
        EXPECT_EQ(c.rule.firstLevel(c.chapter), c.first) << c.level;
        EXPECT_EQ(c.rule.lastLevel(c.chapter), c.last) << c.level;
    }
    EXPECT_FALSE(twenties.generated(120));
    EXPECT_TRUE(twenties.generated(121));
}

TEST(LevelList, TheLongListPopsInTheItemsAroundTheCurrentLevel) {
    // Items count from 0 and both ends are included, so a list of 120 ends at 119. In the middle
    // the window takes four items on each side: 60 gives 56 to 64.
    struct Case {
        int current, count, first, last;
    };
    // Near the start the window reaches further on; near the end its start moves back.
    for (const Case c : {Case{0, 120, 0, 8}, Case{5, 120, 1, 12}, Case{8, 120, 4, 12}, Case{60, 120, 56, 64},
                         Case{118, 120, 114, 119}, Case{119, 120, 110, 119}}) {
        const auto [first, last] = WordSearch::UIScreenChooseLevel::animatedItems(c.current, c.count);
        EXPECT_EQ(first, c.first) << c.current;
        EXPECT_EQ(last, c.last) << c.current;
    }
}

TEST(ChapterPercent, RoundsToAWholeNumberAndStopsAtAHundred) {
    struct Case {
        int level, levels;
        const char* text;
    };
    // Halves round up: 1 of 8 is 12.5 and reads 13, where rounding to even would give 12. A level
    // past the end stays at 100, and a chapter of no levels reads 100 instead of dividing by zero.
    for (const Case c : {Case{7, 8, "88"},
                         {1, 8, "13"},
                         {1, 3, "33"},
                         {2, 12, "17"},
                         {5, 12, "42"},
                         {2, 3, "67"},
                         {0, 5, "0"},
                         {5, 5, "100"},
                         {9, 8, "100"},
                         {3, 0, "100"}})
        EXPECT_EQ(chapterPercentText(c.level, c.levels), c.text) << c.level << " of " << c.levels;
}

TEST(ChapterAdaptation, AChapterOfFewHintsMakesTheNextHarderAndStartsTheCountAgain) {
    ChapterAdaptation chapter;
    countHints(chapter, 2);
    countHints(chapter, -5);
    EXPECT_EQ(chapter.hintsThisChapter, 2) << "a negative count adds nothing";
    EXPECT_FALSE(playedWithFewHints(chapter, 1));
    // closeChapter judges the count before it clears it: two hints exceed the limit of one. The
    // limit itself still counts as few, as the single hint below shows.
    EXPECT_FALSE(closeChapter(chapter, 1));
    EXPECT_EQ(chapter.hintsThisChapter, 0);
    countHints(chapter, 1);
    EXPECT_TRUE(closeChapter(chapter, 1));
}

class Frame : public EngineTest {
protected:
    static void writeChapter(const fs::path& file, const Json& levels) {
        writeFileAtomically(file, writeJson(Json{{"levels", levels}}));
    }
};

TEST_F(Frame, ChapterFilesAreReadInIndexOrderAndLookedUpByLevel) {
    const fs::path folder = data.path / "levels";
    writeChapter(folder / "Chapter_0.txt", Json::array());
    writeChapter(folder / "Chapter_1.txt", Json::array({Json{{"n", 1}}, Json{{"n", 2}}, Json{{"n", 3}}}));
    // Read as 2 and 10, not as text would sort them.
    writeChapter(folder / "Chapter_10.txt", Json::array({Json{{"n", 6}, {"c", 3}, {"i", 1}}}));
    writeChapter(folder / "Chapter_2.txt", Json::array({Json{{"n", 4}}, Json{{"n", 5}}}));
    writeFileAtomically(folder / "Chapter_x.txt", "{}");
    writeFileAtomically(folder / "notes.md", "not a level file");

    // The same three numbers as in GeneratedChapterRule: levels up to 6 come from files, and from
    // chapter 4 on each chapter has 10 levels. So chapter 4 covers 7 to 16 without a file.
    ChapteredLevels levels({6, 4, 10}, "TestSource");
    levels.load(folder);
    // Four files count: 0, 1, 2 and 10. Chapter_0 is empty and uses up no level number, so level 1
    // is still in chapter 1.
    ASSERT_EQ(levels.chapters().size(), 4u);
    EXPECT_TRUE(log.saw("[TestSource] Cannot order the level file Chapter_x.txt"));

    struct Case {
        int chapter, first, last, count;
    };
    for (const Case c : {Case{1, 1, 3, 3}, {2, 4, 5, 2}, {3, 6, 6, 1}, {4, 7, 16, 10}, {5, 17, 26, 10}}) {
        EXPECT_EQ(levels.firstLevelInChapter(c.chapter), c.first) << c.chapter;
        EXPECT_EQ(levels.lastLevelInChapter(c.chapter), c.last) << c.chapter;
        EXPECT_EQ(levels.levelsInChapter(c.chapter), c.count) << c.chapter;
    }
    EXPECT_EQ(levels.chapterOf(3), 1);
    EXPECT_EQ(levels.chapterOf(4), 2);
    EXPECT_EQ(levels.levelInChapter(5), 2);
    EXPECT_EQ(levels.chapterOf(6), 3) << "a level may name its chapter";
    EXPECT_EQ(levels.chapterOf(17), 5);
    EXPECT_EQ(levels.levelInChapter(17), 1);
    ASSERT_NE(levels.find(4), nullptr);
    EXPECT_EQ(*levels.find(4)->json, (Json{{"n", 4}}));
    EXPECT_EQ(levels.find(99), nullptr);

    // The text breaks off inside the array. A second load replaces what the first one read, so
    // level 4, found before, must now be gone.
    writeFileAtomically(folder / "Chapter_2.txt", "{\"levels\": [");
    levels.load(folder);
    EXPECT_TRUE(log.saw("[TestSource] The level file Chapter_2.txt is damaged."));
    EXPECT_EQ(levels.find(4), nullptr);
    EXPECT_EQ(levels.find(6)->chapter, 3) << "the other files still count";
}

namespace {

struct Progress {
    int level = 0;
    std::vector<int> moves;
};

// Turns Progress into text and back. needSaved refuses a field that is missing or of the wrong
// kind, and checkSaved a value that parses but makes no sense, such as level -1. A refused read
// makes load set the save aside.
SavedLevel<Progress>::Codec progressCodec() {
    return {.write =
                [](const Progress& progress) {
                    return writeJson(Json{{"level", progress.level}, {"moves", progress.moves}});
                },
            .read =
                [](const Json& json) {
                    Progress progress;
                    progress.level = needSaved(asInt(member(json, "level")), "level");
                    checkSaved(progress.level > 0, "its level is not a level");
                    progress.moves = needSaved(asInts(member(json, "moves")), "moves");
                    return progress;
                }};
}

} // namespace

TEST_F(Frame, ASavedLevelComesBackWholeAndADamagedOneIsSetAsideOnce) {
    // One place is a secure preference and the other a file, and both go through the same steps.
    const std::vector<savedlevel::Place> places{{.secureKey = "test_save"}, {.file = "saves/level.json"}};
    for (const savedlevel::Place& place : places) {
        SCOPED_TRACE(place.secureKey.empty() ? "a file" : "a preference");
        const SavedLevel<Progress> saved(place, "TestGame", "level", progressCodec());
        EXPECT_FALSE(saved.load()) << "nothing saved yet";
        saved.save({7, {1, 2, 3}});
        restart();
        const std::optional<Progress> back = saved.load();
        ASSERT_TRUE(back);
        EXPECT_EQ(back->level, 7);
        EXPECT_EQ(back->moves, (std::vector<int>{1, 2, 3}));

        for (const char* damaged :
             {R"({"level": 7, "moves": [1, "x"]})", R"({"level": -1, "moves": []})", "[1]", R"({"level": 7, "mo)"}) {
            SCOPED_TRACE(damaged);
            // Written past the codec, so the place holds exactly this text. The four rows are an
            // entry of the wrong type, a level that checkSaved refuses, an array where an object
            // belongs, and text cut short.
            savedlevel::write(place, damaged);
            // Clears the log so that the count below covers this one load.
            log.lines.clear();
            EXPECT_FALSE(saved.load());
            EXPECT_EQ(std::ranges::count_if(log.lines,
                                            [](const std::string& line) {
                                                return line.starts_with(
                                                    "[TestGame] The saved level is damaged and is set aside: ");
                                            }),
                      1);
            EXPECT_FALSE(saved.exists());
            EXPECT_FALSE(saved.load()) << "it is not read twice";
        }
        if (!place.file.empty()) {
            EXPECT_TRUE(fs::exists(dataFolder() / "saves/level.json.damaged")) << "a damaged file is kept aside";
        }

        saved.save({8, {}});
        saved.remove();
        EXPECT_FALSE(saved.exists()) << "a completed level leaves nothing";
    }
}

TEST_F(Frame, TheContentIsCopiedOnTheFirstRunAndAgainForANewStamp) {
    const ContentCopy copy{"game/Seekrush/", {{"Levels", ""}}, "test_copied_content"};
    EXPECT_TRUE(copyContentOnce(copy));
    EXPECT_TRUE(fs::exists(dataFolder() / "Chapter_1.txt"));
    // The missing file is the probe: a call that copied again would bring it back.
    fs::remove(dataFolder() / "Chapter_1.txt");
    EXPECT_FALSE(copyContentOnce(copy)) << "copied already";
    EXPECT_FALSE(fs::exists(dataFolder() / "Chapter_1.txt"));
    prefs().setString("test_copied_content", "an older build");
    EXPECT_TRUE(copyContentOnce(copy));
    EXPECT_TRUE(fs::exists(dataFolder() / "Chapter_1.txt"));

    // A copy that cannot be written whole is not marked as made, so the next start copies again.
    forgetContentCopy();
    const ContentCopy blocked{"game/Seekrush/", {{"Levels", "Blocked"}}, "test_blocked_content"};
    writeFileAtomically(dataFolder() / "Blocked", "a file where the folder should be");
    // True here means that a copy was due and tried, not that it succeeded; the preference tells
    // whether it counts as made.
    EXPECT_TRUE(copyContentOnce(blocked));
    EXPECT_FALSE(prefs().has(kContentCopiedKey));
}

namespace {

/// A banner of a height that the test sets.
class BannerAds : public AdsPort {
public:
    float height = 0;
    float bannerHeight() override { return height; }
};

class PlayAreaTest : public EngineTest {};

TEST_F(PlayAreaTest, FollowsTheBannerTheWindowAndTheContentAndReachesBesideTheStageWhenWide) {
    auto ads = std::make_unique<BannerAds>();
    // Taken before the move, since ads is empty afterwards. The port then owns the object, and the
    // test changes its height through this reference.
    BannerAds& banner = *ads;
    Port<AdsPort>::install(std::move(ads));
    Node& stage = look::stage(canvas(), "Screen_game");
    PlayArea& area = stage.add<PlayArea>();
    std::vector<Rect> laid;
    int content = 1;
    area.layout = [&laid](const Rect& room) { laid.push_back(room); };
    // A new value of this key is what asks for another layout when the room is the same; content
    // is captured by reference so that the test can change it later.
    area.contentKey = [&content] { return content; };
    drive->frames(2);
    ASSERT_EQ(laid.size(), 1u);
    EXPECT_NEAR(laid.back().height(), kCanvasHeight - look::kTopBarHeight - 2 * PlayArea::kMargin, 0.5f);
    EXPECT_NEAR(laid.back().width(), kCanvasWidth - 2 * PlayArea::kMargin, 0.5f);
    EXPECT_FALSE(area.wide());

    banner.height = 150;
    // The height is changed before the signal, so whoever answers it reads 150.
    Port<AdsPort>::get().onAdToggled.emit();
    drive->frames(2);
    ASSERT_EQ(laid.size(), 2u) << "the banner came";
    EXPECT_NEAR(laid.back().height(), laid.front().height() - 150, 0.5f);
    EXPECT_GT(stage.worldRect().min.y, canvas().worldRect().min.y) << "the area's foot stands on the banner";

    content = 2;
    drive->frames(2);
    EXPECT_EQ(laid.size(), 3u) << "the content changed";
    drive->frames(2);
    EXPECT_EQ(laid.size(), 3u) << "nothing changed";

    drive->resize({1600, 900});
    drive->frames(2);
    ASSERT_EQ(laid.size(), 4u) << "the window widened";
    EXPECT_TRUE(area.wide());
    // Wide means room for the stage's column twice over plus a gap. The layout callback still
    // receives the single column; the wider room is read from wideArea.
    EXPECT_GE(area.wideArea().width(), 2 * area.area().width() + PlayArea::kColumnGap);
    EXPECT_NEAR(area.wideArea().height(), area.area().height(), 0.5f);
    EXPECT_NEAR(laid.back().width(), kCanvasWidth - 2 * PlayArea::kMargin, 0.5f) << "the stage's own column";
}

} // namespace
