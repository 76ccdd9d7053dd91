/*
 * Plays whole crossword sessions with a simulated pointer and checks what the screen, the saved
 * preferences and the player's level and coins show afterwards. The fixture passes reading and
 * solving to a bot: squares give slots, the solution pairs words with slot indexes, and each word
 * is dragged from the bank to its slot. What the bot returns is a snapshot, so the tests read
 * again after a drop, a relaunch or a resize. To begin at a chosen level, the level is saved first
 * and the game relaunched, which then shows that level's board. Solving a level also waits for the
 * next board, so tests that look at the moment in between place the words themselves.
 */
#include "core/app/App.h"
#include "core/economy/GameEcon.h"
#include "core/player/Player.h"
#include "core/ports/AdsPort.h"
#include "engine/storage/Files.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Resources.h"
#include "games/common/PlayArea.h"
#include "games/common/PuzzleLanguage.h"
#include "games/crossword/CrosswordBot.h"
#include "games/crossword/board/Grid.h"
#include "games/crossword/levels/CHLDataParser.h"
#include "games/crossword/play/ChainletController.h"
#include "store/Purchases.h"
#include "support/PlayTest.h"

#include <gmock/gmock.h>
#include <map>
#include <nlohmann/json.hpp>

using namespace engine;

namespace {

/// Plays the crossword through the pointer alone. It reads the board's squares and the bank's words from the screen,
/// works out the slots from where the squares stand, and solves the crossword as a player would.
class CrosswordPlay : public PlayTest {
protected:
    using Square = CrosswordBot::Square;
    using Slot = CrosswordBot::Slot;
    using Tile = CrosswordBot::Tile;

    // The game is chosen before a test body runs, so it is already set when open() or launch() is
    // called. Tests that change the locale or the window size also do so before launching.
    CrosswordPlay() { options.game = "Chainlet"; }

    // Level and coins are asked of the current player on each call, so a value kept from before a
    // relaunch or a reward can be compared with a fresh one.
    static int level() { return App::Player()->level(); }
    static Decimal coins() { return App::Player()->credits(); }
    // Dereferences the instance without a check, so it is for use once the game is running.
    // References taken through it should be taken again after a relaunch or a new level.
    static Chainlet::ChainletController& controller() { return *Chainlet::ChainletController::Instance(); }

    // Reads the screen on each call. On a board too large for its area it moves the board about to
    // see every square, so it can leave the board scrolled.
    CrosswordBot::Squares squares() const { return bot.squares(); }
    static std::vector<Slot> slots(const CrosswordBot::Squares& board) { return CrosswordBot::slots(board); }
    std::vector<Tile> bank() const { return bot.bank(); }
    std::optional<Tile> tile(const std::string& word) const { return bot.tile(word); }
    // The letters come from the board passed in, not from the screen, so a check after a drop
    // needs a fresh squares().
    static std::string letters(const Slot& slot, const CrosswordBot::Squares& board) {
        return CrosswordBot::letters(slot, board);
    }
    static bool fits(const std::string& pattern, const std::string& word) { return CrosswordBot::fits(pattern, word); }
    // Pairs each word with the index of its slot in slots(squares()), which is why callers cast
    // the second value to use it as a subscript.
    std::vector<std::pair<std::string, int>> solve() const { return bot.solve(); }
    // A failed ASSERT returns from this helper only; the calling test records the failure and goes
    // on to its next line.
    void drop(const std::string& word, const Slot& slot) {
        ASSERT_TRUE(bot.drop(word, slot)) << word << " is not in the bank:\n" << describe();
    }
    void reachBoard() { bot.reachBoard(); }

    /// Places every word of the solution, and goes on to the next level.
    void solveLevel() {
        // Kept before the first drop, because the last drop raises the level: from 5, the check
        // below expects 6.
        const int start = level();
        const auto plan = solve();
        ASSERT_FALSE(plan.empty()) << describe();
        // The plan's indexes refer to this list. It is read once for all the drops, which works as
        // long as the board does not move while words are placed.
        const auto all = slots(squares());
        for (const auto& [word, slot] : plan)
            drop(word, all[static_cast<std::size_t>(slot)]);
        // The level has to have risen by the end of this second. The board of the next level may
        // come later, which is what reachBoard() waits for.
        drive->wait(1);
        ASSERT_EQ(level(), start + 1) << describe();
        reachBoard();
    }

    std::vector<std::string> bankWords() const {
        std::vector<std::string> words;
        for (const Tile& t : bank())
            words.push_back(t.word);
        return words;
    }

    // Keyed by row and column, with an empty string for a square without a letter. Comparing two
    // of these maps therefore compares the set of squares as well as their letters.
    std::map<std::pair<int, int>, std::string> shownLetters() const {
        std::map<std::pair<int, int>, std::string> shown;
        for (const auto& [at, square] : squares())
            shown[at] = square.letter;
        return shown;
    }

