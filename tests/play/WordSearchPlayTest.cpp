/*
 * Plays the word search end to end with taps, drags and keys, and checks levels, coins, the saved
 * board and the error log. The fixture joins the play-test harness with a bot that reads the board
 * from the screen, and the bot's board steps run through the fixture's helpers. A test sets its
 * options before launch(), since the launched game starts from them. To begin at a later level, a
 * test sets the player's level, saves the state and relaunches before it goes on to the board.
 * Helpers that solve a board also wait, so the checks after them see a settled game.
 */
#include "checks/Rounds.h"
#include "core/app/App.h"
#include "core/economy/GameEcon.h"
#include "core/player/Player.h"
#include "engine/base/Random.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Resources.h"
#include "games/wordsearch/WordSearchBot.h"
#include "games/wordsearch/play/WordSearchController.h"
#include "support/PlayTest.h"
#include "support/WideLayout.h"
#include "ui/coins/Counters.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

using namespace engine;

namespace {

/// Plays the word search through the pointer alone, with the game's own bot: it reads the letters and the word list
/// from the screen; for a hidden word it knows what a player knows, the words of the category that the screen names.
class WordSearchPlay : public PlayTest {
protected:
    using Grid = WordSearchBot::Grid;

    WordSearchPlay() { options.game = "Seekrush"; }

    static int level() { return App::Player()->level(); }
    static Decimal coins() { return App::Player()->credits(); }

    std::vector<Item> itemsUnder(std::string_view part) const { return bot.itemsUnder(part); }
    Grid grid() const { return bot.grid(); }
    std::vector<std::string> listed() const { return bot.listed(); }
    bool findWord(std::set<std::string>& found) { return bot.findWord(found); }

    /// Runs until a board takes drags: its letters are up, and no popup covers them.
    void reachBoard() {
        try {
            // The bot reports a board it can't reach by throwing; the logged errors are added to
            // its message so the failed test shows what the game itself complained about.
            bot.reachBoard();
        } catch (const std::runtime_error& error) {
            throw std::runtime_error(error.what() + join(log.errors, "\n"));
        }
    }

    /// Finds every word of a board that lies behind the player's level.
    void solveReplayedLevel() {
        std::set<std::string> found;
        // A replayed level doesn't raise the player's level, so the end is known by findWord()
        // returning false. The cap of 40 stops the loop should the bot keep reporting finds.
        for (int guard = 0; guard < 40 && findWord(found); ++guard) {
        }
        drive->wait(3);
    }

    /// Finds every word of the board, and waits for the next one.
    void solveLevel() {
        // The level is read before playing because success is judged by its rise by exactly one,
        // not by the bot returning. ASSERT_EQ leaves this helper alone on failure: the calling
        // test runs on unless it wraps the call in ASSERT_NO_FATAL_FAILURE.
        const int startLevel = level();
        try {
            bot.solveLevel();
        } catch (const std::runtime_error&) {
            // Said below, with the words on the list.
        }
        ASSERT_EQ(level(), startLevel + 1) << "words " << testing::PrintToString(listed()) << "\n" << describe();
        reachBoard();
    }

    // The bot gets a callable instead of a reference, so drive is looked up when the bot needs it
    // and not while the fixture is being built.
    WordSearchBot bot{[this]() -> engine::Driver& { return *drive; }};
};

} // namespace

