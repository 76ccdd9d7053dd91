// The hidden-word game played by pointer: the tutorial, guesses and their colours, hints, restarts, the chapter
// reward, generated chapters and a daily-challenge stage served by a port of the test's own.

#include "core/app/App.h"
#include "core/economy/GameEcon.h"
#include "core/player/Player.h"
#include "core/player/Prefs.h"
#include "core/ports/PlayModePort.h"
#include "engine/storage/Files.h"
#include "engine/storage/Resources.h"
#include "engine/values/Text.h"
#include "games/common/BurrowlyWordList.h"
#include "games/hiddenword/levels/BWDataParser.h"
#include "games/hiddenword/play/BurrowlyController.h"
#include "games/hiddenword/views/GameViews.h"
#include "support/PlayTest.h"
#include "ui/look/Controls.h"

using namespace Burrowly;

namespace {

// Hands out one fixed stage: currentWordStage returns a copy of the same values on each call, so a
// newly made port serves an identical stage and carries no progress of its own between runs.
struct StagePort : PlayModePort {
    WordStage stage{.levelName = "MORNING 1",
                    .word = "stare",
                    .index = 0,
                    .availableLetters = 10,
                    .guessesAllowed = 3,
                    .reward = engine::Decimal(40)};
    std::vector<std::string> found;

    bool playingChallenge() override { return true; }
    std::optional<WordStage> currentWordStage() override { return stage; }
    // Both arguments go into one string: a word that completes the stage is kept with a trailing
    // "!".
    void foundWord(const std::string& word, bool completes) override { found.push_back(word + (completes ? "!" : "")); }
};

// SetUp only chooses the game. Each test calls launch itself, so that it can first set what the
// start depends on, such as the window size, the locale or the banner. Most then go through
// resumeAt to store a level and coins, and openGame to reach the board.
class HiddenWordPlay : public PlayTest {
protected:
    void SetUp() override { options.game = "Burrowly"; }
    // The port is installed statically rather than in the fixture, so a stage left in place would
    // reach the next test.
    void TearDown() override { Port<PlayModePort>::install(nullptr); }

    // The controller is looked up anew on every call, so no reference outlives a relaunch. It is
    // dereferenced unchecked: the board must have been opened first.
    static BurrowlyController& play() { return *BurrowlyController::Instance(); }
    static int level() { return App::Player()->level(); }
    static engine::Decimal coins() { return App::Player()->credits(); }

    // Needs a running app, because it writes through App::Player. The state is saved before the
    // relaunch so that the game loads this level and these coins as a returning player's. The coin
    // expectations below count from the default of 500.
    void resumeAt(int playerLevel, int credits = 500) {
        App::Player()->setLevel(playerLevel);
        App::Player()->SetCredits(credits);
        App::Player()->SaveState();
        relaunch();
    }

    void openGame() {
        tap("Play");
        drive->wait(2);
    }

    /// Taps the keyboard's key of that letter.
    void key(char letter) {
        // The comparison is exact, so the letter must be in the case shown on the key. The screen
        // is read again for every letter, and a key that is covered or missing throws instead of
        // tapping something else.
        for (const Item& item : see())
            if (item.button && item.reachable && engine::contains(item.path, "/Keyboard/Key") &&
                item.text == std::string(1, letter))
                return drive->tap(item.rect.center());
        throw std::runtime_error(fmt::format("no key {}; on screen:\n{}", letter, describe()));
    }

    // For buttons whose name alone is ambiguous: the end of the path, such as
    // "UseHint/HintButton", picks the popup's button and not the board's own HintButton.
    void tapPath(std::string_view ending) {
        for (const Item& item : see())
            if (item.button && item.reachable && item.path.ends_with(ending))
                return drive->tap(item.rect.center());
        throw std::runtime_error(fmt::format("no \"{}\" to tap; on screen:\n{}", ending, describe()));
    }

    // There is no submit key: the last letter fills the row and sends the guess. The longer wait
    // at the end lets the result settle before a test reads it; for five letters the waits add up
    // to 5 * 0.35 + 1.2 = 2.95 seconds.
    void type(const std::string& word) {
        for (char letter : word) {
            key(letter);
            drive->wait(0.35);
        }
        drive->wait(1.2);
    }

