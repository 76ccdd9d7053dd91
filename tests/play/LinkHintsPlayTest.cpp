// A link's free hint in the games that give their hint on a board of their own: it waits for the board, shows
// exactly one more letter or cell there, costs nothing, and neither the same link again nor a restart gives more.

#include "core/app/App.h"
#include "core/player/Player.h"
#include "core/ports/GameBehavior.h"
#include "core/ports/GameRegistry.h"
#include "desktop/links/DesktopLinks.h"
#include "engagement/links/Deeplinks.h"
#include "games/hiddenword/play/BurrowlyController.h"
#include "games/sudoku/play/SudokuController.h"
#include "games/wordbuild/play/BKWGameDataController.h"
#include "games/wordbuild/play/BKWGameMode.h"
#include "games/wordbuild/play/BrickwiseController.h"
#include "support/PlayTest.h"

#include <functional>

using namespace engine;

namespace {

struct HintCase {
    const char* game;
    /// What the board shows that a hint adds one to: given letters, or locked cells.
    std::function<int()> shown;
    /// Hints counted as bought on this level, for a game that counts free ones apart; empty otherwise.
    std::function<int()> paidHints;
};

int hiddenWordGivenLetters() {
    const Burrowly::BurrowlyController* play = Burrowly::BurrowlyController::Instance();
    if (!play || !play->CurrentLevel)
        return -1;
    return static_cast<int>(std::ranges::count_if(play->CurrentLevel->givenLetters, [](char c) { return c != ' '; }));
}

int sudokuLockedCells() {
    const Sudoku::SudokuController* play = Sudoku::SudokuController::Instance();
    if (!play)
        return -1;
    int locked = 0;
    for (int id = 0; id < 81; ++id)
        locked += play->GetCellConfirmation(id) ? 1 : 0;
    return locked;
}

int wordBuildGivenLetters() {
    Brickwise::BKWGameDataController* board = Brickwise::BKWGameDataController::Instance();
    const std::vector<Brickwise::WordRowData>* rows = board ? board->ActiveLevelWordData() : nullptr;
    if (!rows)
        return -1;
    int given = 0;
    for (const Brickwise::WordRowData& row : *rows)
        given += row.GetAmountOfGivenLetters();
    return given;
}

int wordBuildPaidHints() {
    Brickwise::BrickwiseController* controller = Brickwise::BrickwiseController::Instance();
    return controller ? controller->CurrentGameMode().hintsUsed : -1;
}

const HintCase kCases[] = {
    {"Burrowly", hiddenWordGivenLetters, {}},
    {"Sudoku", sudokuLockedCells, {}},
    {"Brickwise", wordBuildGivenLetters, wordBuildPaidHints},
};

std::string hintLink(const std::string& key) {
    return "wordgames://" + DeeplinkAction::Base64ForUrlEncode(R"({"hint": 1, "onetimekey": ")" + key + "\"}");
}

class LinkHintsPlay : public PlayTest {
protected:
    static Decimal coins() { return App::Player()->credits(); }

    /// Starts the game past the first levels' tutorials, whose windows keep a gift waiting.
    void startPastTheTutorials(const char* game) {
        options.openLink.clear();
        open();
        log.lines.clear();
        launch(game);
        App::getBehavior()->SetPlayerLevel(30);
        App::Player()->SaveState();
        relaunch();
    }

    /// The game's bot, new each time, so that a game of several boards comes back to the same one.
    void reachBoard() {
        currentGameDefinition().makeBot([this]() -> Driver& { return *drive; })->reachBoard();
    }
};

TEST_F(LinkHintsPlay, AHintLinkGivesOneFreeHintOnTheBoardOnce) {
    for (const HintCase& game : kCases) {
        SCOPED_TRACE(game.game);
        startPastTheTutorials(game.game);
        reachBoard();
        drive->wait(1);
        const int shownBefore = game.shown();
        ASSERT_GE(shownBefore, 0) << "no board in play";

        const std::string link = hintLink(game.game);
        options.openLink = link;
        relaunch();
        drive->wait(3);
        ASSERT_EQ(DeeplinkComponent::WaitingHints(), 1) << "the menu has no board to take it";
        const Decimal coinsBefore = coins();
        reachBoard();
        const int paidBefore = game.paidHints ? game.paidHints() : 0;
        ASSERT_TRUE(drive->waitUntil([] { return DeeplinkComponent::WaitingHints() == 0; })) << describe();
        drive->wait(1);
        EXPECT_EQ(game.shown(), shownBefore + 1) << "one more on the same board";
        EXPECT_EQ(coins(), coinsBefore) << "the hint is free";
        if (game.paidHints) {
            EXPECT_EQ(game.paidHints(), paidBefore) << "nothing counted as a bought hint";
        }

        // The same link handed over again, or the game started again, gives nothing more.
        ASSERT_TRUE(handLinkToRunningGame(options.dataDir, link));
        drive->wait(4);
        EXPECT_EQ(game.shown(), shownBefore + 1);
        relaunch();
        reachBoard();
        drive->wait(4);
        EXPECT_TRUE(log.saw("Already claimed"));
        EXPECT_EQ(DeeplinkComponent::WaitingHints(), 0);
        EXPECT_EQ(game.shown(), shownBefore + 1) << "the hinted board comes back as it was, and no more";
        EXPECT_EQ(coins(), coinsBefore);
        EXPECT_TRUE(log.errors.empty()) << log.errors.front();
    }
}

TEST_F(LinkHintsPlay, AGameWithoutHintsKeepsTheGiftWaiting) {
    startPastTheTutorials("Critterkin");
    options.openLink = hintLink("pets");
    relaunch();
    reachBoard();
    drive->wait(6);
    EXPECT_EQ(DeeplinkComponent::WaitingHints(), 1) << "kept for a game that can give it";
    EXPECT_FALSE(log.saw("a free hint from a link was given"));
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

} // namespace