TEST_F(WordSearchPlay, PlaysFromTheFirstLevelIntoGeneratedChapters) {
    launch();
    reachBoard();
    EXPECT_EQ(level(), 1);

    const Grid first = grid();
    ASSERT_FALSE(first.empty());
    std::set<std::string> found;
    // One found word puts the board in progress before the restart, so the letters compared below
    // must come back from storage and not from a newly made board.
    ASSERT_TRUE(findWord(found));
    relaunch();
    reachBoard();
    EXPECT_EQ(grid().size(), first.size());
    for (std::size_t r = 0; r < first.size(); ++r)
        for (std::size_t c = 0; c < first[r].size(); ++c)
            EXPECT_EQ(grid()[r][c].letter, first[r][c].letter) << "the restarted board is the same";
    solveLevel();

    // Read after level 1 is finished, so whatever that level paid is already in the base and the
    // two hints are the sole change: first minus one cost, then minus two.
    const Decimal beforeHint = coins();
    tap("HintButton");
    drive->wait(1);
    EXPECT_EQ(coins(), beforeHint - GameEcon::HintCost());
    drive->key("Space");
    drive->wait(1);
    EXPECT_EQ(coins(), beforeHint - GameEcon::HintCost() - GameEcon::HintCost()) << "Space buys a hint too";
    solveLevel();
    EXPECT_EQ(level(), 3);

    solveLevel();
    solveLevel();
    // Four boards are solved by now, so the player is on level 5. Solving it must pay exactly 25
    // and lead to level 6.
    const Decimal beforeChapterEnd = coins();
    solveLevel();
    EXPECT_EQ(level(), 6);
    EXPECT_EQ(coins(), beforeChapterEnd + Decimal(25)) << "the first chapter ends with level 5";
    solveLevel();

    // Jumps from level 7 to 119. The level has to be saved before relaunch(), as the restarted
    // game goes by the stored state.
    App::Player()->setLevel(119);
    App::Player()->SaveState();
    relaunch();
    reachBoard();
    bool sawHiddenWord = false;
    while (level() < 143) {
        // The list is read before solving, because solveLevel() ends on the next board. The loop
        // plays levels 119 to 142, and one underscore in any of their lists is enough.
        sawHiddenWord =
            sawHiddenWord || std::ranges::any_of(listed(), [](const std::string& word) { return contains(word, "_"); });
        solveLevel();
    }
    EXPECT_TRUE(sawHiddenWord) << "generated chapters hide words";

    tap("Pause");
    drive->wait(1);
    tap("Home");
    drive->wait(1);
    tap("levels");
    // Level 140 lies behind the player's 143, so solveReplayedLevel() is used: solveLevel() would
    // demand a rise to 144.
    tap("140");
    reachBoard();
    EXPECT_TRUE(sees("Level 140")) << describe();
    solveReplayedLevel();
    EXPECT_EQ(level(), 143) << "a level played again moves the player on";
    std::vector<std::string> errors = log.errors;
    // This checkout has no server to talk to.
    std::erase_if(errors, [](const std::string& line) { return contains(line, "WebException"); });
    EXPECT_THAT(errors, testing::IsEmpty());
}

TEST_F(WordSearchPlay, EscapeOnTheBoardPausesAndEscapeAgainPlaysOn) {
    launch();
    reachBoard();
    drive->key("Escape");
    drive->wait(1);
    ASSERT_TRUE(showing("WGSettingsPopup")) << describe();
    drive->key("Escape");
    drive->wait(1);
    EXPECT_FALSE(showing("WGSettingsPopup")) << describe();
    EXPECT_FALSE(itemsUnder("/grid_container/").empty());
}

TEST_F(WordSearchPlay, ARestartListsTheBoardsWordsInTheOrderThePlayerSaw) {
    launch();
    App::Player()->setLevel(5);
    App::Player()->SaveState();
    relaunch();
    reachBoard();
    // A word is found first so that the list compared across the restart belongs to a board in
    // progress.
    std::set<std::string> found;
    ASSERT_TRUE(findWord(found));
    drive->wait(1);
    const std::vector<std::string> seen = listed();
    // With fewer than two words any order would match, so the comparison below needs a longer list
    // to mean something. Comparing the vectors checks the order as well as the words.
    ASSERT_GT(seen.size(), 2u);
    relaunch();
    reachBoard();
    EXPECT_EQ(listed(), seen);
}

TEST_F(WordSearchPlay, AWideWindowSetsTheGridBesideItsListAndHintAndATallOneStacksThemAgain) {
    options.size = Vec2(1600, 900);
    houseAds = true;
    launch();
    App::Player()->setLevel(30);
    App::Player()->SaveState();
    relaunch();
    reachBoard();
    expectBesideWhenWideAndStackedWhenTall(*this, "/grid_container/", {"Screen_game/SideBar/", "Screen_game/Hint/"});
}

TEST_F(WordSearchPlay, ThePlayScreensCounterShowsTheChaptersReward) {
    launch();
    App::Player()->setLevel(5);
    App::Player()->SaveState();
    relaunch();
    reachBoard();
    const Decimal before = coins();
    solveLevel();
    // Gives the counter time to reach the new sum before its label is read.
    drive->wait(3);
    ASSERT_EQ(coins(), before + Decimal(25));
    std::vector<std::string> shown;
    for (const Item& item : see())
        if (item.path.ends_with("CoinCounter/Label") && item.reachable)
            shown.push_back(item.text);
    // ElementsAre with one value also demands that exactly one reachable counter is on the screen,
    // so a second one or a stale sum fails.
    EXPECT_THAT(shown, testing::ElementsAre(formatCoins(coins()))) << describe();
}

