/*
 * Plays Brickwise through whole levels and compares the tiles on screen with the board's data, the
 * saved preferences and the coins. A bot reads the rows, makes swaps and finds the improving
 * moves, while the fixture prepares players and saved boards. A test usually sets the player's
 * level, saves it and relaunches so that the game starts from it, then calls play() to reach the
 * board. A board written by saveBoard() needs another relaunch before play() to take effect. The
 * player's level is the sign of a win: it rises before the popup that follows is continued.
 */
#include "core/app/App.h"
#include "core/economy/GameEcon.h"
#include "core/player/Player.h"
#include "core/player/Prefs.h"
#include "core/ports/GameBehavior.h"
#include "engine/draw/Graphic.h"
#include "engine/draw/Label.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"
#include "games/common/ClearPanel.h"
#include "games/common/PuzzleLanguage.h"
#include "games/wordbuild/BrickwiseBot.h"
#include "games/wordbuild/levels/BKWDataParser.h"
#include "games/wordbuild/play/BKWGameDataController.h"
#include "games/wordbuild/play/BrickwiseController.h"
#include "games/wordbuild/views/BKWGameUIController.h"
#include "games/wordbuild/views/Popups.h"
#include "shell/frame/SingleScreenBehavior.h"
#include "store/Purchases.h"
#include "support/PlayTest.h"
#include "support/WideLayout.h"
#include "ui/screens/UIScreenController.h"

#include <cstdio>
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

using namespace engine;
using namespace Brickwise;

namespace {

/// Plays the word-building game through the pointer alone: it reads the letters from the screen, and knows the
/// words a player would work out, from the board's data.
class WordBuildPlay : public PlayTest {
protected:
    WordBuildPlay() { options.game = "Brickwise"; }

    // The bot asks for the driver at each use, because the fixture is built before launch() has
    // started a game.
    BrickwiseBot bot{[this]() -> engine::Driver& { return *drive; }};

    static int level() { return App::Player()->level(); }
    static std::string coins() { return App::Player()->credits().toString(); }
    // Looked up afresh at each call, so these follow a relaunch, but they dereference the running
    // game's objects and need a launched game.
    static BKWGameDataController& data() { return *BKWGameDataController::Instance(); }
    static BKWGameMode& mode() { return BrickwiseController::Instance()->CurrentGameMode(); }

    /// Sets up a player who is past the tutorial, as a long-time player would be.
    void startAt(int playerLevel) {
        // The first launch is there to have a player to write the level to; the second starts the
        // game from what was saved.
        launch();
        App::Player()->setLevel(playerLevel);
        App::Player()->SaveState();
        relaunch();
    }

    /// Plays on from the main screen. The hint tutorials that offer a free hint are taken up unless kept.
    void play(bool keepHintOffers = false) {
        tap("Play");
        // Waits up to 15 seconds for a board that takes moves.
        ASSERT_TRUE(drive->waitUntil([this] { return boardReady(); }, 15)) << describe();
        drive->wait(1.5);
        if (!keepHintOffers)
            takeHintOffers();
    }

    // Both path parts must match and the button must be reachable, so the ordinary hint buttons
    // below the board do not count as an offer.
    std::optional<Item> hintOffer() const {
        for (Item& item : see())
            if (item.button && item.reachable && contains(item.path, "Popups/") && contains(item.path, "UseHint/"))
                return item;
        return std::nullopt;
    }

    // Tells a tutorial whose button has yet to appear from no tutorial at all, which
    // takeHintOffers() needs to know how long to wait.
    bool demoShowing() const {
        return std::ranges::any_of(see(), [](const Item& item) { return contains(item.path, "DemoPopup/"); });
    }

    void takeHintOffers() {
        // Takes at most three offers in a row. Finding none ends it at once, and the three seconds
        // after each tap let the hint play out.
        for (int offers = 0; offers < 3; ++offers) {
            // A hint tutorial places its button over the real one a moment after it opens.
            drive->waitUntil([this] { return hintOffer() || !demoShowing(); }, 5);
            // Looked up again, because the wait also ends when no tutorial is up or when its time
            // runs out.
            const auto offer = hintOffer();
            if (!offer)
                return;
            drive->tap(offer->rect.center());
            drive->wait(3);
        }
        // The free picker waits for the player to confirm the letter it picked.
        bot.reachBoard();
    }

    // Passed straight to the bot. Rows and slots count from 0 here, unlike the player's levels.
    bool boardReady() const { return bot.boardReady(); }
    std::optional<Item> slot(int row, int index) const { return bot.slot(row, index); }
    std::vector<std::string> rows() const { return bot.rows(); }
    void swap(int row1, int slot1, int row2, int slot2) { bot.swap(row1, slot1, row2, slot2); }
    bool improve() { return bot.improve(); }

    void tapSlot(int row, int index) {
        const auto item = slot(row, index);
        ASSERT_TRUE(item) << row << "/" << index << "\n" << describe();
        drive->tap(item->rect.center());
    }

