// The word games in Spanish: each one's first board is of Spanish words, and a change of language in the settings and
// back brings up each language's own level in progress.

#include "checks/Bots.h"
#include "core/app/App.h"
#include "core/player/Player.h"
#include "core/ports/GameBehavior.h"
#include "engine/storage/Preferences.h"
#include "games/common/BurrowlyWordList.h"
#include "games/common/PuzzleLanguage.h"
#include "games/crossword/play/ChainletController.h"
#include "games/hiddenword/play/BurrowlyController.h"
#include "games/wordbuild/play/BrickwiseController.h"
#include "support/PlayTest.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <set>

using namespace engine;

namespace {

const std::vector<std::string> kWordGames = {"Seekrush", "Burrowly", "Chainlet", "Brickwise", "Critterkin"};

/// Every plain Spanish word of three to eight letters that the games ship, in capitals.
const std::set<std::string>& spanishWords() {
    static const std::set<std::string> words = [] {
        std::set<std::string> all;
        const auto folder =
            std::filesystem::read_symlink("/proc/self/exe").parent_path() / "resources/game/Brickwise/es";
        for (int length = 3; length <= 8; ++length)
            for (const std::string word :
                 nlohmann::json::parse(std::ifstream(folder / "Lengths" / (std::to_string(length) + ".json"))))
                all.insert(word);
        return all;
    }();
    return words;
}

bool plainCapitals(const std::string& text) {
    return text.size() >= 3 && std::ranges::all_of(text, [](char letter) { return letter >= 'A' && letter <= 'Z'; });
}

class PuzzleLanguagePlay : public PlayTest, public testing::WithParamInterface<std::string> {
protected:
    void SetUp() override { options.game = GetParam(); }

    /// Opens the board of that player level, past the tutorials.
    void start(const std::string& locale, int level = 1) {
        options.locale = locale;
        launch();
        if (level > 1) {
            App::Player()->setLevel(level);
            App::Player()->SaveState();
            relaunch();
        }
        bot = botFor(*this);
        bot->reachBoard();
    }

    /// The words of the board in play, as the game holds them and shows them; for the pets, the words it takes.
    std::vector<std::string> boardWords() const {
        const auto shown = [](std::vector<std::string> words) {
            for (std::string& word : words)
                word = puzzles::shown(word);
            return words;
        };
        if (GetParam() == "Burrowly")
            return {puzzles::shown(Burrowly::BurrowlyController::Instance()->CurrentLevel->word)};
        if (GetParam() == "Chainlet")
            return shown(Chainlet::ChainletController::Instance()->CurrentLevel->FixedRequiredWords);
        if (GetParam() == "Brickwise")
            return shown(Brickwise::BrickwiseController::Instance()->CurrentGameMode().ActiveLevel()->words);
        std::vector<std::string> words;
        if (GetParam() == "Critterkin") {
            for (const char* word : {"CASA", "PERRO", "HOUSE", "DOG"})
                if (BurrowlyWordList::Instance()->IsWord(word))
                    words.push_back(word);
            return words;
        }
        // The word search lists its words on the screen.
        for (const Item& item : see())
            if (plainCapitals(item.text))
                words.push_back(item.text);
        return words;
    }

    /// The board as a player compares two looks at it: its letters in their order on the screen, then its words (the
    /// word search's list, whose order changes with each showing) sorted. Coins, which are shared by the languages,
    /// icons and the hint buttons' prices are left out.
    std::vector<std::string> board() const {
        std::vector<std::string> letters, words;
        for (const Item& item : see())
            if (item.text.size() == 1 && std::isupper(static_cast<unsigned char>(item.text[0]))) {
                // The word building's slots hold the board; its tiles, which move into them, say the same once
                // they land.
                if (GetParam() != "Brickwise" || item.path.find("/Slot_") != std::string::npos)
                    letters.push_back(item.text);
            } else if (plainCapitals(item.text) && item.path.find("Hint") == std::string::npos) {
                words.push_back(item.text);
            }
        std::ranges::sort(words);
        letters.insert(letters.end(), words.begin(), words.end());
        return letters;
    }

    /// Back to the main screen, and through the settings to the language of that code, whose row is named by it.
    void switchTo(const std::string& language) {
        const bool spanish = prefs().getString("Language") == "es";
        // Past what the last move opened, such as the hint's first demonstration.
        bot->reachBoard();
        if (GetParam() == "Chainlet") {
            // Its pause button is covered on a board in play, so the way home is the game's own.
            App::getBehavior()->LoadScene(SceneType::Lobby);
        } else {
            // Escape pauses a board with nothing open over it.
            drive->key("Escape");
            drive->wait(1);
            tap(spanish ? "INICIO" : "HOME");
        }
        drive->wait(2);
        // An offer that the main screen opens is turned down.
        for (int guard = 0; guard < 3 && !find("TopBar/RoundButton") && find("Close"); ++guard) {
            tap("Close");
            drive->wait(1);
        }
        tap("TopBar/RoundButton");
        drive->wait(1);
        tap(spanish ? "Idioma" : "Language");
        drive->wait(1);
        tap(language);
        tap(spanish ? "CONFIRMAR" : "CONFIRM");
        drive->wait(2);
        ASSERT_EQ(prefs().getString("Language"), language) << describe();
        // The scene is loaded again under the settings, on its main screen.
        tap("Close");
        drive->wait(1);
        EXPECT_TRUE(find("TopBar/RoundButton")) << describe();
        bot->reachBoard();
        drive->wait(3);
    }

