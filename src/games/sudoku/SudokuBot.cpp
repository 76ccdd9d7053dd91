/*
 * Plays Sudoku boards by reading what is on the screen and tapping it. solveLevel repeats two
 * steps: reachBoard gets past popups and picks a difficulty until a board is in play, and placeOne
 * makes one move. Positions and shown numbers come from the screen, while answers and the current
 * selection come from SudokuController, so a move needs its Instance(). Both loops give up through
 * fail() after kMostSteps rounds.
 */
#include "games/sudoku/SudokuBot.h"

#include "core/app/App.h"
#include "core/player/Player.h"
#include "engine/values/Text.h"
#include "games/sudoku/play/SudokuController.h"

#include <fmt/format.h>

using namespace engine;
using Sudoku::SudokuController;

namespace {

constexpr int kMostSteps = 400;
constexpr int kFramesPerStep = 6;
constexpr const char* kDifficulties[] = {"Easy", "Medium", "Hard"};
// The cell's id follows this part of the path: "/Board/Face/Blocks/Block/40" gives 40.
constexpr std::string_view kBlock = "/Board/Face/Blocks/Block/";

bool inPlay() {
    const SudokuController* play = SudokuController::Instance();
    return play && play->gameState == Sudoku::GameState::Playing;
}

} // namespace

// Keyed by id, so a walk over the map goes from the lowest cell to the highest, and a second
// button with the same id is ignored.
std::map<int, SudokuBot::Item> SudokuBot::cells() const {
    std::map<int, Item> found;
    for (Item& item : see()) {
        const auto at = item.path.find(kBlock);
        if (item.button && at != std::string::npos)
            if (const auto id = parseInt(item.path.substr(at + kBlock.size())))
                found.emplace(*id, std::move(item));
    }
    return found;
}

void SudokuBot::tap(const Item& item) {
    drive().tap(item.rect.center());
    drive().frames(2);
}

void SudokuBot::reachBoard() {
    // The frames run in the loop's header so that a round cut short by continue still lets the
    // game move on.
    for (int step = 0; step < kMostSteps; ++step, drive().frames(kFramesPerStep)) {
        if (const auto away = popupWayOut()) {
            tap(*away);
            continue;
        }
        const std::map<int, Item> shown = cells();
        // Only the lowest cell is tested for reach and stands for the other 80.
        if (shown.size() == 81 && shown.begin()->second.reachable && inPlay())
            return;
        // The remainder keeps the index within the three names: picks 0, 1, 2, 3 give Easy,
        // Medium, Hard, Easy.
        if (const auto difficulty = find(kDifficulties[nextDifficulty % 3]); difficulty && difficulty->button) {
            ++nextDifficulty;
            tap(*difficulty);
        }
    }
    fail("cannot reach a Sudoku board");
}

bool SudokuBot::placeOne() {
    const SudokuController* play = SudokuController::Instance();
    if (!play)
        fail("there is no Sudoku game");
    // Pick is dealt with before any cell, and the call ends there, so the next call reads the
    // selection afresh.
    if (play->IsPickSelected()) {
        if (const auto pick = find("Pick"))
            tap(*pick);
        return true;
    }
    const std::map<int, Item> shown = cells();
    const int chosen = play->GetSelectedNumber();
    // With 7 chosen, only empty cells whose answer is 7 qualify; with -1, no number is chosen and
    // the first reachable empty cell does.
    for (const auto& [id, item] : shown) {
        const int answer = play->GetCellSolution(id);
        if (!item.text.empty() || !item.reachable || (chosen != -1 && answer != chosen))
            continue;
        // With a number chosen the cell takes it; else the cell is chosen first and then its number.
        if (chosen != -1 || play->GetSelectedCell() != id)
            tap(item);
        if (chosen == -1) {
            if (const auto number = find(fmt::format("NumberButton {}", answer)))
                tap(*number);
        }
        // A wrong number left in the way (by a player's random taps) refuses the answer: the check clears it.
        if (play->GetCellNumber(id) == 0)
            if (const auto check = find("Check"))
                tap(*check);
        return true;
    }
    if (chosen == -1)
        return false;
    // No empty cell wants the chosen number: letting it go takes its button, or a cell that shows it.
    std::optional<Item> away = find(fmt::format("NumberButton {}", chosen));
    for (const auto& [id, item] : shown)
        if (!away && item.text == std::to_string(chosen) && item.reachable)
            away = item;
    if (away)
        tap(*away);
    return away.has_value();
}

void SudokuBot::solveLevel() {
    for (int step = 0; step < kMostSteps; ++step) {
        // Looked for before inPlay(), so the win is counted before reachBoard can tap a popup
        // away.
        if (showing("SudokuLevelClearPopup")) {
            ++solved;
            drive().wait(1);
            return;
        }
        if (!inPlay())
            reachBoard();
        else if (!placeOne())
            drive().frames(kFramesPerStep);
    }
    fail("cannot solve the Sudoku board");
}

void SudokuBot::playStep(Random& dice) {
    if (!inPlay())
        return reachBoard();
    // About one step in four tries Hint or Check; when that button is not found, the step places a
    // number instead.
    if (dice.below(4) == 0)
        if (const auto button = find(dice.below(2) == 0 ? "Hint" : "Check"))
            return tap(*button);
    placeOne();
}

GameBot::Ledger SudokuBot::ledger() {
    const Player* player = App::Player();
    if (!player)
        fail("there is no player");
    return {.level = player->level(), .coinsBeforeHints = player->credits().toInt64()};
}