    /// Plays the board to its end and continues from the popup that follows.
    void solve() {
        // A win is read from the level rising, so the number is kept first. Sixty moves bound the
        // loop, and it also ends when the bot finds no move that helps; the assertion then prints
        // the rows it was stuck on.
        const int before = level();
        for (int moves = 0; moves < 60 && level() == before; ++moves) {
            // A hint tutorial may come up meanwhile: the bot takes it as a player would.
            bot.reachBoard();
            if (!improve())
                break;
        }
        ASSERT_EQ(level(), before + 1) << ::testing::PrintToString(rows()) << "\n" << describe();
        // Collect takes the place of Continue where a chapter ends with a reward.
        ASSERT_TRUE(drive->waitUntil([this] { return find("Continue") || find("Collect"); }, 10)) << describe();
        bot.reachBoard();
    }

    /// Two free tiles of different letters in different rows, as a player would pick.
    static std::pair<std::pair<int, int>, std::pair<int, int>> freePair() {
        // Looks only in the first two rows. Given tiles cannot be picked, and different letters
        // make sure that the swap changes what the rows read. If no such pair exists, all four
        // numbers are 0, which names the same tile twice.
        const auto& all = data().BoardState()->activeLevelWordData;
        for (int s = 0; s < static_cast<int>(all[0].slots.size()); ++s)
            for (int t = 0; t < static_cast<int>(all[1].slots.size()); ++t)
                if (!all[0].slots[s]->isGiven && !all[1].slots[t]->isGiven &&
                    all[0].slots[s]->letter != all[1].slots[t]->letter)
                    return {{0, s}, {1, t}};
        return {};
    }

    // A hint turns letters into given ones, so the growth of this sum tells how many a hint
    // placed.
    static int givenLetters() {
        int given = 0;
        for (const WordRowData& row : data().BoardState()->activeLevelWordData)
            given += row.GetAmountOfGivenLetters();
        return given;
    }