TEST_F(WordSearchPlay, TheLevelListStartsTheLevelThatIsTapped) {
    launch();
    App::Player()->setLevel(27);
    App::Player()->SaveState();
    relaunch();
    tap("levels");
    drive->wait(1);
    EXPECT_TRUE(sees("CHAPTER 4")) << describe();
    tap("23");
    reachBoard();
    const auto* controller = WordSearch::WordSearchController::Instance();
    EXPECT_EQ(controller->ActiveLevel->levelIndex, 23);
    EXPECT_TRUE(sees("Level 23"));
    // Finishing a level again leaves the player on their own, with no second chapter reward.
    const Decimal before = coins();
    solveReplayedLevel();
    EXPECT_EQ(level(), 27);
    EXPECT_EQ(coins(), before);
}

TEST_F(WordSearchPlay, TheBotFinishesALevelLeftInPlayFromTheListAndThenThePlayersOwn) {
    launch();
    App::Player()->setLevel(8);
    App::Player()->SaveState();
    relaunch();
    tap("levels");
    drive->wait(1);
    tap("1");
    reachBoard();
    std::set<std::string> found;
    ASSERT_TRUE(findWord(found));
    // Started again, the main screen's button goes on with the board of level 1, which raises no level.
    relaunch();
    reachBoard();
    ASSERT_EQ(WordSearch::WordSearchController::Instance()->ActiveLevel->levelIndex, 1);
    // The board in play is level 1 while the player is on 8. The bot has to finish that board and
    // then level 8 for the expected rise to 9.
    solveLevel();
    EXPECT_EQ(level(), 9);
}

namespace {

// Looks the instance up at each call, so a test that relaunches doesn't keep a reference from
// before the restart.
WordSearch::WordSearchController& controller() {
    return *WordSearch::WordSearchController::Instance();
}

} // namespace

TEST_F(WordSearchPlay, RunningOutOfTimeOnAChapterEndPaysNothingAndPlaysTheLevelAgain) {
    launch();
    App::Player()->setLevel(5);
    App::Player()->SaveState();
    relaunch();
    // The mode is chosen after the restart and before the board is reached, so that the board
    // starts in it; the assertion below confirms that it is timed.
    controller().SetSelectedMode(2);
    reachBoard();
    ASSERT_TRUE(controller().IsTimedMode());
    const Decimal before = coins();
    // No word is found here, so the level can end by the clock alone. Solving level 5 would have
    // paid 25 and led to 6; the checks below expect neither.
    ASSERT_TRUE(drive->waitUntil([&] { return sees("TIMES UP!"); }, 100)) << describe();
    tap("Continue");
    reachBoard();
    EXPECT_EQ(level(), 5);
    EXPECT_EQ(coins(), before);
    EXPECT_EQ(controller().ActiveLevel->levelIndex, 5);
}

TEST_F(WordSearchPlay, ABoardThatCannotBeMadeCanBeTriedAgain) {
    launch();
    // With A as the one filler letter and AA as a filtered word, any two filler cells side by side
    // spell a forbidden word, so making the board fails and Retry appears.
    controller().randomCharacters = "A";
    controller().filterWords = {"AA"};
    tap("Play");
    ASSERT_TRUE(drive->waitUntil([&] { return find("Retry").has_value(); }, 10)) << describe();
    // Lifting the filter is enough for Retry to succeed; the filler letters are left as set above.
    controller().filterWords.clear();
    tap("Retry");
    reachBoard();
    solveLevel();
}

TEST_F(WordSearchPlay, OnlyTheLastLevelAskedForReachesTheBoard) {
    launch();
    reachBoard();
    // The second call follows without a wait, so level 3 may still be in the making when level 4
    // is asked for. The wait below leaves time for a late level 3 to show itself.
    controller().StartLevel(3);
    controller().StartLevel(4);
    drive->wait(5);
    EXPECT_EQ(controller().ActiveLevel->levelIndex, 4);
    EXPECT_TRUE(sees("Level 4"));
    // A board of level 3 under the title of level 4 would pass the index check, so the placed and
    // listed words are compared with those of level 4 too.
    const std::vector<std::string>& asked = controller().ActiveLevel->words;
    for (const std::string& word : controller().ActiveBoard->usedWords)
        EXPECT_NE(std::ranges::find(asked, word), asked.end()) << word << " is not a word of level 4";
    for (const std::string& word : listed())
        EXPECT_NE(std::ranges::find(asked, word), asked.end()) << word << " is listed";
}