    // Reads the words of an English level straight from the resources, so the bank can be compared
    // with a source other than the running game. Returns an empty list if no record has the
    // number.
    static std::vector<std::string> shippedWords(int wanted) {
        for (const std::string& name : resources::list("game/Chainlet/Levels/en"))
            if (const auto json = parseJson(resources::text("game/Chainlet/Levels/en/" + name).value_or("")))
                for (const Json& record : member(*json, "levels"))
                    if (asInt(member(record, "n")) == wanted) {
                        std::vector<std::string> words;
                        const std::string joined = toText(member(record, "r"));
                        // For "AB|CD" the first turn takes "AB" and sets start to 3; the second
                        // finds no bar, takes "CD" up to the size 5 and sets start to 6, which
                        // ends the loop. Without the min, a missing bar would make end the largest
                        // size_t and end + 1 would wrap to 0, so the loop would start over.
                        for (std::size_t start = 0; start <= joined.size();) {
                            const std::size_t end = std::min(joined.find('|', start), joined.size());
                            words.push_back(joined.substr(start, end - start));
                            start = end + 1;
                        }
                        // Sorted because the callers sort the bank's words too; the comparison is
                        // about which words there are, not their order.
                        std::ranges::sort(words);
                        return words;
                    }
        return {};
    }

    // The lambda looks up drive each time the bot needs it, so the bot can be built with the
    // fixture, before a test launches anything.
    CrosswordBot bot{[this]() -> engine::Driver& { return *drive; }};