    /// Saves a board of the puzzles' language as the game saves it, its words and letters as they show.
    static void saveBoard(const std::string& words, const std::vector<std::string>& letters) {
        // The words come joined by "|", and letters must hold one entry for each of them, in the
        // same order.
        const auto targets = split(words, '|');
        Json rows = Json::array();
        for (std::size_t r = 0; r < targets.size(); ++r) {
            Json slots = Json::array();
            // Split into characters, not bytes, so that "NAÑI" makes four slots and not five.
            const std::vector<std::string> row = characters(letters[r]);
            for (int i = 0; i < static_cast<int>(row.size()); ++i)
                slots.push_back({{"isGiven", false}, {"letter", row[static_cast<std::size_t>(i)]}, {"indexInRow", i}});
            rows.push_back({{"isSolved", false},
                            {"availableSlots", Json::array()},
                            {"slots", slots},
                            {"desiredWord", targets[r]}});
        }
        // The level and the board are saved under two keys, and both must list the same words. The
        // level is fixed at 5, so callers set the player to level 5 first. The keys depend on the
        // puzzles' language, so this belongs after a launch in the wanted locale.
        securePrefs().setString(puzzles::key(BKWGameMode::PP_SAVE_LEVEL),
                                writeJson({{"level", 5},
                                           {"chapter", 1},
                                           {"levelInChapter", 5},
                                           {"category", ""},
                                           {"words", targets},
                                           {"givens", std::vector<int>(targets.size(), 0)},
                                           {"fixedWordData", Json::array()}}));
        // Every word is written as still required and every row as unsolved, even where the
        // letters already spell the word.
        securePrefs().setString(puzzles::key(BKWGameMode::PP_SAVE_GAME),
                                writeJson({{"remainingRequiredWords", targets}, {"activeLevelWordData", rows}}));
    }
};

TEST_F(WordBuildPlay, TheTutorialLevelsAreWonBySwappingTheTilesShown) {
    launch();
    EXPECT_FALSE(find("DailyChallenge")) << "no challenge of this game can be played";
    play();
    EXPECT_EQ(rows(), (std::vector<std::string>{"OE", "TB"}));
    // E and T are fixed: neither can be picked, so tapping both swaps nothing.
    tapSlot(0, 1);
    // Had either fixed tile been picked, the two taps would have made a swap and changed both
    // rows.
    tapSlot(1, 0);
    drive->wait(1);
    EXPECT_EQ(rows(), (std::vector<std::string>{"OE", "TB"}));
    EXPECT_TRUE(sees("Swap two tiles"));
    // Skip stands clear of the hint buttons and their prices.
    const auto skip = find("SkipTutorial");
    ASSERT_TRUE(skip) << describe();
    // Goes through each item below the board, prices included, and not only the buttons.
    for (const Item& item : see())
        if (contains(item.path, "/LowerUI/")) {
            EXPECT_TRUE(item.rect.intersection(skip->rect).empty()) << item.path << " \"" << item.text << "\"";
        }

    // Trading the O for the B turns OE and TB into BE and TO, which wins the level. It counts at
    // once, before Continue is tapped.
    swap(0, 0, 1, 1);
    EXPECT_EQ(level(), 2);
    ASSERT_TRUE(drive->waitUntil([this] { return find("Continue").has_value(); }, 10)) << describe();
    tap("Continue");
    ASSERT_TRUE(drive->waitUntil([this] { return boardReady(); }, 15));
    EXPECT_EQ(rows(), (std::vector<std::string>{"UE", "SW"}));
    // The second step lights two tiles side by side: one hole holds both, with no shade between them.
    drive->wait(1.5);
    // Trading the U for the W gives WE and SU. The second row is still to be put right, so the
    // tutorial goes on to its next step.
    swap(0, 0, 1, 1);
    ASSERT_EQ(rows(), (std::vector<std::string>{"WE", "SU"}));
    drive->wait(1.5);
    const auto* tutorial = findComponent<BrickwiseFTUXDemoWindow>();
    ASSERT_TRUE(tutorial) << describe();
    std::vector<Rect> holes;
    // Holes that are not active in the tree are left out, as they let nothing show through.
    for (const Ref<Node>& hole : tutorial->background->holes)
        if (hole && hole->activeInTree())
            holes.push_back(hole->worldRect());
    ASSERT_EQ(holes.size(), 1u) << "step " << tutorial->state << " " << ::testing::PrintToString(rows());
    // The single hole must cover the centres of both the S and the U, the two tiles the player is
    // now asked to swap.
    for (const int index : {0, 1})
        EXPECT_TRUE(
            holes[0].contains(BKWGameUIController::Instance()->GetTileSlot(1, index)->node().worldRect().center()))
            << "tile " << index << " of the second row";
    solve();
    EXPECT_EQ(level(), 3);
    EXPECT_FALSE(sees("Swap two tiles")) << "the tutorial is over";
}

TEST_F(WordBuildPlay, ASwapIsSavedAndARestartPutsBackEveryTile) {
    startAt(3);
    play();
    const std::vector<std::string> dealt = rows();
    // Reads the count from the saved tracking and not from the running game, so it also proves
    // that the count was written.
    const auto attempts = [] {
        return asInt(member(*parseJson(securePrefs().getString(BKWGameMode::PP_SAVE_LEVEL_TRACKING)), "att"));
    };
    // A tile dropped on no tile flies back and counts no attempt.
    const auto from = slot(0, 0);
    // The drag ends near the bottom of the window, away from the rows of tiles.
    drive->swipe({from->rect.center(), from->rect.center() + Vec2(20, 40), {270, 880}});
    drive->wait(1);
    EXPECT_EQ(rows(), dealt);
    EXPECT_EQ(attempts(), 0);

    const auto [a, b] = freePair();
    swap(a.first, a.second, b.first, b.second);
    // The rest compares one and the same board, so the swap must not have won the level.
    ASSERT_EQ(level(), 3);
    const std::vector<std::string> played = rows();
    EXPECT_NE(played, dealt);
    EXPECT_EQ(attempts(), 1);
    // Given letters are kept apart from the words the rows show, so the restart must bring back
    // both.
    const int given = givenLetters();

    relaunch();
    play();
    EXPECT_EQ(rows(), played);
    EXPECT_EQ(givenLetters(), given);
    EXPECT_EQ(attempts(), 1);
}

TEST_F(WordBuildPlay, AWideWindowSetsTheBoardBesideItsButtonsAndATallOneStacksThemAgain) {
    // The size is set before launching, so the board is first laid out wide and not merely
    // stretched later.
    options.size = Vec2(1600, 900);
    houseAds = true;
    launch();
    // Past the offer to turn the ads off, which a player meets once.
    engine::prefs().setInt("seen_adscontrol", 1);
    startAt(30);
    play();
    expectBesideWhenWideAndStackedWhenTall(*this, "/BoardContents/", {"Screen_game/LowerUI/"});
}

TEST_F(WordBuildPlay, ThePickerFollowsTheBoardWhenTheWindowChangesShapeAndKeepsTheChoice) {
    options.size = Vec2(1600, 900);
    launch();
    engine::prefs().setInt("seen_adscontrol", 1);
    startAt(30);
    play();
    // Each copy the picker offers lies over its own tile, where a press reaches it.
    const auto picksOverTheirTiles = [this] {
        // Counts the tiles on offer while checking each one. "/PickerSlot_1_2/" stands for row 1,
        // index 2, and a path that does not yield both numbers is passed over.
        int picks = 0;
        for (const Item& item : drive->see(true)) {
            int row = -1, index = -1;
            const std::size_t at = item.path.find("/PickerSlot_");
            if (at == std::string::npos || !item.path.ends_with("/Pick") ||
                std::sscanf(item.path.c_str() + at, "/PickerSlot_%d_%d/", &row, &index) != 2)
                continue;
            const auto tile = slot(row, index);
            EXPECT_TRUE(item.reachable && item.inWindow) << item.path << "\n" << describe();
            EXPECT_TRUE(tile && tile->rect.contains(item.rect.center())) << item.path << "\n" << describe();
            ++picks;
        }
        return picks;
    };
    const std::string before = coins();
    const int given = givenLetters();
    tap("LowerUI/PickerHint/HintButton");
    ASSERT_TRUE(drive->waitUntil([this] { return sees("Choose a letter"); }, 5)) << describe();
    drive->wait(1);
    const int offered = picksOverTheirTiles();
    // Without this, a picker that offered nothing would satisfy the later comparison with 0 equal
    // to 0.
    ASSERT_GT(offered, 0) << describe();

    drive->resize({540, 960});
    drive->wait(1);
    // Narrowing the window must move every copy with its tile and lose none of them.
    EXPECT_EQ(picksOverTheirTiles(), offered);
    EXPECT_TRUE(sees("Choose a letter")) << describe();
    tap("Pick");
    ASSERT_TRUE(drive->waitUntil([this] { return sees("Confirm your choice"); }, 2)) << describe();

    // Wide again: the choice stands, and is confirmed where the buttons now are.
    drive->resize({1600, 900});
    drive->wait(1);
    // Once a letter is picked only its own copy is left, and it must be the one that survives the
    // resize.
    EXPECT_EQ(picksOverTheirTiles(), 1);
    EXPECT_TRUE(sees("Confirm your choice")) << describe();
    tap("Confirm");
    drive->wait(3);
    // Confirming places exactly one letter, and only now is the price taken.
    EXPECT_EQ(givenLetters(), given + 1);
    EXPECT_NE(coins(), before);
    EXPECT_TRUE(boardReady()) << describe();
}

TEST_F(WordBuildPlay, AnExtraWordCountsOnceALevel) {
    startAt(5);
    // The board asks for TAB, but the letters B, T and A can also spell BAT, a word the level does
    // not require.
    saveBoard("TAB|DOG", {"BTA", "ODG"});
    relaunch();
    play();
    ASSERT_EQ(rows(), (std::vector<std::string>{"BTA", "ODG"}));
    const int before = securePrefs().getInt("extra_progress");
    // Trading the last two tiles turns BTA into BAT, which counts as an extra word without solving
    // the row.
    swap(0, 1, 0, 2);
    EXPECT_EQ(rows()[0], "BAT");
    EXPECT_EQ(securePrefs().getInt("extra_progress"), before + 1);
    // Goes to BTA and back to BAT, so the same word is built a second time within the level.
    swap(0, 1, 0, 2);
    swap(0, 1, 0, 2);
    EXPECT_EQ(rows()[0], "BAT");
    EXPECT_EQ(securePrefs().getInt("extra_progress"), before + 1) << "the same word again counts nothing";
    // BAT becomes ABT, which leaves the row unsolved for the bot to finish.
    swap(0, 0, 0, 1);
    solve();
    // The list belongs to one level: after the win BAT is no longer in it, and it reads back as a
    // single empty string.
    EXPECT_EQ(securePrefs().getStringArray("extra_words_collected"), std::vector<std::string>{""});
}

TEST_F(WordBuildPlay, ASpanishBoardWithEnyesShowsThemAndTakesTheirWordsAndExtraWords) {
    // The locale has to be set before startAt(), since saveBoard() stores the board under the keys
    // of the language then in use.
    options.locale = "es-MX";
    startAt(5);
    saveBoard("NIÑO|AÑO", {"NAÑI", "OÑO"});
    relaunch();
    play();
    // The rows hold words in their packed form, so expected words are packed as well before
    // comparing.
    const auto packed = [](const std::vector<std::string>& words) {
        std::vector<std::string> each;
        for (const std::string& word : words)
            each.push_back(puzzles::packed(word));
        return each;
    };
    ASSERT_EQ(rows(), packed({"NAÑI", "OÑO"})) << describe();
    // Asserted before the slot's text is read, as the slot is optional.
    ASSERT_TRUE(slot(1, 1));
    EXPECT_EQ(slot(1, 1)->text, "Ñ") << "the tile shows the letter itself";

    const int before = securePrefs().getInt("extra_progress");
    // Trading the second and fourth tiles turns NAÑI into NIÑA, while the row asks for NIÑO.
    swap(0, 1, 0, 3);
    EXPECT_EQ(rows()[0], puzzles::packed("NIÑA"));
    EXPECT_EQ(securePrefs().getInt("extra_progress"), before + 1) << "NIÑA is an extra word";
    // The list keeps the word in its ordinary spelling, not packed.
    EXPECT_THAT(securePrefs().getStringArray("extra_words_collected"), testing::Contains("NIÑA"));

    relaunch();
    play();
    EXPECT_EQ(rows(), packed({"NIÑA", "OÑO"})) << "the saved board keeps its Ñ tiles";
    solve();
    EXPECT_THAT(log.errors, testing::IsEmpty());
}

TEST_F(WordBuildPlay, TheThreeHintsCostWhatTheyShowAndWithTooFewCoinsTheGameOffersCoins) {
    startAt(40);
    // The offers are kept, because the free hint is checked step by step below.
    play(true);
    EXPECT_TRUE(sees("120") && sees("240") && sees("650")) << describe();
    ASSERT_EQ(coins(), "500");
    // A missing or unreadable save counts as an empty object, so the lookup itself never fails on
    // it.
    const auto counters = [](const char* key) {
        const auto saved = parseJson(securePrefs().getString(BKWGameMode::PP_SAVE_LEVEL_TRACKING, "{}"));
        return asInt(member(saved.value_or(Json::object()), key));
    };
    // The hint tutorial's hint is free: it counts as a free hint and costs nothing.
    int given = givenLetters();
    ASSERT_TRUE(hintOffer()) << describe();
    takeHintOffers();
    EXPECT_EQ(givenLetters(), given + 1);
    EXPECT_EQ(coins(), "500");
    // Free and paid hints have counters of their own, and an accepted offer must not raise the
    // paid one.
    EXPECT_EQ(counters("fhnt"), 1);
    EXPECT_EQ(counters("hnts"), 0);

    given = givenLetters();
    tap("LowerUI/Hint/HintButton");
    drive->wait(3);
    // 500 - 120 = 380.
    EXPECT_EQ(coins(), "380");
    EXPECT_EQ(counters("hnts"), 1);
    EXPECT_EQ(givenLetters(), given + 1);

    given = givenLetters();
    tap("LowerUI/PickerHint/HintButton");
    ASSERT_TRUE(drive->waitUntil([this] { return sees("Choose a letter"); }, 5)) << describe();
    EXPECT_TRUE(sees("Choose a letter"));
    tap("Pick");
    tap("Confirm");
    drive->wait(3);
    // 380 - 240 = 140. The picker takes its price with the confirmed letter and counts as the
    // second paid hint.
    EXPECT_EQ(coins(), "140");
    EXPECT_EQ(givenLetters(), given + 1);
    EXPECT_EQ(counters("hnts"), 2);

    tap("LowerUI/MegaHint/HintButton");
    // The mega hint costs 650 and only 140 is left, so the store opens instead and nothing is
    // charged.
    ASSERT_TRUE(drive->waitUntil([this] { return showing("WGStore"); }, 5)) << describe();
    EXPECT_EQ(PurchaseProxy::CurrentPurchasePoint(), TrackerPurchasePoints::Game_Hint_OOC);
    EXPECT_EQ(coins(), "140");
    // Closing the store without buying may offer a free hint's video next: decline whatever comes.
    for (int step = 0; step < 10 && (showing("WGStore") || showing("WGFreeHintPopup")); ++step) {
        drive->wait(1);
        if (const auto close = find("Close"); close && close->reachable)
            drive->tap(close->rect.center());
    }
    drive->wait(1);
    ASSERT_FALSE(showing("WGStore")) << describe();

    App::Player()->AddCredits(Decimal(1000), "Test");
    given = givenLetters();
    tap("LowerUI/MegaHint/HintButton");
    drive->wait(3);
    // 140 + 1000 - 650 = 490.
    EXPECT_EQ(coins(), "490");
    // The mega hint counts nothing, unless it finished the level, whose counters then are gone.
    if (level() == 40) {
        EXPECT_EQ(counters("hnts"), 2);
    }
    // The hint gives up to three letters, fewer when fewer words are left, and may give more;
    // hence a lower bound.
    EXPECT_GE(givenLetters(),
              given + std::min(3, static_cast<int>(data().BoardState()->remainingRequiredWords.size())));
}

TEST_F(WordBuildPlay, TheFirstChaptersEndPaysOnceAndRaisesTheDifficultyAfterFewHints) {
    startAt(10);
    play();
    const Decimal start = App::Player()->credits();
    // Two wins lead from level 10 to 12, the last level of the chapter.
    solve();
    solve();
    EXPECT_EQ(level(), 12);
    // The last level is played without solve(), which would tap on through the popup before the
    // coins could be checked.
    for (int moves = 0; moves < 60 && level() == 12; ++moves)
        if (!improve())
            break;
    ASSERT_EQ(level(), 13);
    const std::string paid = (start + *GameEcon::ChapterClearedReward).toString();
    // The reward is already in the balance while the popup is still up. Collect must add nothing,
    // and neither may the restart further down.
    EXPECT_EQ(coins(), paid) << "paid with the level's advance";
    ASSERT_TRUE(drive->waitUntil([this] { return find("Collect").has_value(); }, 10)) << describe();
    EXPECT_TRUE(sees("CHAPTER CLEAR"));
    tap("Collect");
    drive->wait(4);
    EXPECT_EQ(coins(), paid) << "the coins only fly";
    // No paid hint was used, and the difficulty rises to 12.25; the chapter played with six paid
    // hints stays at 12.
    EXPECT_FLOAT_EQ(securePrefs().getFloat(BKWDataParser::PP_LevelDifficulty, 0), 12.25f);
    relaunch();
    EXPECT_EQ(coins(), paid);
}

TEST_F(WordBuildPlay, AChapterWithManyPaidHintsKeepsItsDifficulty) {
    // The last level of the tenth chapter has letters enough for six hints.
    startAt(120);
    // Six hints at 120 each come to 720, more than the 500 coins a player starts with.
    App::Player()->AddCredits(Decimal(2000), "Test");
    play();
    const Decimal before = App::Player()->credits();
    for (int hints = 0; hints < 6 && level() == 120; ++hints) {
        tap("LowerUI/Hint/HintButton");
        // Each hint has to finish its animation before the next is asked for.
        drive->waitUntil([] { return !BKWGameUIController::Instance()->IsAnimationInProgress(); }, 5);
    }
    // 6 * 120 = 720. This also proves that no hint ended the level early, which would have stopped
    // the loop with fewer paid.
    ASSERT_EQ((before - App::Player()->credits()).toString(), "720") << "six paid hints";
    for (int moves = 0; moves < 60 && level() == 120; ++moves)
        if (!improve())
            break;
    ASSERT_EQ(level(), 121);
    EXPECT_FLOAT_EQ(securePrefs().getFloat(BKWDataParser::PP_LevelDifficulty, 0), 12);
}

TEST_F(WordBuildPlay, GeneratedLevelsFollowTheDifficultyAndTheHighestStillPlays) {
    struct Case {
        int level;
        float difficulty;
    };
    // Each case runs in a game of its own, started here and closed at the end of the loop.
    for (const Case c : {Case{121, 12.25f}, Case{132, 17.75f}, Case{133, 40}}) {
        launch();
        App::Player()->setLevel(c.level);
        App::Player()->SaveState();
        // Written between the two launches, so that the second one deals the level from this
        // difficulty.
        securePrefs().setFloat(BKWDataParser::PP_LevelDifficulty, c.difficulty);
        // The level in progress would win over the one asked for.
        securePrefs().remove(BKWGameMode::PP_SAVE_LEVEL);
        relaunch();
        play();
        std::vector<int> lengths;
        for (const std::string& word : mode().ActiveLevel()->words)
            lengths.push_back(static_cast<int>(word.size()));
        // The permitted word lengths follow from the difficulty and the level's place among the
        // generated ones. The dealt words must match one combination, in the same order.
        const auto& choices = lengthCombinations(difficultyValue(c.difficulty, generatedSlot(c.level)));
        EXPECT_NE(std::ranges::find(choices, lengths), choices.end())
            << c.level << " " << ::testing::PrintToString(mode().ActiveLevel()->words) << " "
            << BKWDataParser::Instance()->LevelDifficulty();
        EXPECT_EQ(static_cast<int>(rows().size()), static_cast<int>(lengths.size()));
        solve();
        EXPECT_EQ(level(), c.level + 1);
        close();
    }
}

TEST_F(WordBuildPlay, ADamagedOrMisfitSavedBoardIsDealtAnew) {
    startAt(5);
    // The first row has two letters for the three of TAB, so the tiles cannot be put back. The
    // words themselves are sound and must be kept.
    saveBoard("TAB|DOG", {"BT", "ODG"});
    relaunch();
    play();
    EXPECT_EQ(rows().size(), 2u);
    EXPECT_EQ(rows()[0].size(), 3u) << "dealt anew, the saved level kept";
    EXPECT_EQ(mode().ActiveLevel()->words, (std::vector<std::string>{"TAB", "DOG"}));
    // The log tells the two cases apart: a board that does not fit here, and text that does not
    // parse below.
    EXPECT_TRUE(log.saw("does not fit"));
    solve();

    // The text breaks off after the key, so it cannot be parsed at all. The game has to deal some
    // level in its place and not fail.
    securePrefs().setString(BKWGameMode::PP_SAVE_LEVEL, "{\"level\":");
    relaunch();
    play();
    EXPECT_FALSE(rows().empty());
    EXPECT_TRUE(log.saw("damaged"));
}

TEST_F(WordBuildPlay, ARowPutBackAlreadySpellingItsWordCountsOnceTheBoardIsUp) {
    // As a close leaves the board between a hint that placed the last letter and the judging of its row.
    startAt(5);
    // SUN is already spelled, yet its row is saved as unsolved and the word as still required.
    saveBoard("SUN|NOVA", {"SUN", "NOAV"});
    relaunch();
    play();
    EXPECT_TRUE(data().BoardState()->activeLevelWordData[0].isSolved) << testing::PrintToString(rows());
    // Putting the board back must both mark the row and strike its word, or the level could not be
    // won with NOVA alone.
    EXPECT_EQ(data().BoardState()->remainingRequiredWords, std::vector<std::string>{"NOVA"});
    solve();
    EXPECT_EQ(level(), 6);
}

TEST_F(WordBuildPlay, AWonBoardLeftInTheSaveIsSetAsideAndThePlayersLevelIsDealt) {
    startAt(5);
    saveBoard("SUN|NOVA", {"SUN", "NOVA"});
    // Turns the saved board into a finished one: no words required and every row solved, while the
    // player's level is still 5.
    Json won = *parseJson(securePrefs().getString(BKWGameMode::PP_SAVE_GAME));
    won["remainingRequiredWords"] = Json::array();
    for (Json& row : won["activeLevelWordData"])
        row["isSolved"] = true;
    securePrefs().setString(BKWGameMode::PP_SAVE_GAME, writeJson(won));
    relaunch();
    play();
    // Other words prove that a new board was dealt. Keeping the old one would leave nothing to
    // play and no way to win.
    EXPECT_NE(mode().ActiveLevel()->words, (std::vector<std::string>{"SUN", "NOVA"}));
    EXPECT_TRUE(log.saw("already won"));
    solve();
    EXPECT_EQ(level(), 6);
}

TEST_F(WordBuildPlay, ComingBackToTheBoardFromTheWeekendEventWinsOneLevelAWin) {
    startAt(5);
    // One swap is enough to win: trading the last letters turns TAG and DOB into TAB and DOG.
    saveBoard("TAB|DOG", {"TAG", "DOB"});
    relaunch();
    play();
    // The weekend event's Continue shows the board that is on show already.
    App::getBehavior()->WildWeekedOnContinue();
    drive->wait(1);
    swap(0, 2, 1, 2);
    // Showing the board a second time must not make the win count twice, which would lead to level
    // 7.
    EXPECT_EQ(level(), 6);
}

} // namespace