    /// The history's rows that hold a guess, oldest first, as letters and as the colours' initials.
    static std::vector<std::pair<std::string, std::string>> guesses() {
        std::vector<std::pair<std::string, std::string>> rows;
        for (const auto& row : play().submittedWords->rows()) {
            std::string letters, colours;
            for (const BRWLetterTile* tile : row) {
                letters += tile->letter();
                // Any state other than the two matches becomes a dot, including a tile not
                // coloured yet, so read the rows only after the guess has been revealed.
                colours += tile->currentHighlightState == TileStatus::Correct       ? 'C'
                           : tile->currentHighlightState == TileStatus::NearCorrect ? 'N'
                                                                                    : '.';
            }
            // Unused rows hold no letters. Leaving them out makes the size of the result the
            // number of guesses made.
            if (!letters.empty())
                rows.emplace_back(letters, colours);
        }
        return rows;
    }

    /// A real word of the hidden word's length, other than it, spelled with the keyboard's letters.
    static std::vector<std::string> wordsOnTheKeyboard(int most) {
        const std::string pool = play().CurrentLevel->letterPool();
        const std::string hidden = play().RequiredWord();
        std::vector<std::string> words;
        // Words are drawn at random, so the number of tries is bounded and fewer than asked for
        // may come back. Callers check the size before they use the words.
        for (int tries = 0; tries < 20000 && static_cast<int>(words.size()) < most; ++tries) {
            const std::string word = BurrowlyWordList::Instance()->GetRandomWord(static_cast<int>(hidden.size()));
            // The hidden word is left out because guessing it would end the level. The pool is
            // checked for membership only, so a word may repeat a letter that the pool holds once.
            if (word != hidden && std::ranges::find(words, word) == words.end() &&
                std::ranges::all_of(word, [&](char c) { return pool.find(c) != std::string::npos; }))
                words.push_back(word);
        }
        return words;
    }