    // Launches once so that there is a player to change, saves the level, and launches again so
    // that the game starts from the saved state. Without SaveState() the new level would not be in
    // what the second launch reads.
    void startAt(int playerLevel) {
        open();
        launch();
        App::Player()->setLevel(playerLevel);
        App::Player()->SaveState();
        relaunch();
    }
};

// Places the first taught word by itself to watch the teaching move on, lets solveLevel() finish
// level 1, then leaves level 2 half done through Skip.
TEST_F(CrosswordPlay, TheTutorialTeachesWordByWordAndItsSkipLandsOnTheThirdLevel) {
    launch();
    reachBoard();
    drive->wait(1);
    ASSERT_TRUE(find("Skip")) << describe();
    EXPECT_FALSE(find("HintButton")) << "the hidden buttons of the first levels take no taps";
    EXPECT_FALSE(find("Reset"));
    // Level 1 is taught in bank order: only the word being taught can be picked up.
    std::vector<Tile> tiles = bank();
    ASSERT_EQ(tiles.size(), 2u);
    // Reachable means that the pointer can pick the tile up. Exactly one of the two tiles may be
    // so, which is how the test learns which word is being taught.
    const auto firstTaught = std::ranges::find_if(tiles, &Tile::reachable);
    ASSERT_NE(firstTaught, tiles.end()) << describe();
    EXPECT_EQ(std::ranges::count_if(tiles, &Tile::reachable), 1);
    // Copied out because tiles is assigned again further down, which invalidates the iterator.
    const std::string first = firstTaught->word;
    // The plan covers both words in its own order, so it is searched for the slot of the taught
    // one; the other word stays in the bank.
    for (const auto& [word, slot] : solve())
        if (word == first)
            drop(word, slots(squares())[static_cast<std::size_t>(slot)]);
    drive->wait(0.5);
    tiles = bank();
    ASSERT_EQ(tiles.size(), 1u) << "the placed word left the bank";
    EXPECT_TRUE(tiles.front().reachable) << "the next word is taught now";
    EXPECT_TRUE(find("Skip"));
    // One word is left to place, and the level must go from 1 to 2.
    solveLevel();
    EXPECT_EQ(level(), 2);

    drive->wait(1);
    ASSERT_TRUE(find("Skip")) << "level 2 is taught too\n" << describe();
    tiles = bank();
    ASSERT_EQ(tiles.size(), 3u);
    EXPECT_EQ(std::ranges::count_if(tiles, &Tile::reachable), 1) << "level 2 starts from its own first word";
    EXPECT_TRUE(tiles.front().reachable) << "the bank's first word is taught first";

    // Half of level 2 placed, then skipped: level 3 starts with its own words and a clean board.
    drop(tiles.front().word, slots(squares())[static_cast<std::size_t>(solve().front().second)]);
    tap("Skip");
    reachBoard();
    EXPECT_EQ(level(), 3);
    // The words are compared with the level's resource record, so a word left over from level 2
    // would show up here.
    std::vector<std::string> words = bankWords();
    std::ranges::sort(words);
    EXPECT_EQ(words, shippedWords(3));
    for (const auto& [at, letter] : shownLetters())
        EXPECT_EQ(letter, "") << "no letter of the skipped level is left";
    EXPECT_FALSE(find("Skip"));
    solveLevel();
    EXPECT_EQ(level(), 4);
    // The log covers the whole test, so an error at any earlier step fails it here.
    EXPECT_THAT(log.errors, testing::IsEmpty());
}

// Follows two words of one level through a fit, a refusal, a tap back, a hint, a reset and two
// relaunches. The steps build on each other: each expected bank and board depends on what the step
// before left.
TEST_F(CrosswordPlay, WordsStayWhereTheyFitAndComeBackWhenTheyDoNot) {
    startAt(5);
    reachBoard();
    const auto plan = solve();
    // Up to two words are on the board at once below. With at least three in the plan, placing
    // them does not complete the level and change the board under the test.
    ASSERT_GE(plan.size(), 3u);
    auto all = slots(squares());
    const auto [word, slot] = plan.front();
    drop(word, all[static_cast<std::size_t>(slot)]);
    EXPECT_FALSE(tile(word)) << "a word that fits stays on the board";
    EXPECT_EQ(letters(all[static_cast<std::size_t>(slot)], squares()), word);

    // A word that cannot go where it is dropped tints the slot red under it and flies back.
    const auto [other, otherSlot] = plan[1];
    // Tried against the letters now on the board, so both a wrong length and a clash with the word
    // already placed can make a slot refuse. The last such slot is kept.
    std::optional<int> refusing;
    for (int s = 0; s < static_cast<int>(all.size()); ++s)
        if (!fits(letters(all[static_cast<std::size_t>(s)], squares()), other))
            refusing = s;
    ASSERT_TRUE(refusing);
    const auto before = shownLetters();
    // The tile's centre is kept from before the drag, to check that the word returns to the same
    // place.
    const Vec2 from = tile(other)->center, to = all[static_cast<std::size_t>(*refusing)].centers.front();
    drive->press(from);
    // Six equal steps, the sixth ending exactly on the target. The cast matters: in whole numbers
    // step / 6 would be 0 for the first five steps and the pointer would jump at the end.
    for (int step = 1; step <= 6; ++step)
        drive->move(from + (to - from) * (static_cast<float>(step) / 6));
    // Asked while the pointer is still down, since the refusal is shown under a held word.
    EXPECT_TRUE(controller().XwordGrid->showingRefusal());
    drive->release();
    drive->wait(0.5);
    EXPECT_TRUE(tile(other)) << "the refused word is back in the bank";
    EXPECT_LT(glm::distance(tile(other)->center, from), 4.0f) << "at its own place";
    EXPECT_EQ(shownLetters(), before);

    // A tap on a placed word sends it back.
    drop(other, all[static_cast<std::size_t>(otherSlot)]);
    ASSERT_FALSE(tile(other));
    // The tap goes to the slot's last square, found by its row and column in a fresh reading of
    // the board.
    const auto [row, column] = all[static_cast<std::size_t>(otherSlot)].squares.back();
    drive->tap(squares().at({row, column}).center);
    drive->frames(3);
    EXPECT_TRUE(tile(other)) << describe();

    // A restart puts back the placed word and the hinted letter; the hint cost 120.
    const Decimal beforeHint = coins();
    tap("HintButton");
    drive->wait(1);
    EXPECT_EQ(coins(), beforeHint - Decimal(120));
    const auto withHint = shownLetters();
    // Taken with the plan's first word on the board and the second back in the bank. The counts
    // after the reset are measured against this.
    const std::vector<std::string> bankBefore = bankWords();
    relaunch();
    reachBoard();
    EXPECT_EQ(shownLetters(), withHint);
    EXPECT_EQ(bankWords(), bankBefore);

    // Reset takes every placed word back, keeps the hinted letter, and what it leaves is what a restart shows.
    drop(plan[1].first, slots(squares())[static_cast<std::size_t>(plan[1].second)]);
    tap("Reset");
    drive->frames(3);
    // One more than before, not two: the second word was already in the bank when the count was
    // taken. With a bank of 3 then, placing the second leaves 2 and the reset makes it 4.
    EXPECT_EQ(bankWords().size(), bankBefore.size() + 1) << "every placed word is back";
    // Each comparison adds 1 for a square with a letter and 0 for an empty one.
    int hinted = 0;
    for (const auto& [at, letter] : shownLetters())
        hinted += !letter.empty();
    EXPECT_EQ(hinted, 1) << "only the hinted letter stays";
    // The reset neither gives back the price of the hint nor charges it again.
    EXPECT_EQ(coins(), beforeHint - Decimal(120));
    const auto afterReset = shownLetters();
    // The banner coming or going rebuilds the board, which must not bring the reset words back.
    for (int toggle = 0; toggle < 2; ++toggle) {
        Port<AdsPort>::get().onAdToggled.emit();
        drive->frames(3);
    }
    EXPECT_EQ(shownLetters(), afterReset);
    EXPECT_EQ(bankWords().size(), bankBefore.size() + 1);
    // Shows that the reset was saved, and not only drawn.
    relaunch();
    reachBoard();
    EXPECT_EQ(shownLetters(), afterReset);
    solveLevel();
    EXPECT_THAT(log.errors, testing::IsEmpty());
}

// Looks for a suitable level in the resources instead of fixing its number, then takes the word
// through a drag, a relaunch and the rest of the level.
TEST_F(CrosswordPlay, ASpanishWordWithAnEnyeIsDraggedInShowsItAndComesBackAfterARestart) {
    options.locale = "es-MX";
    open();
    launch();
    // The first Spanish level past the tutorial with a word that holds Ñ.
    int number = 0;
    std::string word;
    for (const std::string& name : resources::list("game/Chainlet/Levels/es"))
        if (const auto json = parseJson(resources::text("game/Chainlet/Levels/es/" + name).value_or("")))
            for (const Json& record : member(*json, "levels")) {
                // A record without a number counts as 0, which the test n > 2 leaves out along
                // with the tutorial levels.
                const int n = asInt(member(record, "n")).value_or(0);
                // The lowest level number wins, whatever order the files come in: a find in level
                // 40 gives way to one in level 12. Within one level the first word found stays,
                // because n < number is strict. The word is kept packed, the form in which the
                // bank's tiles are compared.
                for (const std::string& listed : split(toText(member(record, "r")), "|", EmptyParts::Drop))
                    if (n > 2 && (number == 0 || n < number) && contains(listed, "Ñ"))
                        number = n, word = puzzles::packed(listed);
            }
    ASSERT_GT(number, 0) << "no Spanish level holds Ñ";
    App::Player()->setLevel(number);
    App::Player()->SaveState();
    relaunch();
    reachBoard();
    ASSERT_TRUE(tile(word)) << describe();
    const auto plan = solve();
    const auto placed = std::ranges::find(plan, word, &std::pair<std::string, int>::first);
    ASSERT_NE(placed, plan.end()) << describe();
    drop(word, slots(squares())[static_cast<std::size_t>(placed->second)]);
    drive->wait(0.5);
    const auto shown = shownLetters();
    // In the packed form Ñ is the single character kEnye, so squares and letters can be counted
    // one for one. Nothing else is on the board yet, so both counts must agree.
    EXPECT_EQ(std::ranges::count(shown | std::views::values, std::string(1, puzzles::kEnye)),
              std::ranges::count(word, puzzles::kEnye))
        << describe();
    // The bot's reading gives the packed character; this looks at the text drawn in the cells,
    // which must be the real letter.
    EXPECT_TRUE(std::ranges::any_of(
        see(), [](const Item& item) { return contains(item.path, "/Cells/Cell_") && item.text == "Ñ"; }))
        << "the square shows the letter itself\n"
        << describe();
    EXPECT_FALSE(tile(word)) << "the placed word left the bank";

    relaunch();
    reachBoard();
    EXPECT_EQ(shownLetters(), shown) << "the saved board keeps its Ñ";
    EXPECT_FALSE(tile(word));
    // The level still lists the word as required after the relaunch, although its tile is no
    // longer in the bank.
    EXPECT_THAT(controller().CurrentLevel->FixedRequiredWords, testing::Contains(word));
    solveLevel();
    EXPECT_THAT(log.errors, testing::IsEmpty());
}

// Places the words itself, because solveLevel() would go on to the next board and past the chapter
// screen that is checked here.
TEST_F(CrosswordPlay, TheHundredTwentiethLevelClosesTheTenthChapterAndPaysOnce) {
    startAt(120);
    reachBoard();
    const Decimal before = coins();
    const auto plan = solve();
    const auto all = slots(squares());
    for (const auto& [word, slot] : plan)
        drop(word, all[static_cast<std::size_t>(slot)]);
    drive->wait(3);
    EXPECT_TRUE(sees("CHAPTER CLEAR")) << describe();
    EXPECT_TRUE(sees("CHAPTER 10"));
    // The reward is in the balance before Collect is tapped. The same sum must therefore hold
    // after the animation and after a relaunch.
    EXPECT_EQ(coins(), before + *GameEcon::ChapterClearedReward);
    EXPECT_EQ(level(), 121);
    // Collected, the reward floats over the board with its coin while the coins fly to the balance, and fades.
    const std::string reward = "+" + GameEcon::ChapterClearedReward->toString();
    // Matches the path as well as the text, so the same amount shown elsewhere on the screen does
    // not count as the floating message.
    const auto message = [this, &reward] {
        return std::ranges::any_of(see(), [&](const Item& item) {
            return contains(item.path, "WordTextMessage/Content") && item.text == reward;
        });
    };
    EXPECT_FALSE(message());
    tap("Collect");
    // Waits first for the message to appear and then for it to go; waiting only for its absence
    // would succeed at once, before it had shown.
    ASSERT_TRUE(drive->waitUntil(message, 3)) << describe();
    EXPECT_TRUE(sees((before + *GameEcon::ChapterClearedReward).toString())) << "the balance the coins fly to";
    ASSERT_TRUE(drive->waitUntil([&] { return !message(); }, 8)) << describe();
    EXPECT_EQ(coins(), before + *GameEcon::ChapterClearedReward) << "the coins only fly";
    relaunch();
    reachBoard();
    EXPECT_EQ(coins(), before + *GameEcon::ChapterClearedReward) << "paid once";
    EXPECT_EQ(level(), 121);
}

// Ends one chapter without hints and a later one with three, and compares how many words the
// following chapter asks for before and after each.
TEST_F(CrosswordPlay, GeneratedLevelsComeWithinTheBudgetAndHardenAfterAChapterWithFewHints) {
    startAt(139);
    reachBoard();
    // Adds up the required words of a chapter's levels, asking the parser anew at each call, so a
    // change in difficulty shows as a different sum. The loop's level is a plain number that hides
    // the fixture's level().
    const auto chapterWords = [](int chapter) {
        int words = 0;
        for (int level = Chainlet::generatedChapterFirstLevel(chapter);
             level <= Chainlet::generatedChapterLastLevel(chapter); ++level)
            words += CHLDataParser::Instance()->GetDynamicallyGeneratedLevel(level).NumRequiredWords;
        return words;
    };
    // Must be read before level 140 is solved, since passing that chapter's end is what changes
    // the sum.
    const int before = chapterWords(12);
    EXPECT_LT(controller().lastGenerationFrames(), 120) << "ready within two seconds";
    // The testers' chapter test is not a player's: on this machine B leaves the level in progress alone.
    const std::string saved = securePrefs().getString(Chainlet::ChainletController::LevelSaveKey);
    drive->key("B");
    drive->wait(1);
    EXPECT_EQ(securePrefs().getString(Chainlet::ChainletController::LevelSaveKey), saved);
    EXPECT_EQ(controller().gameState, Chainlet::CrosswordGameState::Playable);
    solveLevel();
    EXPECT_EQ(level(), 140);
    solveLevel();
    EXPECT_EQ(level(), 141);
    EXPECT_GT(chapterWords(12), before) << "a chapter without hints makes the next one harder";
    EXPECT_LT(controller().lastGenerationFrames(), 120);
    EXPECT_GE(static_cast<int>(controller().CurrentLevel->FixedRequiredWords.size()), 1);

    // A chapter with many hints leaves the next one as it is.
    App::Player()->setLevel(160);
    App::Player()->SaveState();
    relaunch();
    reachBoard();
    for (int hint = 0; hint < 3; ++hint) {
        tap("HintButton");
        drive->wait(0.5);
    }
    // Read after the hints and before the solve, so that a difference could come only from
    // finishing the level that ends the chapter.
    const int chapter13 = chapterWords(13);
    solveLevel();
    EXPECT_EQ(level(), 161);
    EXPECT_EQ(chapterWords(13), chapter13);
    EXPECT_THAT(log.errors, testing::IsEmpty());
}

// Looks into the time between the last word and the next board: first with nothing disturbed, then
// with the difficulty changed while a board is being prepared.
TEST_F(CrosswordPlay, TheNextCrosswordIsBuiltWhileTheLevelClearShowsAndKeptOnlyForTheLevelAskedFor) {
    // Stops before reachBoard(), unlike solveLevel(), so that the preparation and the still empty
    // save can be checked.
    const auto placeEveryWord = [this] {
        const auto plan = solve();
        const auto all = slots(squares());
        for (const auto& [word, slot] : plan)
            drop(word, all[static_cast<std::size_t>(slot)]);
        drive->wait(1);
    };
    // Takes its argument by value, so the caller's list keeps its order.
    const auto sorted = [](std::vector<std::string> words) {
        std::ranges::sort(words);
        return words;
    };
    startAt(141);
    reachBoard();
    placeEveryWord();
    ASSERT_EQ(level(), 142);
    EXPECT_TRUE(controller().preparingNextLevel());
    EXPECT_FALSE(securePrefs().has(Chainlet::ChainletController::LevelSaveKey))
        << "nothing of the next level is saved before it begins";
    reachBoard();
    // The board played is the level asked for, built ahead and saved as it begins.
    const Chainlet::CHLLevel asked = CHLDataParser::Instance()->GetLevelDefinition(142);
    const Chainlet::CHLLevel& played = *controller().CurrentLevel;
    EXPECT_FALSE(controller().preparingNextLevel());
    // Zero frames of generation means that the board was there when the level began and play did
    // not have to wait for it.
    EXPECT_EQ(controller().lastGenerationFrames(), 0) << "ready before the level-clear ended";
    EXPECT_EQ(played.LevelIndex, 142);
    EXPECT_EQ(played.NumWordLengths, asked.NumWordLengths);
    EXPECT_EQ(played.FixedRequiredWords.size(), static_cast<std::size_t>(asked.NumRequiredWords));
    EXPECT_EQ(played.ExtraWords.size(), static_cast<std::size_t>(asked.NumExtraWords));
    EXPECT_TRUE(Chainlet::layoutHolds(played));
    const auto saved =
        Chainlet::CHLLevel::Deserialize(securePrefs().getString(Chainlet::ChainletController::LevelSaveKey));
    ASSERT_TRUE(saved);
    // Both levels are compared in their serialized form, so the save must hold the very board
    // being played.
    EXPECT_EQ(saved->Serialize(), played.Serialize());
    // The bank holds the required words and the extra ones together.
    std::vector<std::string> bankWanted = played.FixedRequiredWords;
    bankWanted.insert(bankWanted.end(), played.ExtraWords.begin(), played.ExtraWords.end());
    EXPECT_EQ(sorted(bankWords()), sorted(bankWanted));

    // Harder player vars while the level-clear shows: the board built ahead is for another level, and is dropped.
    placeEveryWord();
    ASSERT_EQ(level(), 143);
    ASSERT_TRUE(controller().preparingNextLevel());
    // Kept as text from before the change, to prove below that the new vars really alter level
    // 143. If they did not, keeping the old board would be right and the rest would show nothing.
    const std::string before = CHLDataParser::Instance()->GetLevelDefinition(143).Serialize();
    for (int i = 0; i < 20; ++i)
        CHLDataParser::Instance()->PowerUpPlayerVars();
    const Chainlet::CHLLevel harder = CHLDataParser::Instance()->GetLevelDefinition(143);
    ASSERT_NE(harder.Serialize(), before);
    reachBoard();
    // Bound anew, because played was taken for the level before.
    const Chainlet::CHLLevel& now = *controller().CurrentLevel;
    EXPECT_EQ(now.NumExtraWords, harder.NumExtraWords);
    EXPECT_EQ(now.NumWordLengths, harder.NumWordLengths);
    EXPECT_EQ(now.ExtraWords.size(), static_cast<std::size_t>(harder.NumExtraWords));
    // The count is compared with the board's own number, and that number may be lower than the one
    // asked for: the generator may place fewer required words than the definition wants, but not
    // more. The extra words must still match exactly.
    EXPECT_EQ(now.FixedRequiredWords.size(), static_cast<std::size_t>(now.NumRequiredWords));
    EXPECT_LE(now.NumRequiredWords, harder.NumRequiredWords);
    EXPECT_TRUE(Chainlet::layoutHolds(now));
    EXPECT_THAT(log.errors, testing::IsEmpty());
}

// Asks for house ads before launching, so that the banner takes its room from the board in both
// levels tried.
TEST_F(CrosswordPlay, TheLargestBoardsAndTheirBanksAreFilledByDragsUnderTheBanner) {
    houseAds = true;
    launch();
    // The generated level that asks for the most words, of the first thousand.
    int generated = 121;
    for (int at = 121; at <= 1000; ++at)
        if (CHLDataParser::Instance()->GetDynamicallyGeneratedLevel(at).NumRequiredWords >
            CHLDataParser::Instance()->GetDynamicallyGeneratedLevel(generated).NumRequiredWords)
            generated = at;
    for (const int at : {31, generated}) {
        App::Player()->setLevel(at);
        App::Player()->SaveState();
        relaunch();
        // Windows may open over the board at the start. Each is given a second to close, and the
        // limit of five keeps a window that stays from holding the test forever.
        for (int i = 0; i < 5 && showing("WGWindow"); ++i) {
            drive->key("Escape");
            drive->wait(1);
        }
        reachBoard();
        ASSERT_GT(Port<AdsPort>::get().bannerHeight(), 0) << "at level " << at;
        // Used for the trace text only, which is formatted at once; after solveLevel() the grid
        // holds another board. The trace adds the level and size to any failure in this turn of
        // the loop.
        const Chainlet::Board& board = controller().XwordGrid->board;
        SCOPED_TRACE(fmt::format("level {}, a board of {} by {}", at, board.Width(), board.Height()));
        solveLevel();
        EXPECT_EQ(level(), at + 1);
    }
}

TEST_F(CrosswordPlay, TheLargestBoardShowsWholeAndScrollsOnlyInAVerySmallWindow) {
    options.size = {360, 640};
    houseAds = true;
    launch();
    // The largest board the generator makes, 12 by 12: a frame of four long words, with short ones off it, so that
    // some of every edge lies beyond the area once it scrolls.
    constexpr int kLevel = 40, kSquares = 58;
    // In m each triple is a start square and a direction, in the order of the words in r: RIVER,
    // at 0,5 with direction 1, begins on the R that is the sixth letter of CONVERSATION. A change
    // to a word or a place must keep every crossing letter equal, and kSquares correct.
    const std::string board40 =
        R"({"n":40,"r":"CONVERSATION|CELEBRATIONS|NEIGHBORHOOD|STRAIGHTENED|RIVER|APPLE|TONE|SING",)"
        R"("e":0,"m":"0,0,0|0,0,1|0,11,1|11,0,0|0,5,1|6,0,0|8,8,1|3,8,0","g":"12|12","l":4})";
    bool planted = false;
    // Replaces the level in the chapter files of the test's data directory. This comes after the
    // first launch and before the relaunch, which then plays the planted board.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data.path))
        if (entry.path().filename().string().starts_with("Chapter_")) {
            std::string text = readFile(entry.path()).value_or("");
            // The comma after the number keeps a level such as 400 from matching.
            const std::size_t at = text.find(R"({"n":40,)");
            if (at == std::string::npos)
                continue;
            // Replaces from the record's opening brace up to and including the next closing one,
            // which relies on a record having no braces inside. With braces at 100 and 250, that
            // is 151 characters.
            text.replace(at, text.find('}', at) + 1 - at, board40);
            ASSERT_TRUE(writeFileAtomically(entry.path(), text));
            planted = true;
        }
    ASSERT_TRUE(planted);
    App::Player()->setLevel(kLevel);
    App::Player()->SaveState();
    relaunch();
    for (int i = 0; i < 5 && showing("WGWindow"); ++i) {
        drive->key("Escape");
        drive->wait(1);
    }
    reachBoard();
    ASSERT_GT(Port<AdsPort>::get().bannerHeight(), 0);
    const Chainlet::Grid& grid = *controller().XwordGrid;
    ASSERT_EQ(grid.board.Width(), 12);
    ASSERT_EQ(grid.board.Height(), 12);
    // Takes the cells that can be seen now, without moving the board, while squares() goes on to
    // find the rest.
    const auto shownCells = [this] {
        std::vector<Item> shown;
        for (const Item& item : see())
            if (item.button && contains(item.path, "/Cells/Cell_"))
                shown.push_back(item);
        return shown;
    };
    // Whole in the smallest of the usual windows, the banner showing: every square at once, and nothing to scroll.
    EXPECT_FALSE(grid.scrollsAcross() || grid.scrollsDown());
    EXPECT_EQ(shownCells().size(), static_cast<std::size_t>(kSquares));
    EXPECT_FALSE(find(Chainlet::Grid::moreUp) || find(Chainlet::Grid::moreRight));

    // A window so small that the cells would come out under their least size scrolls instead.
    drive->resize({200, 356});
    drive->wait(1);
    EXPECT_TRUE(grid.scrollsAcross() && grid.scrollsDown());
    const std::vector<Item> shown = shownCells();
    EXPECT_LT(shown.size(), static_cast<std::size_t>(kSquares));
    // The smallest distance between two cells of one row, where rows match to within a pixel.
    // Centres at 20, 44 and 68 give 24, 48 and 24, so the pitch is 24. It is measured on the
    // screen and may fall short of the least size by one pixel.
    float pitch = 1e9f;
    for (const Item& a : shown)
        for (const Item& b : shown)
            if (std::abs(a.rect.center().y - b.rect.center().y) < 1 && a.rect.center().x < b.rect.center().x)
                pitch = std::min(pitch, b.rect.center().x - a.rect.center().x);
    EXPECT_GE(pitch, Chainlet::Grid::leastCellPixels - 1);

    // Read whole by moving it about; the bank stays where it was.
    const std::vector<Tile> before = bank();
    ASSERT_EQ(before.size(), 8u) << describe();
    EXPECT_EQ(squares().size(), static_cast<std::size_t>(kSquares)) << describe();
    // squares() leaves the board scrolled, and the next steps rely on it: there has to be
    // something above to scroll back to.
    EXPECT_NE(grid.scrolled(), Vec2(0, 0));
    const std::vector<Tile> after = bank();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i)
        EXPECT_LT(glm::distance(after[i].center, before[i].center), 1.0f) << after[i].word;

