#include "checks/Rounds.h"
#include "core/app/App.h"
#include "core/economy/GameEcon.h"
#include "core/player/Player.h"
#include "engine/base/Random.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Resources.h"
#include "support/PlayTest.h"
#include "ui/coins/Counters.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

using namespace engine;

namespace {

/// Plays the word search through the pointer alone. It reads the letters and the word list from the screen; for a
/// hidden word it knows what a player knows, the words of the category that the screen names.
class WordSearchPlay : public PlayTest {
protected:
    struct Cell {
        std::string letter;
        Vec2 center;
    };
    using Grid = std::vector<std::vector<Cell>>;

    WordSearchPlay() { options.game = "Seekrush"; }

    static int level() { return App::Player()->level(); }
    static Decimal coins() { return App::Player()->credits(); }

    std::vector<Item> itemsUnder(std::string_view part) const {
        std::vector<Item> found;
        for (Item& item : see())
            if (contains(item.path, part) && !item.text.empty())
                found.push_back(std::move(item));
        return found;
    }

    /// The letters in rows and columns, as they stand on the screen.
    Grid grid() const {
        std::vector<Item> cells = itemsUnder("/grid_container/");
        std::ranges::sort(cells, [](const Item& a, const Item& b) {
            const float ay = std::round(a.rect.center().y), by = std::round(b.rect.center().y);
            return ay != by ? ay < by : a.rect.center().x < b.rect.center().x;
        });
        Grid rows;
        float lastY = -1;
        for (const Item& item : cells) {
            if (rows.empty() || std::abs(item.rect.center().y - lastY) > item.rect.size().y / 3)
                rows.emplace_back();
            lastY = item.rect.center().y;
            rows.back().push_back({item.text, item.rect.center()});
        }
        return rows;
    }

    std::vector<std::string> listed() const {
        std::vector<std::string> words;
        for (const Item& item : itemsUnder("/WordList/words/"))
            words.push_back(item.text);
        return words;
    }

    std::string category() const {
        const auto pill = itemsUnder("/SideBar/Pill/");
        return pill.empty() ? std::string{} : pill.front().text;
    }

    /// Where a word runs on the grid, as its first and last cells.
    static std::optional<std::pair<Vec2, Vec2>> locate(const Grid& rows, const std::string& word) {
        const std::vector<std::string> letters = characters(word);
        const int n = static_cast<int>(letters.size());
        for (int r = 0; r < static_cast<int>(rows.size()); ++r)
            for (int c = 0; c < static_cast<int>(rows[r].size()); ++c)
                for (int dr = -1; dr <= 1; ++dr)
                    for (int dc = -1; dc <= 1; ++dc) {
                        if ((dr == 0 && dc == 0) || n == 0)
                            continue;
                        bool match = true;
                        for (int k = 0; k < n && match; ++k) {
                            const int rr = r + k * dr, cc = c + k * dc;
                            match = rr >= 0 && rr < static_cast<int>(rows.size()) && cc >= 0 &&
                                    cc < static_cast<int>(rows[rr].size()) && rows[rr][cc].letter == letters[k];
                        }
                        if (match)
                            return std::pair{rows[r][c].center, rows[r + (n - 1) * dr][c + (n - 1) * dc].center};
                    }
        return std::nullopt;
    }

    void drag(Vec2 from, Vec2 to) {
        drive->press(from);
        drive->move(from + (to - from) * 0.5f);
        drive->move(to);
        drive->release();
        drive->frames(2);
    }

    /// Runs until a board takes drags: its letters are up, and no popup covers them.
    void reachBoard() {
        for (int step = 0; step < 400; ++step, drive->frames(6)) {
            if (const auto away = popupWayOut())
                drive->tap(away->rect.center());
            else if (const auto continueButton = find("Continue"); continueButton && continueButton->reachable)
                drive->tap(continueButton->rect.center());
            else if (const auto play = find("Play"); play && play->reachable && itemsUnder("/grid_container/").empty())
                drive->tap(play->rect.center());
            const std::vector<Item> cells = itemsUnder("/grid_container/");
            if (!cells.empty() && cells.front().reachable && App::Player() && controllerActive()) {
                drive->wait(1);
                return;
            }
        }
        throw std::runtime_error("cannot reach the board:\n" + describe() + join(log.errors, "\n"));
    }