TEST_F(WordBuildPlay, TheFreeMegaHintIsShownAndJudgedAsThePaidOneAndTheLevelStaysWinnable) {
    // Past the plain hint's tutorial, so that the mega hint's offers its free hint.
    launch();
    App::Player()->setLevel(45);
    // With the plain hint marked as used and the mega hint not, the tutorial that comes up is the
    // mega hint's.
    Prefs::SetHasUsedHint(true);
    Prefs::SetHasUsedHintMega(false);
    App::Player()->SaveState();
    relaunch();
    play(true);
    ASSERT_TRUE(showing("WGHintMegaDemoPopup")) << describe();
    const std::string before = coins();
    const int given = givenLetters();
    // Taken before the hint, which can complete words and so shorten the list.
    const auto remaining = data().BoardState()->remainingRequiredWords.size();
    const auto offer = hintOffer();
    ASSERT_TRUE(offer) << describe();
    drive->tap(offer->rect.center());
    ASSERT_TRUE(drive->waitUntil([] { return !BKWGameUIController::Instance()->IsAnimationInProgress(); }, 10));
    drive->wait(3);

    EXPECT_EQ(coins(), before) << "free";
    // With five words left at least three letters must come; with two left, at least two.
    EXPECT_GE(givenLetters(), given + std::min(3, static_cast<int>(remaining)));
    EXPECT_TRUE(Prefs::HasUsedHintMega());
    // The hint may or may not finish the level, depending on the board dealt. The saved counters
    // and the old rows can be checked only if it did not.
    if (level() == 45) {
        // On screen as in the data, and every row that the hint completed is judged solved.
        std::vector<std::string> inData;
        for (const WordRowData& row : data().BoardState()->activeLevelWordData) {
            inData.push_back(row.GetCurrentWord());
            // A hint can complete a row without any swap, so the row must be judged after the hint
            // as well.
            if (row.GetCurrentWord() == row.desiredWord()) {
                EXPECT_TRUE(row.isSolved) << row.desiredWord();
            }
        }
        EXPECT_EQ(rows(), inData);
        const auto saved = parseJson(securePrefs().getString(BKWGameMode::PP_SAVE_LEVEL_TRACKING, "{}"));
        // Counts as one free hint and no paid one, like the plain hint's offer.
        EXPECT_EQ(asInt(member(saved.value_or(Json::object()), "fhnt")), 1);
        EXPECT_EQ(asInt(member(saved.value_or(Json::object()), "hnts")), 0);
        solve();
    } else {
        // The hint built the last words: the level is won, and play goes on.
        ASSERT_TRUE(drive->waitUntil([this] { return find("Continue") || find("Collect"); }, 10)) << describe();
        bot.reachBoard();
    }
    // Both ways meet here: the level is won exactly once, by the bot or by the hint itself.
    EXPECT_EQ(level(), 46);
    EXPECT_TRUE(boardReady()) << describe();
}