    // A tile held at an edge moves the board on under it; the wheel moves it too.
    const auto up = find(Chainlet::Grid::moreUp);
    ASSERT_TRUE(up) << describe();
    Vec2 scrolled = grid.scrolled();
    drive->press(before.front().center);
    drive->move(before.front().center + Vec2(0, -30));
    drive->move(up->rect.center());
    // The pointer rests on the edge for this second without moving, so the scrolling comes from
    // the holding alone.
    drive->wait(1);
    EXPECT_LT(grid.scrolled().y, scrolled.y) << "the board moved down to show more above";
    // Taken back to its place in the bank before it is let go, so that it is not dropped on a
    // slot.
    drive->move(before.front().center);
    drive->release();
    drive->wait(1);
    EXPECT_EQ(bank().size(), before.size()) << "the tile went home";
    // Read again, because holding the tile has moved the board since the last reading.
    scrolled = grid.scrolled();
    drive->wheel(before.front().center, -1);
    drive->frames(2);
    EXPECT_GT(grid.scrolled().y, scrolled.y) << "the wheel moved it up";

    solveLevel();
    EXPECT_EQ(level(), kLevel + 1);
}

TEST_F(CrosswordPlay, WordsLetGoInQuickSuccessionAllComeHome) {
    startAt(5);
    reachBoard();
    const std::size_t words = bank().size();
    // Each is dropped far from the board and the next is picked up while the last is still flying home.
    const Vec2 away = bank().front().center + Vec2{0, 250};
    // The inner loop runs over the bank as it was at the start of the round, so each tile is
    // pressed at the place it had then, even while others are in flight.
    for (int round = 0; round < 3; ++round)
        for (const Tile& t : bank()) {
            drive->press(t.center);
            drive->move(t.center + Vec2{0, 40});
            drive->move(away);
            drive->release();
            // A single frame, too short for the tile to get home before the next one is pressed.
            drive->frames(1);
        }
    drive->wait(1);
    EXPECT_EQ(bank().size(), words) << describe();
    solveLevel();
}