    static bool controllerActive();

    /// The button that closes the popup in front, preferring one that declines.
    std::optional<Item> popupWayOut() const {
        std::optional<Item> best;
        for (Item& item : see()) {
            if (!item.button || !item.reachable || !item.path.starts_with("Run/Windows/Popups/"))
                continue;
            if (item.path.ends_with("/Close") || item.path.ends_with("/NoThanks"))
                return item;
            if (!best)
                best = std::move(item);
        }
        return best;
    }

    std::vector<std::string> categoryWords(int length) const {
        const std::string shown = category();
        std::vector<std::string> words;
        for (const std::string& name : resources::list("game/Seekrush/Categories"))
            if (equalsIgnoreCase(name, shown))
                if (const auto json = parseJson(resources::text("game/Seekrush/Categories/" + name).value_or("")))
                    words = asStrings(member(*json, std::to_string(length))).value_or(std::vector<std::string>{});
        return words;
    }

    /// Finds one word of the list that is not found yet; false when there is none left to find.
    bool findWord(std::set<std::string>& found) {
        const Grid rows = grid();
        for (const std::string& shown : listed()) {
            std::vector<std::string> candidates{shown};
            if (contains(shown, "_"))
                candidates = categoryWords(static_cast<int>(std::ranges::count(shown, '_')));
            for (const std::string& word : candidates) {
                if (found.contains(word))
                    continue;
                const auto line = locate(rows, word);
                if (!line)
                    continue;
                const std::vector<std::string> before = listed();
                drag(line->first, line->second);
                found.insert(word);
                if (listed() != before || !contains(shown, "_"))
                    return true;
            }
        }
        return false;
    }

    /// Finds every word of a board that lies behind the player's level.
    void solveReplayedLevel() {
        std::set<std::string> found;
        for (int guard = 0; guard < 40 && findWord(found); ++guard) {
        }
        drive->wait(3);
    }

    /// Finds every word of the board, and waits for the next one.
    void solveLevel() {
        const int startLevel = level();
        std::set<std::string> found;
        for (int guard = 0; level() == startLevel && guard < 40; ++guard)
            if (!findWord(found))
                break;
        ASSERT_EQ(level(), startLevel + 1) << "words " << testing::PrintToString(listed()) << "\n" << describe();
        reachBoard();
    }
};

} // namespace

#include "games/wordsearch/play/WordSearchController.h"

bool WordSearchPlay::controllerActive() {
    const auto* controller = WordSearch::WordSearchController::Instance();
    return controller && controller->IsBoardActive();
}