TEST_F(WordBuildPlay, TheClearPopupStandsOnTheExclusiveScreenAndHandsPlayBack) {
    startAt(5);
    play();
    // Copied before the win, as the active level is replaced while the popup is still to be
    // compared with the old one.
    const std::vector<std::string> words = mode().ActiveLevel()->words;
    const LevelData cleared = *mode().ActiveLevel();
    const int levels = BKWDataParser::Instance()->GetNumLevelsPerChapter(cleared.chapter);
    // With a whole percentage every way of rounding gives the same text, and the check below would
    // show nothing.
    ASSERT_NE(cleared.levelInChapter * 100 % levels, 0) << "a share that is not a whole percent";
    // Played without solve(), so that the popup stays up to be looked at.
    for (int moves = 0; moves < 60 && level() == 5; ++moves)
        if (!improve())
            break;
    ASSERT_EQ(level(), 6);
    ASSERT_TRUE(drive->waitUntil([this] { return find("Continue").has_value(); }, 10)) << describe();
    // The chapter's share rounds as every game's does.
    EXPECT_TRUE(sees(chapterPercentText(cleared.levelInChapter, levels) + "%")) << describe();
    UIScreenController& screens = *UIScreenController::Instance();
    EXPECT_EQ(screens.CurrentScreenId(), SingleScreenBehavior::ExclusiveScreenId);
    EXPECT_EQ(App::getBehavior()->getSceneType(), SceneType::Other);
    EXPECT_TRUE(sees(join(words, "  "))) << "the words just built stand over the board\n" << describe();
    // find() must not see Pause under the popup; it has to come back once the next board is ready.
    EXPECT_FALSE(find("Pause")) << "play's buttons are covered";
    for (const Item& item : see()) {
        // The player is already at level 6, but the title behind the popup must still name the
        // level just finished.
        if (contains(item.path, "TopBar/") && item.text.starts_with("Level ")) {
            EXPECT_EQ(item.text, "Level 5") << "the finished level's title stays under its popup";
        }
    }

    tap("Continue");
    ASSERT_TRUE(drive->waitUntil([this] { return boardReady(); }, 15)) << describe();
    EXPECT_EQ(screens.CurrentScreenId(), UIScreenController::GameScreenId);
    EXPECT_TRUE(find("Pause")) << describe();
    // The level under the exclusive screen kept its handlers once: the next win is one level.
    solve();
    EXPECT_EQ(level(), 7);
}