    // The expected colours, taken straight from scoreGuess in the same notation as guesses(), so
    // that what the tiles show can be compared with the scoring.
    static std::string colours(const std::string& guess) {
        std::string text;
        for (TileStatus status : scoreGuess(guess, play().RequiredWord()).tiles)
            text += status == TileStatus::Correct ? 'C' : status == TileStatus::NearCorrect ? 'N' : '.';
        return text;
    }
};

TEST_F(HiddenWordPlay, ANewPlayerIsWalkedThroughTwoWordsAndThenPlaysOn) {
    launch();
    openGame();
    ASSERT_EQ(play().RequiredWord(), "CAT");
    EXPECT_EQ(play().CurrentLevel->letterPool(), "TACR");
    EXPECT_TRUE(sees("A word hides in the burrow"));
    tap("TutorialContinue");
    drive->wait(0.5);
    // The tutorial is waiting for another letter, the C of CAR, so this tap must leave the input
    // empty.
    key('T');
    drive->wait(0.3);
    EXPECT_EQ(play().inputWord->GetCurrentInput(), "") << "only the letter pointed at can be typed";
    type("CAR");
    // Against CAT, the C and the A stand in their places and the R does not occur: "CC.".
    EXPECT_EQ(guesses(), (std::vector<std::pair<std::string, std::string>>{{"CAR", "CC."}}));
    // Index 3 is the R in the pool "TACR", the one letter of the guess that CAT lacks.
    EXPECT_EQ(play().inputLetterButtons->highlightOf(3), InputLetterButtons::HighlightState::NotInWord);
    tap("TutorialContinue");
    drive->wait(0.5);
    type("CAT");
    drive->wait(2);
    tap("Continue");
    drive->wait(3);
    ASSERT_EQ(level(), 2);
    ASSERT_EQ(play().RequiredWord(), "DOG");
    EXPECT_EQ(play().CurrentLevel->letterPool(), "UODG");
    type("GOD");
    // Against DOG, the O is in place while G and D have changed places: "NCN".
    EXPECT_EQ(guesses(), (std::vector<std::pair<std::string, std::string>>{{"GOD", "NCN"}}));
    tap("TutorialContinue");
    drive->wait(0.5);
    type("DOG");
    drive->wait(2);
    tap("Continue");
    drive->wait(3);
    EXPECT_EQ(level(), 3);
    EXPECT_EQ(play().CurrentLevel->levelIndex, 3);
    EXPECT_FALSE(sees("Tap the letter"));
}

TEST_F(HiddenWordPlay, SkippingTheTutorialStartsLevelThreeOnce) {
    launch();
    openGame();
    tap("SKIP TUTORIAL");
    drive->wait(2);
    EXPECT_EQ(level(), 3);
    ASSERT_TRUE(play().CurrentLevel);
    EXPECT_EQ(play().CurrentLevel->levelIndex, 3);
    EXPECT_TRUE(sees("LEVEL 3"));
    EXPECT_FALSE(sees("SKIP TUTORIAL"));
    relaunch();
    openGame();
    EXPECT_EQ(level(), 3) << "the skip moves the player once";
    EXPECT_EQ(play().CurrentLevel->levelIndex, 3);
    EXPECT_FALSE(sees("Tap the letter"));
}

TEST_F(HiddenWordPlay, EveryWordOfTheShippedListsCountsAndNoOther) {
    launch();
    ASSERT_TRUE(BurrowlyWordList::Instance());
    BurrowlyWordList& words = *BurrowlyWordList::Instance();
    // Each line is trimmed of carriage returns and spaces before the lookup, and lines left empty
    // are skipped.
    for (const char* kind : {"Common", "Uncommon"})
        for (const std::string& name : BurrowlyWordList::shippedLists(kind))
            for (const std::string& line :
                 engine::split(engine::resources::text(name).value_or(""), '\n', engine::EmptyParts::Drop))
                if (const std::string word = engine::trim(line, "\r "); !word.empty()) {
                    ASSERT_TRUE(words.IsWord(word)) << kind << " " << word;
                }
    for (const char* stranger : {"QZX", "QZXJV", "CATSQ"})
        EXPECT_FALSE(words.IsWord(stranger)) << stranger;
    // Lower case and an accent must not matter: "cát" is looked up as CAT.
    EXPECT_TRUE(words.IsWord("cát")) << "a guess is spelled as the lists are";
}

TEST_F(HiddenWordPlay, GuessesAreScoredLetterByLetterAndNonWordsLeaveNoRow) {
    launch();
    resumeAt(10);
    openGame();
    const std::vector<std::string> words = wordsOnTheKeyboard(1);
    ASSERT_EQ(words.size(), 1u) << play().CurrentLevel->letterPool();
    const std::string guess = words.front();
    type(guess);
    ASSERT_EQ(guesses().size(), 1u);
    EXPECT_EQ(guesses().back().first, guess);
    EXPECT_EQ(guesses().back().second, colours(guess));
    for (char letter : guess) {
        // Only letters absent from the hidden word belong among the unneeded ones; a misplaced
        // letter is still needed.
        if (play().RequiredWord().find(letter) == std::string::npos) {
            EXPECT_NE(play().FoundUnneededLetters().find(letter), std::string::npos) << letter;
        }
    }

    // A row of one letter is no word: it shakes, says so, and is gone a second later.
    const std::string pool = play().CurrentLevel->letterPool();
    // MaxWordsShown gives the length of the input row here. The row is filled with one letter of
    // the pool, and the loop moves on to another letter for as long as the result happens to be in
    // the word list.
    std::string nonsense(play().MaxWordsShown(), pool[0]);
    for (char letter : pool)
        if (!BurrowlyWordList::Instance()->IsWord(nonsense))
            break;
        else
            nonsense.assign(nonsense.size(), letter);
    // Typed without type(), whose closing wait of 1.2 seconds would outlast the message. Here only
    // 0.6 seconds pass after the last letter.
    for (char letter : nonsense) {
        key(letter);
        drive->wait(0.3);
    }
    drive->wait(0.3);
    EXPECT_TRUE(sees("Not in the word list"));
    EXPECT_EQ(play().inputWord->GetCurrentInput(), nonsense);
    // The rejected word is shown where the keys were, and the keys have faded out behind it.
    const auto keyAlpha = [&] {
        // A key without a fade group counts as fully visible.
        const engine::Group* fade =
            play().inputLetterButtons->GetButton(std::string(1, pool[0]))->node().get<engine::Group>();
        return fade ? fade->alpha : 1.0f;
    };
    EXPECT_TRUE(std::ranges::any_of(see(), [&](const Item& item) {
        return item.reachable && item.path.ends_with("/InvalidWord") && item.text == nonsense;
    })) << describe();
    EXPECT_EQ(keyAlpha(), 0.0f);
    drive->wait(1.5);
    EXPECT_EQ(play().inputWord->GetCurrentInput(), "");
    EXPECT_EQ(keyAlpha(), 1.0f);
    EXPECT_EQ(guesses().size(), 1u);

    // A restart shows the same guesses.
    relaunch();
    openGame();
    ASSERT_EQ(guesses().size(), 1u);
    EXPECT_EQ(guesses().back().first, guess);
}

TEST_F(HiddenWordPlay, ThreeRowsOfKeysUnderTheBannerTypeTheWholeWord) {
    // Sixteen keys in three rows, and the last shipped level, whose word repeats letters.
    houseAds = true;
    launch();
    // The free hint's demonstration would reveal a letter; the layout round looks at it.
    Prefs::SetHasUsedHint(true);
    for (const int at : {85, 120}) {
        resumeAt(at);
        // The offer of no ads, and whatever else comes, closed as a player would.
        for (int i = 0; i < 5 && showing("WGWindow"); ++i) {
            drive->key("Escape");
            drive->wait(1);
        }
        openGame();
        for (int i = 0; i < 5 && !find("Key 0"); ++i) {
            drive->key("Escape");
            drive->wait(1);
        }
        // Without the banner on screen the crowded layout would not be tested at all.
        ASSERT_TRUE(std::ranges::any_of(see(), [](const Item& item) {
            return engine::contains(item.path, "HouseAdBanner/");
        })) << describe();
        ASSERT_GE(play().CurrentLevel->letterPool().size(), 13u);
        const std::string word = play().RequiredWord();
        for (std::size_t i = 0; i < word.size(); ++i) {
            // The keys show capitals and key() compares exactly. The cast to unsigned char is
            // needed because toupper is undefined for negative values.
            key(static_cast<char>(std::toupper(static_cast<unsigned char>(word[i]))));
            drive->wait(0.35);
            // The input must grow by one with each tap, which shows that the tap reached its key.
            // The last letter is exempt, since it completes the row and sends the word.
            if (i + 1 < word.size()) {
                ASSERT_EQ(play().inputWord->GetCurrentInput().size(), i + 1) << "at level " << at << ":\n"
                                                                             << describe();
            }
        }
        drive->wait(1.5);
        // The level rises as soon as the word is found, before Continue is tapped: 85 becomes 86.
        EXPECT_EQ(level(), at + 1) << describe();
    }
}

TEST_F(HiddenWordPlay, TheClearPanelStandsClearOfTheWordJustFound) {
    // Where the panel once fell across the input row: the default window, and the smallest one in Spanish with the
    // banner.
    const struct {
        engine::Vec2 size;
        const char* locale;
        int level;
    } cases[] = {{{540, 960}, "en-US", 3}, {{360, 640}, "es-MX", 30}};
    for (const auto& [size, locale, at] : cases) {
        options.size = size;
        options.locale = locale;
        houseAds = true;
        launch();
        Prefs::SetHasUsedHint(true);
        resumeAt(at);
        for (int i = 0; i < 5 && showing("WGWindow"); ++i) {
            drive->key("Escape");
            drive->wait(1);
        }
        openGame();
        for (int i = 0; i < 5 && showing("WGWindow"); ++i) {
            drive->key("Escape");
            drive->wait(1);
        }
        type(play().RequiredWord());
        drive->wait(1.5);
        ASSERT_TRUE(showing("ClearPanel")) << describe();
        // The tiles of the input row are collected first, so that every text of the panel can be
        // compared with each of them.
        std::vector<engine::Rect> row;
        for (const Item& item : see())
            if (engine::contains(item.path, "/InputWord/Letters/"))
                row.push_back(item.rect);
        ASSERT_FALSE(row.empty()) << describe();
        int parts = 0;
        for (const Item& item : see()) {
            if (!engine::contains(item.path, "/BRWLevelComplete/") || item.text.empty())
                continue;
            // Counted so that the test cannot pass merely because no text of the panel was found.
            ++parts;
            for (const engine::Rect& tile : row)
                EXPECT_FALSE(item.rect.intersection(tile).width() > 0 && item.rect.intersection(tile).height() > 0)
                    << locale << " at " << size.x << "x" << size.y << ": \"" << item.text << "\" under the input row";
        }
        EXPECT_GE(parts, 3) << "the title, the chapter's progress and Continue:\n" << describe();
        // Closed here so that the next case launches with its own size and locale.
        close();
    }
}

TEST_F(HiddenWordPlay, AHintCostsItsPriceAndShowsTheFirstUnknownLetterOrOffersCoins) {
    launch();
    resumeAt(10);
    openGame();
    const std::string word = play().RequiredWord();
    const std::string mask = play().CurrentLevel->givenLetters;
    // The mask has a space for each letter still unknown, so the first space is the position the
    // hint must fill: in "A  E" that would be 1. The level must start with at least one unknown
    // letter.
    const auto unknown = static_cast<int>(mask.find(' '));
    tap("HintButton");
    drive->wait(1);
    EXPECT_EQ(coins(), engine::Decimal(500) - GameEcon::HintCost());
    EXPECT_EQ(play().inputWord->tiles()[unknown]->letter(), word.substr(unknown, 1));
    EXPECT_EQ(play().CurrentLevel->givenLetters[unknown], word[unknown]);

    relaunch();
    EXPECT_EQ(coins(), engine::Decimal(500) - GameEcon::HintCost());
    openGame();
    EXPECT_EQ(play().CurrentLevel->givenLetters[unknown], word[unknown]) << "the paid letter is kept";

    // Tab buys a hint too, but never from behind a popup.
    tap("Pause");
    drive->wait(1);
    drive->key("Tab");
    drive->wait(0.5);
    EXPECT_EQ(coins(), engine::Decimal(500) - GameEcon::HintCost());
    drive->key("Escape");
    drive->wait(1);
    drive->key("Tab");
    drive->wait(1);
    EXPECT_EQ(coins(), engine::Decimal(500) - GameEcon::HintCost() * engine::Decimal(2));

    // With 100 coins the hint is out of reach: either offer will do, but the balance must stay
    // untouched.
    resumeAt(10, 100);
    openGame();
    tap("HintButton");
    drive->wait(1);
    EXPECT_TRUE(sees("NOT ENOUGH COINS") || showing("WGStore")) << describe();
    EXPECT_EQ(coins(), 100);
}

TEST_F(HiddenWordPlay, TheLastChapterPaysOnceAndGeneratedChaptersFollowHarderAfterFewHints) {
    launch();
    resumeAt(120);
    openGame();
    // The hint tutorial's free hint, which the first level past 20 offers.
    if (showing("WGHintButtonDemoPopup"))
        tapPath("UseHint/HintButton");
    drive->wait(1);
    // Level 120 closes a chapter, so its word pays the chapter reward on top of the 500 coins.
    type(play().RequiredWord());
    EXPECT_EQ(coins(), engine::Decimal(500) + *GameEcon::ChapterClearedReward);
    EXPECT_EQ(level(), 121);
    relaunch();
    EXPECT_EQ(coins(), engine::Decimal(500) + *GameEcon::ChapterClearedReward) << "paid once, kept after a kill";
    openGame();
    ASSERT_TRUE(play().CurrentLevel);
    EXPECT_EQ(play().CurrentLevel->levelIndex, 121);
    EXPECT_EQ(play().CurrentLevel->chapter, 11);
    EXPECT_TRUE(sees("LEVEL 121"));
    EXPECT_EQ(play().RequiredWord().size(), 4u);

    resumeAt(140);
    openGame();
    EXPECT_FLOAT_EQ(BWDataParser::Instance()->vars().desiredWordLength, 5);
    type(play().RequiredWord());
    // Finishing without a hint lengthens the wanted word by a tenth, from 5 to 5.1. The comparison
    // allows for rounding, as 5.1 has no exact binary form.
    EXPECT_FLOAT_EQ(BWDataParser::Instance()->vars().desiredWordLength, 5.1f) << "no hint in the chapter";
    EXPECT_EQ(level(), 141);
}

TEST_F(HiddenWordPlay, AGameClosedDuringALevelsEndGoesOnFromTheNextLevel) {
    launch();
    resumeAt(12);
    openGame();
    type(play().RequiredWord());
    ASSERT_TRUE(showing("ClearPanel"));
    const engine::Decimal paid = coins();
    EXPECT_EQ(paid, engine::Decimal(500) + *GameEcon::ChapterClearedReward);
    // Restarted with the panel still open and Continue not tapped: both the reward and the step to
    // level 13 must already have been saved.
    relaunch();
    EXPECT_EQ(coins(), paid);
    openGame();
    ASSERT_EQ(play().CurrentLevel->levelIndex, 13);
    EXPECT_FALSE(showing("ClearPanel"));
    type(play().RequiredWord());
    tap("Continue");
    drive->wait(3);
    EXPECT_EQ(level(), 14);
    EXPECT_EQ(play().CurrentLevel->levelIndex, 14);
    // Level 13 does not end a chapter, so the balance stays where level 12 left it.
    EXPECT_EQ(coins(), paid);
}

TEST_F(HiddenWordPlay, AChallengeStageKeepsItsOwnGuessLimitAndSaveFile) {
    launch();
    resumeAt(10);
    openGame();
    const std::vector<std::string> progressionWords = wordsOnTheKeyboard(1);
    ASSERT_FALSE(progressionWords.empty());
    type(progressionWords.front());
    // The save file after one guess is the reference: the whole challenge must leave its contents
    // unchanged.
    const auto progression = engine::readFile(BurrowlyController::SaveFilePath(false));
    ASSERT_TRUE(progression);
    tap("Pause");
    drive->wait(1);
    // The board is left before the port is installed, because openGame needs the Play button and
    // the stage is to be picked up on entering.
    tap("Home");
    drive->wait(1.5);

    Port<PlayModePort>::install(std::make_unique<StagePort>());
    openGame();
    ASSERT_EQ(play().RequiredWord(), "STARE");
    EXPECT_TRUE(sees("GUESSES: 3"));
    // Three different wrong words use up the stage's three guesses exactly.
    const std::vector<std::string> words = wordsOnTheKeyboard(3);
    ASSERT_EQ(words.size(), 3u) << play().CurrentLevel->letterPool();
    for (const std::string& word : words)
        type(word);
    EXPECT_TRUE(sees("OUT OF GUESSES"));
    EXPECT_EQ(play().gameState, BurrowlyController::GameState::GameOver);
    EXPECT_EQ(engine::readFile(BurrowlyController::SaveFilePath(false)), progression);

    relaunch();
    // The new port again allows three guesses, so the count of 0 can only come from the
    // challenge's own saved progress.
    Port<PlayModePort>::install(std::make_unique<StagePort>());
    openGame();
    EXPECT_TRUE(sees("GUESSES: 0"));
    EXPECT_TRUE(sees("OUT OF GUESSES"));
    // One bought attempt takes the count from 0 to 1, and the stage goes on from where it had
    // ended.
    tap("BuyAttempt");
    drive->wait(1);
    EXPECT_EQ(coins(), engine::Decimal(500) - *GameEcon::DCGuessAgainCost);
    EXPECT_TRUE(sees("GUESSES: 1"));
    type("STARE");
    // The stage pays its own reward of 40 on top of what the extra guess left, and the player's
    // level stays at 10.
    EXPECT_EQ(coins(), engine::Decimal(500) - *GameEcon::DCGuessAgainCost + engine::Decimal(40));
    EXPECT_EQ(level(), 10);
}

} // namespace