TEST_F(WordSearchPlay, PlaysFromTheFirstLevelIntoGeneratedChapters) {
    launch();
    reachBoard();
    EXPECT_EQ(level(), 1);

    const Grid first = grid();
    ASSERT_FALSE(first.empty());
    std::set<std::string> found;
    ASSERT_TRUE(findWord(found));
    relaunch();
    reachBoard();
    EXPECT_EQ(grid().size(), first.size());
    for (std::size_t r = 0; r < first.size(); ++r)
        for (std::size_t c = 0; c < first[r].size(); ++c)
            EXPECT_EQ(grid()[r][c].letter, first[r][c].letter) << "the restarted board is the same";
    solveLevel();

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
    const Decimal beforeChapterEnd = coins();
    solveLevel();
    EXPECT_EQ(level(), 6);
    EXPECT_EQ(coins(), beforeChapterEnd + Decimal(25)) << "the first chapter ends with level 5";
    solveLevel();

    App::Player()->setLevel(119);
    App::Player()->SaveState();
    relaunch();
    reachBoard();
    bool sawHiddenWord = false;
    while (level() < 143) {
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

TEST_F(WordSearchPlay, ThePlayScreensCounterShowsTheChaptersReward) {
    launch();
    App::Player()->setLevel(5);
    App::Player()->SaveState();
    relaunch();
    reachBoard();
    const Decimal before = coins();
    solveLevel();
    drive->wait(3);
    ASSERT_EQ(coins(), before + Decimal(25));
    std::vector<std::string> shown;
    for (const Item& item : see())
        if (item.path.ends_with("CoinCounter/Label") && item.reachable)
            shown.push_back(item.text);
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

namespace {

WordSearch::WordSearchController& controller() {
    return *WordSearch::WordSearchController::Instance();
}

} // namespace

TEST_F(WordSearchPlay, RunningOutOfTimeOnAChapterEndPaysNothingAndPlaysTheLevelAgain) {
    launch();
    App::Player()->setLevel(5);
    App::Player()->SaveState();
    relaunch();
    controller().SetSelectedMode(2);
    reachBoard();
    ASSERT_TRUE(controller().IsTimedMode());
    const Decimal before = coins();
    ASSERT_TRUE(drive->waitUntil([&] { return sees("TIMES UP!"); }, 100)) << describe();
    tap("Continue");
    reachBoard();
    EXPECT_EQ(level(), 5);
    EXPECT_EQ(coins(), before);
    EXPECT_EQ(controller().ActiveLevel->levelIndex, 5);
}

TEST_F(WordSearchPlay, ABoardThatCannotBeMadeCanBeTriedAgain) {
    launch();
    controller().randomCharacters = "A";
    controller().filterWords = {"AA"};
    tap("Play");
    ASSERT_TRUE(drive->waitUntil([&] { return find("Retry").has_value(); }, 10)) << describe();
    controller().filterWords.clear();
    tap("Retry");
    reachBoard();
    solveLevel();
}

TEST_F(WordSearchPlay, OnlyTheLastLevelAskedForReachesTheBoard) {
    launch();
    reachBoard();
    controller().StartLevel(3);
    controller().StartLevel(4);
    drive->wait(5);
    EXPECT_EQ(controller().ActiveLevel->levelIndex, 4);
    EXPECT_TRUE(sees("Level 4"));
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
    saved.replace(saved.find("\"boardCharacters\":[["), 20, "\"boardCharacters\":[[999999999,");
    securePrefs().setString(WordSearch::WordSearchController::SavePrefsKey, saved);
    relaunch();
    reachBoard();
    EXPECT_FALSE(securePrefs().has(WordSearch::WordSearchController::SavePrefsKey));
    EXPECT_TRUE(log.saw("The saved board is damaged"));
    solveLevel();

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
    securePrefs().setString("MysteryWordData", "101,0,3");
    relaunch();
    reachBoard();
    solveLevel();
    const std::string schedule = securePrefs().getString("MysteryWordData");
    bool carried = false;
    for (const std::string& entry : split(schedule, '.'))
        if (const std::vector<std::string> fields = split(entry, ','); fields.size() == 3 && fields[1] == "0")
            carried = parseInt(fields[2]).value_or(0) >= 3;
    EXPECT_TRUE(carried) << schedule;
}

TEST_F(WordSearchPlay, RandomPlayBreaksNothingAndLeavesTheGamePlayable) {
    launch();
    drive->draws = false;
    Random dice(20261228);
    constexpr Vec2 kSizes[] = {{540, 960}, {1080, 1920}, {768, 1024}, {360, 780}};
    constexpr const char* kKeys[] = {"Escape", "Return", "Space", "Backspace", "A"};
    Vec2 window{540, 960};
    const int actions = rounds(1500, 100000);
    for (int i = 0; i < actions; ++i) {
        const auto anywhere = [&] { return Vec2(dice.range(0.f, window.x), dice.range(0.f, window.y)); };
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
            drive->draws = false;
            window = {540, 960};
        }
    }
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
    if (!node.activeInTree() || node.name == "grid_container" || node.name == "WordList")
        return 0;
    int size = 1;
    for (const engine::Node* child : node.children())
        size += nodesBesidesThePuzzle(*child);
    return size;
}

TEST_F(WordSearchPlay, LongPlayFinishesEveryLevelAndLeavesNothingBehind) {
    const int levels = rounds(6, 200);
    const int early = levels / 4, late = levels * 3 / 4;
    launch();
    drive->draws = false;
    reachBoard();
    int earlyNodes = 0, lateNodes = 0;
    for (int played = 0; played < levels; ++played) {
        ASSERT_NO_FATAL_FAILURE(solveLevel());
        if (played == early || played == late)
            (played == early ? earlyNodes : lateNodes) = nodesBesidesThePuzzle(engine::treeRoot());
    }
    EXPECT_EQ(level(), levels + 1);
    EXPECT_LE(lateNodes, earlyNodes * 105 / 100) << "nodes after " << early << " and " << late << " levels";
    EXPECT_THAT(log.errors, testing::IsEmpty());
}

} // namespace
