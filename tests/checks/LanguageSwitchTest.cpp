// The language changes in the middle of a level, in every game. The player plays into a level in English and pays for
// what the game sells on it, turns the language to Spanish from the language popup with the board on screen, opens
// that level's Spanish board, and turns back: the English board is there as it was, with every letter that was paid
// for, and the coins are those that were left. The Spanish board is kept likewise for the next change. What a game
// keeps of a board is what it shows again after a restart; a game that draws a new board at each start (the pets)
// keeps its level and coins alone.

#include "checks/Bots.h"
#include "core/app/App.h"
#include "core/player/Player.h"
#include "core/text/Localization.h"
#include "engine/base/Random.h"
#include "support/PlayTest.h"
#include "ui/ports/Popups.h"

#include <algorithm>
#include <gmock/gmock.h>

namespace {

/// Past the tutorials and the first features' introductions.
constexpr int kLevel = 31;
/// Steps of play in which the bot buys something on the board, as it now and then does.
constexpr int kMostSteps = 40;

/// What the player sees of the board in play, and the books behind it.
struct Look {
    GameBot::Ledger ledger;
    std::int64_t coins = 0;
    /// The single letters and digits on the screen, sorted: the board's cells and tiles, the wheel, the keys.
    std::vector<std::string> letters;

    /// What was paid on the board so far.
    std::int64_t paid() const { return ledger.coinsBeforeHints - coins; }
};

bool oneLetter(const std::string& text) {
    return (text.size() == 1 && std::isalnum(static_cast<unsigned char>(text[0]))) || text == "Ñ";
}

class LanguageSwitch : public PlayTest, public testing::WithParamInterface<std::string> {
protected:
    /// The board on screen, once what moves on it has come to rest.
    Look look() {
        bot->reachBoard();
        drive->wait(3);
        bot->reachBoard();
        Look seen{bot->ledger(), App::Player()->credits().toInt64(), {}};
        for (const Item& item : see())
            if (oneLetter(item.text))
                seen.letters.push_back(item.text);
        // Counted rather than in order: a keyboard or a wheel may come back in another order, but a letter revealed
        // or placed is one more on the screen.
        std::ranges::sort(seen.letters);
        return seen;
    }

    /// As a player does from the settings, with the board in play under the popup.
    void switchTo(const std::string& language) {
        ASSERT_TRUE(showPopup("WGLanguageSelectPopup"));
        tap(language);
        tap("Confirm");
        drive->wait(3);
        ASSERT_EQ(Localization::instance()->currentLanguage(), language) << describe();
    }

    /// The board is the same as it was, and so is what was paid on it.
    static void expectKept(const Look& was, const Look& is, bool boardKept) {
        EXPECT_EQ(is.ledger.level, was.ledger.level);
        EXPECT_EQ(is.ledger.board, was.ledger.board);
        EXPECT_EQ(is.paid(), was.paid()) << "coins " << was.coins << " then " << is.coins;
        EXPECT_EQ(is.ledger.earned, was.ledger.earned);
        if (boardKept) {
            EXPECT_EQ(is.letters, was.letters);
        }
    }

    std::unique_ptr<GameBot> bot;
};

TEST_P(LanguageSwitch, NothingPaidOnABoardIsLostAndEachLanguageKeepsItsOwn) {
    options.locale = "en-US";
    launch(GetParam());
    App::Player()->setLevel(kLevel);
    App::Player()->SaveState();
    relaunch();
    drive->draws = false;
    bot = botFor(*this);
    bot->reachBoard();

    // Into the level, until the player has paid for something on it beyond what it gave for free (the first hint's
    // demonstration); a level solved on the way hands over to the next.
    engine::Random dice(31);
    Look english = look();
    const std::int64_t given = english.paid();
    for (int step = 0; step < kMostSteps && (step == 0 || english.paid() <= given); ++step) {
        bot->playStep(dice);
        english = look();
    }
    RecordProperty("paid", std::to_string(english.paid()));
    ASSERT_FALSE(english.letters.empty()) << describe();

    // What the game keeps of a board: what a restart shows again.
    relaunch();
    drive->draws = false;
    const Look restarted = look();
    const bool boardKept = restarted.letters == english.letters;
    RecordProperty("board_kept", boardKept ? "yes" : "no");
    expectKept(english, restarted, boardKept);
    english = restarted;

    SCOPED_TRACE("in Spanish");
    switchTo("es");
    Look spanish = look();
    EXPECT_EQ(spanish.ledger.level, english.ledger.level);
    EXPECT_EQ(spanish.coins, english.coins) << "opening a board costs nothing";
    // Something on the Spanish board too, for it to keep: a letter given as a link or a notification gives one.
    if (const std::function<bool()>& give = currentGameDefinition().giveFreeHint) {
        EXPECT_TRUE(give()) << describe();
        spanish = look();
        EXPECT_EQ(spanish.coins, english.coins);
    }

    SCOPED_TRACE("back in English");
    switchTo("en");
    const Look back = look();
    expectKept(english, back, boardKept);
    EXPECT_EQ(back.coins, english.coins);

    SCOPED_TRACE("in Spanish again");
    switchTo("es");
    expectKept(spanish, look(), boardKept);
    EXPECT_THAT(log.errors, testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(, LanguageSwitch, testing::ValuesIn(gamesWithBots()), gameTestName);

} // namespace