// Writes the damaged values after open(), when the preferences can be reached, and before
// launch(), so that the first start already meets them.
TEST_F(CrosswordPlay, DamagedSavesAreSetAsideAndPlayStartsCleanly) {
    open();
    securePrefs().setString(Chainlet::ChainletController::LevelSaveKey, "11#x");
    securePrefs().setString(Chainlet::Grid::pref_prog_key, "?#?");
    securePrefs().setString(Chainlet::Grid::pref_hint_key, "a|b");
    securePrefs().setString(CHLDataParser::pref_pl_vars_key, "6.75|");
    launch();
    reachBoard();
    EXPECT_EQ(level(), 1);
    std::vector<std::string> words = bankWords();
    std::ranges::sort(words);
    EXPECT_EQ(words, shippedWords(1));
    // The key may be gone or may hold a newly saved level; only the damaged text must not be there
    // any more.
    EXPECT_FALSE(securePrefs().has(Chainlet::ChainletController::LevelSaveKey) &&
                 securePrefs().getString(Chainlet::ChainletController::LevelSaveKey) == "11#x");
    EXPECT_EQ(std::ranges::count_if(log.errors, [](const std::string& line) { return contains(line, "set aside"); }),
              2);
    // The log goes on across the relaunch, so the count staying at 2 means that the second start
    // reported nothing new.
    relaunch();
    reachBoard();
    EXPECT_EQ(std::ranges::count_if(log.errors, [](const std::string& line) { return contains(line, "set aside"); }), 2)
        << "once, not at every start";
}

} // namespace