TEST_F(WordSearchPlay, ADamagedSavedBoardIsSetAsideAndPlayGoesOn) {
    launch();
    reachBoard();
    std::set<std::string> found;
    ASSERT_TRUE(findWord(found));
    std::string saved = securePrefs().getString(WordSearch::WordSearchController::SavePrefsKey);
    ASSERT_FALSE(saved.empty());
    // The 20 characters replaced are exactly the key with its two opening brackets, so the rest of
    // the record stays as it was and one extra number heads the first row. 999999999 is far above
    // 1114111, the highest Unicode code point, so it can't be a letter. If the key isn't found,
    // replace() throws and the test fails here.
    saved.replace(saved.find("\"boardCharacters\":[["), 20, "\"boardCharacters\":[[999999999,");
    securePrefs().setString(WordSearch::WordSearchController::SavePrefsKey, saved);
    relaunch();
    reachBoard();
    // The damaged record must be gone, and reaching the fresh board must not have written another.
    EXPECT_FALSE(securePrefs().has(WordSearch::WordSearchController::SavePrefsKey));
    EXPECT_TRUE(log.saw("The saved board is damaged"));
    solveLevel();

    // Empties the set in the same call, since the words found so far belong to an earlier board.
    // Finding a word makes the game write the record that is edited next.
    ASSERT_TRUE(findWord(found = {}));
    Json record = *parseJson(securePrefs().getString(WordSearch::WordSearchController::SavePrefsKey));
    record["ActiveBoard"] = "null";
    securePrefs().setString(WordSearch::WordSearchController::SavePrefsKey, writeJson(record));
    relaunch();
    reachBoard();
    EXPECT_EQ(controller().ActiveLevel->levelIndex, level()) << "a record without a board starts the latest level";
}

TEST_F(WordSearchPlay, ANewHiddenWordScheduleKeepsTheIncrementsOfTheStoredOne) {
    launch();
    App::Player()->setLevel(120);
    App::Player()->SaveState();
    // Stored before the relaunch so that the restarted game finds this schedule.
    securePrefs().setString("MysteryWordData", "101,0,3");
    relaunch();
    reachBoard();
    solveLevel();
    const std::string schedule = securePrefs().getString("MysteryWordData");
    // Entries are split at dots and fields at commas. The stored 101,0,3 has 0 as its second field
    // and 3 as its third, so an entry of that kind must still hold at least 3 after a level is
    // played. A third field that isn't a number counts as 0.
    bool carried = false;
    for (const std::string& entry : split(schedule, '.'))
        if (const std::vector<std::string> fields = split(entry, ','); fields.size() == 3 && fields[1] == "0")
            carried = parseInt(fields[2]).value_or(0) >= 3;
    EXPECT_TRUE(carried) << schedule;
}

TEST_F(WordSearchPlay, RandomPlayBreaksNothingAndLeavesTheGamePlayable) {
    launch();
    drive->draws = false;
    // The fixed seed repeats the same sequence of draws on each run, so a failure can be played
    // again.
    Random dice(20261228);
    constexpr Vec2 kSizes[] = {{540, 960}, {1080, 1920}, {768, 1024}, {360, 780}};
    constexpr const char* kKeys[] = {"Escape", "Return", "Space", "Backspace", "A"};
    Vec2 window{540, 960};
    const int actions = rounds(1500, 100000);
    for (int i = 0; i < actions; ++i) {
        // Captures window by reference, so points are drawn from the current size. That is why
        // window has to change together with each resize and restart.
        const auto anywhere = [&] { return Vec2(dice.range(0.f, window.x), dice.range(0.f, window.y)); };
        // Of 16 draws, 0 to 3 each have their own action, 4 to 7 drag through three points, and
        // the other eight tap.
        switch (dice.below(16)) {
        case 0: drive->key(kKeys[dice.below(static_cast<int>(std::size(kKeys)))]); break;
        case 1:
            drive->pause();
            drive->resume();
            break;
        case 2:
            window = kSizes[dice.below(static_cast<int>(std::size(kSizes)))];
            drive->resize(window);
            break;
        case 3: drive->wait(dice.range(0.f, 2.f)); break;
        case 4:
        case 5:
        case 6:
        case 7: drive->swipe(std::vector<Vec2>{anywhere(), anywhere(), anywhere()}); break;
        default: drive->tap(anywhere());
        }
        // A random key or button may well have closed the game; the player starts it again.
        if (host->closed()) {
            relaunch();
            // A restart brings a new game at the starting size, so the drawing switch and the
            // tracked window are set again to match it.
            drive->draws = false;
            window = {540, 960};
        }
    }
    // Random play may have left another size or an open popup; the size and drawing are put back
    // first, and reachBoard() then deals with whatever is on the screen.
    drive->resize({540, 960});
    drive->draws = true;
    reachBoard();
    solveLevel();
    std::vector<std::string> errors = log.errors;
    std::erase_if(errors, [](const std::string& line) { return contains(line, "WebException"); });
    EXPECT_THAT(errors, testing::IsEmpty());
}

