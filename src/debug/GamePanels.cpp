/*
 * Fills the console's panels for three games with buttons that act on the running game.
 * registerGamePanels ties each panel name to a build function, which first calls addShared for the
 * common entries and then adds the game's own. Handlers look up their controller when pressed, not
 * when the panel is built, so a panel can be built with no game running, and a handler that needs
 * a controller does nothing without one. The two chapter handlers set the player level first, then
 * complete the level on the board, and hide the console.
 */
#include "core/app/App.h"
#include "core/ports/DebugConsolePort.h"
#include "core/ports/GameBehavior.h"
#include "debug/Console.h"
#include "debug/Displays.h"
#include "debug/Pages.h"
#include "debug/Panel.h"
#include "debug/Panels.h"
#include "engagement/ads/AdService.h"
#include "events/weekend/WildWeekend.h"
#include "games/crossword/board/Grid.h"
#include "games/crossword/levels/CHLDataParser.h"
#include "games/crossword/play/ChainletController.h"
#include "games/crossword/views/Screens.h"
#include "games/sudoku/play/SudokuController.h"
#include "games/wordbuild/levels/BKWDataParser.h"
#include "games/wordbuild/play/BKWExtraWord.h"
#include "games/wordbuild/play/BKWGameMode.h"
#include "games/wordbuild/play/BrickwiseController.h"
#include "ui/windows/WGWindowManager.h"

#include <fmt/format.h>