// Accepts either answer, the store or the message that the internet is required, so the result
// does not depend on the machine's network.
TEST_F(CrosswordPlay, TheStoreButtonAsksForTheNetworkAndThenOpensTheStore) {
    startAt(5);
    reachBoard();
    const auto store = find("BottomBar/Store");
    ASSERT_TRUE(store && store->button) << describe();
    drive->tap(store->rect.center());
    ASSERT_TRUE(drive->waitUntil([this] { return showing("WGStore") || sees("INTERNET REQUIRED"); }, 10)) << describe();
    if (showing("WGStore")) {
        EXPECT_EQ(PurchaseProxy::CurrentPurchasePoint(), TrackerPurchasePoints::Game_Store);
        // Closing the store may offer a free hint's video next: decline whatever comes.
        for (int step = 0; step < 10 && (showing("WGStore") || showing("WGFreeHintPopup")); ++step) {
            drive->wait(1);
            if (const auto close = find("Close"); close && close->reachable)
                drive->tap(close->rect.center());
        }
    } else {
        tap("OK");
    }
    // The button must be tappable again after either answer, so this check stands outside the two
    // branches.
    EXPECT_TRUE(drive->waitUntil(
        [this] {
            const auto again = find("BottomBar/Store");
            return again && again->button;
        },
        5))
        << "usable again once the answer came";
}