    /// Types a real word of the hidden word's length, other than it, from the keyboard's letters.
    void guessWrong() {
        const Burrowly::BurrowlyController& play = *Burrowly::BurrowlyController::Instance();
        const std::string pool = play.CurrentLevel->letterPool(), hidden = play.RequiredWord();
        for (int tries = 0; tries < 20000; ++tries) {
            const std::string word = BurrowlyWordList::Instance()->GetRandomWord(static_cast<int>(hidden.size()));
            if (word == hidden || !std::ranges::all_of(word, [&](char c) { return pool.find(c) != std::string::npos; }))
                continue;
            for (const char letter : word) {
                for (const Item& item : see())
                    if (item.button && item.reachable && item.path.find("/Keyboard/Key") != std::string::npos &&
                        item.text == std::string(1, letter)) {
                        drive->tap(item.rect.center());
                        break;
                    }
                drive->wait(0.35);
            }
            drive->wait(1.5);
            return;
        }
        FAIL() << "no other word on the keyboard " << pool;
    }

    std::unique_ptr<GameBot> bot;
};

TEST_P(PuzzleLanguagePlay, TheFirstBoardInSpanishIsOfSpanishWords) {
    start("es-MX");
    const std::vector<std::string> words = boardWords();
    ASSERT_FALSE(words.empty()) << describe();
    // The word building's tutorial board is of two-letter words, which no list holds.
    for (const std::string& word : words)
        EXPECT_TRUE(spanishWords().contains(word) || (GetParam() == "Brickwise" && word.size() == 2)) << word << "\n"
                                                                                                      << describe();
    if (GetParam() == "Critterkin") {
        EXPECT_THAT(words, testing::ElementsAre("CASA", "PERRO"));
        EXPECT_TRUE(sees("Gato") || sees("Perro") || sees("Conejito")) << describe();
    }
}

TEST_P(PuzzleLanguagePlay, EachLanguageKeepsItsLevelInProgress) {
    // Past the tutorials; the word building at a board of three or more words, which one swap does not solve.
    start("en-US", GetParam() == "Brickwise" ? 100 : 13);
    Random dice(7);
    // One move on the board that leaves it unsolved and that the game saves: for the hidden word, whose bot knows the
    // word, a wrong guess; for the word building, which saves a board as its words change, a hint.
    const auto move = [&] {
        if (GetParam() == "Burrowly") {
            guessWrong();
        } else if (GetParam() == "Brickwise") {
            tap("HintButton");
            drive->wait(2);
        } else {
            bot->playStep(dice);
        }
    };
    move();
    drive->wait(2);
    const std::vector<std::string> english = board();
    const std::vector<std::string> englishWords = boardWords();

    SCOPED_TRACE("in Spanish");
    switchTo("es");
    EXPECT_NE(boardWords(), englishWords);
    for (const std::string& word : boardWords())
        EXPECT_TRUE(spanishWords().contains(word)) << word << "\n" << describe();
    move();
    drive->wait(2);
    const std::vector<std::string> spanishPlayed = board();

    SCOPED_TRACE("back in English");
    switchTo("en");
    const auto sorted = [](std::vector<std::string> words) {
        std::ranges::sort(words);
        return words;
    };
    EXPECT_EQ(sorted(boardWords()), sorted(englishWords));
    if (GetParam() != "Critterkin") {
        EXPECT_EQ(board(), english);
    }
    SCOPED_TRACE("back in Spanish");
    switchTo("es");
    if (GetParam() != "Critterkin") {
        EXPECT_EQ(board(), spanishPlayed);
    }
    EXPECT_THAT(log.errors, testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(, PuzzleLanguagePlay, testing::ValuesIn(kWordGames), gameTestName);

} // namespace

namespace {

/// The hidden word in Spanish: Ñ is a key of its own, and a word with it is guessed as any other.
class SpanishHiddenWordPlay : public PlayTest {};

TEST_F(SpanishHiddenWordPlay, TheEnyeIsAKeyAndItsWordIsGuessed) {
    options.game = "Burrowly";
    options.locale = "es-MX";
    launch();
    // Level 80 hides DUEÑO.
    App::Player()->setLevel(80);
    App::Player()->SaveState();
    relaunch();
    const std::unique_ptr<GameBot> bot = botFor(*this);
    bot->reachBoard();
    // Past the hint's first demonstration, which comes a moment later.
    drive->wait(2);
    bot->reachBoard();
    ASSERT_EQ(puzzles::shown(Burrowly::BurrowlyController::Instance()->RequiredWord()), "DUEÑO");
    const auto press = [this](const std::string& letter) {
        for (const Item& item : see())
            if (item.button && item.reachable && item.path.find("/Keyboard/Key") != std::string::npos &&
                item.text == letter) {
                drive->tap(item.rect.center());
                drive->wait(0.35);
                return true;
            }
        return false;
    };
    ASSERT_TRUE(press("D") && press("U") && press("E") && press("Ñ") && press("O")) << describe();
    drive->wait(3);
    EXPECT_EQ(App::Player()->level(), 81) << describe();
    EXPECT_TRUE(sees("NIVEL COMPLETADO")) << describe();
}

} // namespace