TEST_F(WordBuildPlay, TapsWhileASwapIsFlyingMakeTheNextSwapWhole) {
    startAt(32);
    play();
    // Refers to the live board, so letters read through it change as swaps are made.
    const auto& board = data().BoardState()->activeLevelWordData;
    ASSERT_GE(board.size(), 3u) << ::testing::PrintToString(rows());
    const auto [a, b] = freePair();
    // The next pair: a tile of a row that a tile is flying into, and one of a row at rest.
    const auto freeIn = [&](int row, int except, char unlike) {
        // Gives the first free slot of a row, or -1 if there is none. An except of -1 leaves out
        // no slot, and an unlike of 0 matches no letter.
        for (int s = 0; s < static_cast<int>(board[row].slots.size()); ++s)
            if (s != except && !board[row].slots[s]->isGiven && board[row].slots[s]->letter != unlike)
                return s;
        return -1;
    };
    // Prefers another tile in the first tile's row and falls back to the second tile's row. Both
    // rows are receiving a tile when it is tapped.
    int cRow = a.first, c = freeIn(a.first, a.second, 0);
    if (c < 0)
        std::tie(cRow, c) = std::pair{b.first, freeIn(b.first, b.second, 0)};
    ASSERT_GE(c, 0) << ::testing::PrintToString(rows());
    // The third row takes no part in the first swap. A different letter makes sure that the second
    // swap can be seen in the rows.
    const int d = freeIn(2, -1, board[cRow].slots[c]->letter);
    ASSERT_GE(d, 0) << ::testing::PrintToString(rows());
    // Worked out before any tap by trading single characters, each of which stands for one tile.
    // The four tiles are distinct, so neither swap undoes the other.
    std::vector<std::string> expected = rows();
    std::swap(expected[a.first][a.second], expected[b.first][b.second]);
    std::swap(expected[cRow][c], expected[2][d]);

    tapSlot(a.first, a.second);
    tapSlot(b.first, b.second);
    tapSlot(cRow, c);
    // Proves that the third tap came while the first swap was still in flight; otherwise the test
    // would only cover two swaps in turn.
    ASSERT_TRUE(BKWGameUIController::Instance()->GetTileSlot(b.first, b.second)->isMoving) << "tapped mid-flight";
    tapSlot(2, d);
    ASSERT_TRUE(drive->waitUntil([] { return !BKWGameUIController::Instance()->IsAnimationInProgress(); }, 5));
    drive->wait(0.5);
    std::vector<std::string> held;
    for (const WordRowData& row : board)
        held.push_back(row.GetCurrentWord());
    // The rows could agree with the plan while the data does not, or the other way round, so both
    // are compared.
    EXPECT_EQ(rows(), held) << "what the rows show is what the board holds";
    EXPECT_EQ(rows(), expected) << "both swaps were made whole";
    EXPECT_FALSE(BKWGameUIController::Instance()->IsGameInputInProgress());
    for (const Ref<WordRow>& row : BKWGameUIController::Instance()->getRows())
        for (const Ref<TileSlot>& slot : row->TileSlots) {
            ASSERT_TRUE(slot->Tile());
            // Each tile must end in its own slot, with the slot's letter, at rest and no longer
            // selected. A tile left behind by the overlapping flights would fail here.
            EXPECT_EQ(slot->Tile()->Letter(), slot->letterName->text[0]) << "a tile stands in its own slot";
            EXPECT_LT(glm::distance(slot->Tile()->node().worldPosition(), slot->node().worldPosition()), 0.01f);
            EXPECT_FALSE(slot->Tile()->isSelected);
        }
    solve();
}