namespace {

// Drops the words without solveLevel(), because the drag and the tap must come before the next
// board does.
TEST_F(CrosswordPlay, TheBoardTakesNoDragOrTapFromTheLastWordToTheNextLevel) {
    startAt(12);
    reachBoard();
    const auto plan = solve();
    ASSERT_FALSE(plan.empty()) << describe();
    const auto all = slots(squares());
    for (const auto& [word, slot] : plan)
        drop(word, all[static_cast<std::size_t>(slot)]);
    // The level is won; while its end plays, a player drags a placed word off the board and taps another.
    const auto won = shownLetters();
    // Held at the first word's slot and swiped 600 down in two moves, which would take the word
    // off a board still in play.
    const engine::Vec2 grip = all[static_cast<std::size_t>(plan.front().second)].target;
    drive->swipe({grip, grip + engine::Vec2{0, 300}, grip + engine::Vec2{0, 600}});
    drive->tap(all[static_cast<std::size_t>(plan.back().second)].target);
    // Only two frames, so that the checks see the won board and not the next one.
    drive->frames(2);
    EXPECT_EQ(securePrefs().getString(Chainlet::Grid::pref_prog_key), "") << "nothing of the old board is saved";
    EXPECT_EQ(shownLetters(), won) << "the won board stays as it was won";
    drive->wait(1);
    reachBoard();
    for (const auto& [at, square] : squares())
        EXPECT_TRUE(square.letter.empty()) << "the next board starts empty at " << at.first << "," << at.second;
}

} // namespace