namespace {

/// The active nodes but those of the grid and the word list, whose number follows the board's size and words.
int nodesBesidesThePuzzle(const engine::Node& node) {
    // Returning 0 drops the whole subtree, so nothing below an inactive node, the grid or the list
    // is counted.
    if (!node.activeInTree() || node.name == "grid_container" || node.name == "WordList")
        return 0;
    int size = 1;
    for (const engine::Node* child : node.children())
        size += nodesBesidesThePuzzle(*child);
    return size;
}

TEST_F(WordSearchPlay, LongPlayFinishesEveryLevelAndLeavesNothingBehind) {
    const int levels = rounds(6, 200);
    // With 6 levels the samples fall at played 1 and 4, with 200 at 50 and 150. The first comes
    // after some play, so nodes made once at the start don't count as growth.
    const int early = levels / 4, late = levels * 3 / 4;
    launch();
    drive->draws = false;
    reachBoard();
    int earlyNodes = 0, lateNodes = 0;
    for (int played = 0; played < levels; ++played) {
        // Stops at the first unsolved level, as a failed assertion inside solveLevel() would
        // otherwise return only from that helper.
        ASSERT_NO_FATAL_FAILURE(solveLevel());
        if (played == early || played == late)
            (played == early ? earlyNodes : lateNodes) = nodesBesidesThePuzzle(engine::treeRoot());
    }
    EXPECT_EQ(level(), levels + 1);
    // Allows five percent of growth in whole numbers: 100 early nodes permit 105 late ones.
    EXPECT_LE(lateNodes, earlyNodes * 105 / 100) << "nodes after " << early << " and " << late << " levels";
    EXPECT_THAT(log.errors, testing::IsEmpty());
}

} // namespace

TEST_F(WordSearchPlay, ASpanishGridShowsItsEnyesAndADragAcrossOneFindsItsWordAndKeepsItAfterARestart) {
    options.locale = "es-MX";
    launch();
    reachBoard();
    EXPECT_NE(controller().randomCharacters.find("Ñ"), std::string::npos) << "the Spanish filler draws Ñ too";
    DynamicSKRLevel spanish;
    // Index 1 matches the new player's own level, so finishing this made-up level can raise the
    // player at the end of the test.
    spanish.LevelIndex = spanish.Chapter = spanish.LevelInChapter = 1;
    spanish.GridSize = 6;
    spanish.Category = "El calendario";
    spanish.RequiredWords = {"AÑO", "NIÑO", "PIÑA"};
    controller().StartLevel(spanish);
    ASSERT_TRUE(drive->waitUntil([] { return controller().IsBoardActive(); }, 10)) << describe();
    reachBoard();
    EXPECT_THAT(listed(), testing::UnorderedElementsAre("AÑO", "NIÑO", "PIÑA"));
    int enyes = 0;
    // Cell letters are compared as strings because Ñ takes more than one byte in UTF-8.
    for (const auto& row : grid())
        enyes += static_cast<int>(std::ranges::count(row, std::string("Ñ"), &WordSearchBot::Cell::letter));
    // The three words can cross at a single Ñ, so one is the lowest count to rely on.
    EXPECT_GE(enyes, 1) << describe();

    std::set<std::string> found;
    // Each of the three words contains Ñ, so whichever two the bot picks, the drags cross one. The
    // third is left so that the board is still unfinished at the restart.
    ASSERT_TRUE(findWord(found) && findWord(found)) << describe();
    const std::vector<std::string> foundBefore = controller().FoundWords;
    ASSERT_EQ(foundBefore.size(), 2u);
    const std::vector<std::u32string> letters = controller().ActiveBoard->boardCharacters;

    relaunch();
    reachBoard();
    drive->wait(2);
    EXPECT_EQ(controller().FoundWords, foundBefore);
    EXPECT_EQ(controller().ActiveBoard->boardCharacters, letters);
    const int before = level();
    found.clear();
    // One word is left, and finding it ends the level. The set was cleared so the bot starts
    // afresh from the screen, and the guard limits it to three tries.
    for (int guard = 0; guard < 3 && level() == before; ++guard)
        findWord(found);
    EXPECT_EQ(level(), before + 1) << describe();
    EXPECT_THAT(log.errors, testing::IsEmpty());
}