TEST_F(WordBuildPlay, ATapJustAfterContinueReachesTheNextBoard) {
    startAt(5);
    play();
    for (int moves = 0; moves < 60 && level() == 5; ++moves)
        if (!improve())
            break;
    ASSERT_EQ(level(), 6);
    ASSERT_TRUE(drive->waitUntil([this] { return find("Continue").has_value(); }, 10)) << describe();
    // Lets the popup settle before it is tapped, so that only its fading out overlaps with the
    // next board.
    drive->wait(1);
    tap("Continue");
    // The popup is still fading out when the next board is up: the press goes through it to the tile.
    ASSERT_TRUE(drive->waitUntil([] { return !BKWGameUIController::Instance()->getRows().empty(); }, 2));
    drive->wait(0.1);
    // Makes sure that the press really has a popup in its way; had it already gone, the tap would
    // prove nothing.
    ASSERT_TRUE(std::ranges::any_of(see(), [](const Item& item) { return contains(item.path, "Popups/"); }))
        << "the popup is still on its way out\n"
        << describe();
    // Taken from the new board, as the tiles of the finished one are no longer in play.
    const auto [a, b] = freePair();
    const TileSlot& pressed = *BKWGameUIController::Instance()->GetTileSlot(a.first, a.second);
    tapSlot(a.first, a.second);
    // Compares addresses, so it must be this very tile that was picked, not another with the same
    // letter.
    EXPECT_EQ(BKWGameUIController::Instance()->SelectedTile1(), &pressed) << describe();
}