namespace debugconsole {

namespace {

constexpr float kGameMessageSeconds = 3;

void showMessage(const std::string& text) {
    DebugMessageDisplay::DisplayMessage(text, kGameMessageSeconds);
}

void hideConsole() {
    if (Console* console = Console::get())
        console->hidePanel();
}

// Makes a button that swaps this panel for the target. The panel is held through a Ref and tested
// on press, since the handler is stored and runs later, and open() needs the panel it is leaving.
Entry gameOpener(Panel& panel, std::string member, std::string label, int sort, std::string target) {
    const engine::Ref<Panel> self = &panel;
    return button(std::move(member), {}, std::move(label), sort, [self, target] {
        if (self)
            open(*self, target);
    });
}

/// The entries all three have; the UI ones sit under "Game" in the word-building game's.
void addShared(Panel& panel, std::function<void()> completeLevel, std::function<void()> restartLevel,
               const std::string& infoCategory, bool clearedMessage) {
    // The sort numbers do not follow the order of the pushes: the ads page has 201 and is pushed
    // before the queue entries, which have 100. A game's own entries use numbers among these, such
    // as 106 between complete and restart.
    auto& e = panel.entries;
    e.push_back(gameOpener(panel, "General", "General", 0, "DebugOptions_General"));
    e.push_back(gameOpener(panel, "PlayerCheats", "Player", 3, "DebugOptions_Player"));
    e.push_back(gameOpener(panel, "DateTime", "Date & Time", 11, "DebugOptions_DateTime"));
    e.push_back(gameOpener(panel, "Store", "Store", 21, "DebugOptions_Store"));
    e.push_back(button("CompleteLevel", "Game", "Complete Level", 105, std::move(completeLevel)));
    e.push_back(button("RestartLevel", "Game", "Restart Level", 107, std::move(restartLevel)));
    // infoCategory places just this entry and the knobs one; the ads and queue entries below stay
    // under "UI" for each game.
    e.push_back(hudButton("DisplayLevelInfo", infoCategory, "Current Level Info", 110, "Current Level Info",
                          DebugConsoleInstantiator::GetGameLevelInfo, true));
    e.push_back(hudButton("KnobsInfoHUD", infoCategory, "Knobs Info HUD", 201, "Knobs Info HUD",
                          DebugConsoleInstantiator::GetKnobsInfo, true));
    e.push_back(
        hudButton("AdsInfoHUD", "UI", "Ads Info HUD", 201, "Ads Info HUD", DebugConsoleInstantiator::GetAdsInfo, true));
    e.push_back(hudButton("QueuedWindowsTraceHUD", "UI", "Queued Windows HUD", 100, "Queued Windows",
                          DebugConsoleInstantiator::getQueuedWindowsString, false));
    // The flag is captured by value because the handler outlives this call. When it is set, the
    // message appears even if there was no window manager to clear.
    e.push_back(button("ClearQueuedWindowOps", "UI", "Clear Queued Ops", 100, [clearedMessage] {
        if (WGWindowManager* windows = WGWindowManager::Instance())
            windows->ClearOps();
        if (clearedMessage)
            showMessage("Cleared Queued Ops!");
    }));
    addSharedAdEntries(panel);
}

// Shared by the sudoku and crossword panels, which both use the crossword's background controller.
void toggleRandomBackground() {
    if (Chainlet::ChainletBackgroundController* backgrounds = Chainlet::ChainletBackgroundController::Instance())
        backgrounds->ChangeRandomBackground();
}

// Sudoku.

/// A stale board outside a game must not be solved, nor its saved game deleted.
Sudoku::SudokuController* sudokuInPlay() {
    // A paused game counts as in play. Other states give null just as a missing controller does,
    // so callers have one pointer to test.
    Sudoku::SudokuController* play = Sudoku::SudokuController::Instance();
    if (!play || (play->gameState != Sudoku::GameState::Playing && play->gameState != Sudoku::GameState::Paused))
        return nullptr;
    return play;
}

void buildSudoku(Panel& panel) {
    addShared(
        panel,
        [] {
            if (Sudoku::SudokuController* play = sudokuInPlay())
                play->CompleteGame();
        },
        [] {
            // Takes the controller in whatever state it is, unlike completing and hinting, which
            // go through sudokuInPlay().
            if (Sudoku::SudokuController* play = Sudoku::SudokuController::Instance())
                play->ResetLevel();
        },
        "UI", true);
    panel.entries.push_back(button("GiveHint", "Game", "Give Hint", 100, [] {
        if (Sudoku::SudokuController* play = sudokuInPlay())
            play->Hint();
    }));
    panel.entries.push_back(
        button("ToggleRandomBackground", "Game", "Toggle Random Background", 108, toggleRandomBackground));
}

// The word-building game.

void completeBrickwiseChapter() {
    Brickwise::BrickwiseController* controller = Brickwise::BrickwiseController::Instance();
    if (!controller)
        return;
    // Leaves before anything has changed when there is no active level or its chapter is negative.
    const auto& level = controller->CurrentGameMode().ActiveLevel();
    if (!level || level->chapter < 0)
        return;
    GameBehavior* behavior = App::getBehavior();
    // The event is credited with the levels being skipped, so the gain must be taken before the
    // player level is set. With the player at 42 and a chapter ending at 50, the gain is 8; after
    // SetPlayerLevel the same difference would be 0.
    const int last = Brickwise::BKWDataParser::Instance()->GetLastLevelInChapter(level->chapter);
    WildWeekendManager::GainLevelComplete(last - behavior->PlayerLevel());
    behavior->SetPlayerLevel(last);
    // Reads the chapter before the level is completed, because level is a reference into the game
    // mode and completing may change what is active there.
    showMessage(fmt::format("Advancing to Chapter {}", level->chapter + 1));
    controller->Hack_CompleteLevel();
    hideConsole();
}

void buildBrickwise(Panel& panel) {
    addShared(
        panel,
        [] {
            if (Brickwise::BrickwiseController* controller = Brickwise::BrickwiseController::Instance())
                controller->Hack_CompleteLevel();
        },
        [] {
            if (Brickwise::BrickwiseController* controller = Brickwise::BrickwiseController::Instance())
                controller->Hack_RestartLevel();
        },
        "Game", false);
    auto& e = panel.entries;
    const engine::Ref<Panel> self = &panel;
    // Support is asked on each press, so the entry is listed either way and explains itself with a
    // message when the game has no daily challenge.
    e.push_back(button("DailyChallenge", {}, "Daily Challenge", 303, [self] {
        GameBehavior* behavior = App::getBehavior();
        if (behavior && behavior->DailyChallengeSupported()) {
            if (self)
                open(*self, "DebugOptions_DailyChallenge");
        } else {
            showMessage("Daily Challenge Not Yet Supported");
        }
    }));
    e.push_back(button("GrantWord", "Game", "Grant A Word", 100, [] {
        if (Brickwise::BrickwiseController* controller = Brickwise::BrickwiseController::Instance())
            controller->CurrentGameMode().Hacks_GrantWord();
    }));
    // The console is hidden even when there is no extra-word object to act on.
    e.push_back(button("GrantExtraWord", "Game", "Grant Extra Word", 101, [] {
        if (Brickwise::BKWExtraWord* extra = Brickwise::BKWExtraWord::Instance())
            extra->Hacks_AddExtraWord();
        hideConsole();
    }));
    e.push_back(button("CompleteChapter", "Game", "Complete Chapter", 106, completeBrickwiseChapter));
    e.push_back(hudButton("SweepstakesEventLogs", "UI", "Wild Weekend Event HUD", 301, "Wild Weekend Event Info",
                          DebugConsoleInstantiator::DebugWildWeekend, true));
}

// The crossword.

void completeChainletChapter() {
    // Both objects are required before the player level is touched, so the level is not moved on
    // without a controller to complete the board.
    CHLDataParser* source = CHLDataParser::Instance();
    Chainlet::ChainletController* controller = Chainlet::ChainletController::Instance();
    if (!source || !controller)
        return;
    // Kept from before the level changes, since the source's current chapter may be another one by
    // the time the message is made. For chapter 4 the message names chapter 5.
    const int chapter = source->GetCurrentChapter();
    App::getBehavior()->SetPlayerLevel(source->GetCurrentChapterLastLevel());
    controller->Hack_CompleteLevel();
    hideConsole();
    showMessage(fmt::format("Advancing to Chapter {}", chapter + 1));
}

void buildChainlet(Panel& panel) {
    addShared(
        panel,
        [] {
            Chainlet::ChainletController* controller = Chainlet::ChainletController::Instance();
            if (!controller)
                return;
            // Answers, hints included, are cleared before the level is completed. Without a grid
            // this step is skipped and the level is still completed.
            if (controller->XwordGrid)
                controller->XwordGrid->ClearAllAnswersIncludingHints();
            controller->Hack_CompleteLevel();
        },
        [] {
            if (Chainlet::ChainletController* controller = Chainlet::ChainletController::Instance())
                controller->Hack_RestartLevel();
        },
        "UI", true);
    auto& e = panel.entries;
    e.push_back(button("GiveHint", "Game", "Give Hint", 100, [] {
        if (Chainlet::ChainletController* controller = Chainlet::ChainletController::Instance())
            controller->GiveHint();
    }));
    e.push_back(button("GiveWord", "Game", "Give Word", 101, [] {
        Chainlet::ChainletController* controller = Chainlet::ChainletController::Instance();
        // A false result means no word could be given, and only then is there a message; without a
        // controller the press is silent.
        if (controller && !controller->Hack_GiveWord())
            showMessage("Unable to give word. Please remove all manually placed words or reset and try again.");
    }));
    e.push_back(button("CompleteChapter", "Game", "Complete Chapter", 106, completeChainletChapter));
    e.push_back(button("ToggleRandomBackground", "Game", "Toggle Random Background", 108, toggleRandomBackground));
    e.push_back(button("GenerateChapter", "Game", "Test Level Gen for CH", 109, [] {
        if (Chainlet::ChainletController* controller = Chainlet::ChainletController::Instance())
            controller->Hack_GenerateChapterTest();
    }));
}

} // namespace

// Hands over the build functions without running them here. Panels are reached by these strings,
// as the openers above reach theirs, so a renamed panel needs the same change wherever its name is
// used as a target.
void registerGamePanels() {
    registerPanel("DebugOptions_Sudoku", buildSudoku);
    registerPanel("DebugOptions_Brickwise", buildBrickwise);
    registerPanel("DebugOptions_Chainlet", buildChainlet);
}

} // namespace debugconsole