namespace {

// Level 7 decides which chapter the list is checked for; the answers come from the parser, and the
// screen is searched for them.
TEST_F(CrosswordPlay, TheLevelListShowsNumbersAndNeverAnAnswer) {
    startAt(7);
    tap("Levels");
    drive->wait(1.5);
    CHLDataParser& source = *CHLDataParser::Instance();
    const int chapter = source.GetChapterOfLevel(7);
    int tiles = 0;
    for (const Item& item : see())
        if (item.path.ends_with("/level_item"))
            ++tiles;
    // At least the chapter's own tiles, as the list may show others too. A chapter from 5 to 10
    // would need 10 - 5 + 1 = 6.
    EXPECT_GE(tiles, source.GetLastLevelInChapter(chapter) - source.GetFirstLevelInChapter(chapter) + 1) << describe();
    // Goes five levels past the chapter's end, so levels the player has not come to are searched
    // for answers as well.
    for (int level = source.GetFirstLevelInChapter(chapter); level <= source.GetLastLevelInChapter(chapter) + 5;
         ++level) {
        EXPECT_TRUE(std::ranges::any_of(see(), [&](const Item& item) { return item.text == std::to_string(level); }))
            << level;
        // An empty result means that no first word is known for the level, and there is nothing to
        // look for. The comparison ignores case, so an answer written in small letters would be
        // found too.
        const std::string word = source.GetKnownFirstWord(level);
        if (!word.empty()) {
            EXPECT_FALSE(
                std::ranges::any_of(see(), [&](const Item& item) { return engine::equalsIgnoreCase(item.text, word); }))
                << "level " << level << " shows its answer " << word << "\n"
                << describe();
        }
    }
}

} // namespace
