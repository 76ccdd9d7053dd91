/*
 * Plays the game by pointer taps, comparing the tiles on the screen with the board data before it
 * acts. Both solveLevel and playStep start with reachBoard, which leaves popups and taps Play
 * until boardReady holds. They then turn to improve, which picks one swap from the board data and
 * hands it to swap as two taps. The bot keeps no copy of the board: each pass reads the
 * controllers afresh, so it sees the letters and targets that the last swap changed.
 */
#include "games/wordbuild/BrickwiseBot.h"

#include "core/app/App.h"
#include "core/economy/GameEcon.h"
#include "core/player/Player.h"
#include "engine/values/Text.h"
#include "games/common/PuzzleLanguage.h"
#include "games/wordbuild/play/BKWGameDataController.h"
#include "games/wordbuild/play/BrickwiseController.h"
#include "games/wordbuild/views/BKWGameUIController.h"
#include "games/wordbuild/views/BoardPieces.h"

#include <fmt/format.h>

using namespace engine;
using namespace Brickwise;

namespace {

// 400 steps with 6 frames after each let reachBoard run 2400 frames, besides what the taps take,
// before it gives up.
constexpr int kMostSteps = 400;
constexpr int kFramesPerStep = 6;
// Counts passes of solveLevel, including those in which improve finds nothing to do and the bot
// only waits.
constexpr int kMostSwaps = 80;

int botPlayerLevel() {
    return App::Player() ? App::Player()->level() : 0;
}

BKWGameMode* botMode() {
    BrickwiseController* controller = BrickwiseController::Instance();
    return controller ? &controller->CurrentGameMode() : nullptr;
}

} // namespace

// Matches the end of the item's path, so it does not matter where the board hangs in the scene. An
// empty result is also how rows finds the end of a row.
std::optional<BrickwiseBot::Item> BrickwiseBot::slot(int row, int index) const {
    for (Item& item : see())
        if (item.path.ends_with(fmt::format("Row_{}/Slot_{}/Letter", row, index)))
            return item;
    return std::nullopt;
}

std::vector<std::string> BrickwiseBot::rows() const {
    std::vector<std::string> shown;
    // Neither loop knows the board's size: a row ends at its first missing slot, and the board at
    // its first row without letters.
    for (int r = 0;; ++r) {
        std::string letters;
        for (int s = 0; const auto item = slot(r, s); ++s)
            letters += puzzles::packed(item->text);
        if (letters.empty())
            return shown;
        shown.push_back(letters);
    }
}

bool BrickwiseBot::boardReady() const {
    const BKWGameUIController* view = BKWGameUIController::Instance();
    const BKWGameDataController* data =
        BKWGameDataController::InstanceExists() ? BKWGameDataController::Instance() : nullptr;
    const BKWGameMode* current = botMode();
    // These tests come first because the code below reads through the pointers, and letters in
    // motion cannot be matched to slots.
    if (!view || !data || !current || view->IsAnimationInProgress() || !data->BoardState() ||
        current->CurrentLevelState() != BKWGameMode::LevelState::Playing)
        return false;
    // The screen has to show the same letters in the same rows as the data. While an older board
    // is still drawn the two differ, and a tap planned from the data would hit the wrong tile.
    std::vector<std::string> letters;
    for (const WordRowData& row : data->BoardState()->activeLevelWordData)
        letters.push_back(row.GetCurrentWord());
    if (rows() != letters)
        return false;
    // The tutorial lays its window over the board, with holes where the taps go; any other popup, and an ad's card,
    // is in the way, and so is a popup still fading out over a tile.
    return std::ranges::none_of(see(), [](const Item& item) {
        return (item.path.starts_with("Run/Windows/Popups/") && !contains(item.path, "FTUXDemoWindow")) ||
               contains(item.path, "/HouseAdCard/") ||
               (contains(item.path, "/BoardContents/Row_") && !item.reachable &&
                !contains(item.coveredBy, "FTUXDemoWindow"));
    });
}

void BrickwiseBot::reachBoard() {
    // The frames run in the loop's increment, so the game gets time to react after each tap as
    // well as after a pass that found nothing to tap.
    for (int step = 0; step < kMostSteps; ++step, drive().frames(kFramesPerStep)) {
        if (boardReady())
            return;
        // A popup's way out goes before Play, since a popup may lie over that button.
        if (const auto away = popupWayOut())
            drive().tap(away->rect.center());
        else if (const auto play = find("Play"); play && play->button)
            drive().tap(play->rect.center());
    }
    fail("cannot reach the board");
}

void BrickwiseBot::swap(int row1, int slot1, int row2, int slot2) {
    // Each tile is looked up just before its own tap, so the second tap uses the position the tile
    // has after the first.
    for (const auto& [row, index] : {std::pair{row1, slot1}, std::pair{row2, slot2}}) {
        const auto item = slot(row, index);
        if (!item)
            fail(fmt::format("no tile at row {} slot {}", row, index));
        drive().tap(item->rect.center());
    }
    // The view is used without a null test here and in improve, so both belong after reachBoard,
    // which has seen it exist.
    drive().waitUntil([] { return !BKWGameUIController::Instance()->IsAnimationInProgress(); }, 5);
}

bool BrickwiseBot::improve() {
    const BKWGameDataController* data = BKWGameDataController::Instance();
    const auto& board = data->BoardState();
    if (!board || board->remainingRequiredWords.empty())
        return false;
    // A row that spells an extra word holds its tiles while it flashes, two and a half seconds; a player waits for it
    // rather than tapping tiles that do not move.
    for (const Ref<WordRow>& row : BKWGameUIController::Instance()->getRows())
        if (row && !row->IsSolved())
            for (const Ref<TileSlot>& slot : row->TileSlots)
                if (const LetterTile* tile = slot ? slot->Tile() : nullptr; tile && tile->locked && !tile->isGiven)
                    return false;
    // Takes the first wrong slot that some other tile can put right. With targets BE and TO shown
    // as OE and TB, row 0 slot 0 wants B; E and T already stand right, so the B in row 1 slot 1 is
    // chosen, and one swap solves both rows.
    const auto& all = board->activeLevelWordData;
    for (int r = 0; r < static_cast<int>(all.size()); ++r) {
        if (all[r].isSolved)
            continue;
        const std::string& target = all[r].desiredWord();
        for (int s = 0; s < static_cast<int>(target.size()); ++s) {
            if (all[r].slots[s]->letter == target[s])
                continue;
            for (int r2 = 0; r2 < static_cast<int>(all.size()); ++r2)
                for (int s2 = 0; s2 < static_cast<int>(all[r2].slots.size()); ++s2) {
                    const LetterData& other = *all[r2].slots[s2];
                    // A tile that is right where it stands is never taken, otherwise a swap could
                    // mend one slot by breaking another and the bot might go round in circles.
                    const bool placed = all[r2].desiredWord()[s2] == other.letter;
                    if ((r2 != r || s2 != s) && !other.isGiven && !placed && other.letter == target[s]) {
                        swap(r, s, r2, s2);
                        // One swap a call: it may solve a row and make two rows exchange targets,
                        // so the next choice needs a fresh look at the board.
                        return true;
                    }
                }
        }
    }
    return false;
}

void BrickwiseBot::solveLevel() {
    const int startLevel = botPlayerLevel();
    // The win is read from the player's level, not from the board, so the loop goes on through the
    // popups that follow the last swap until the level has moved.
    for (int swaps = 0; botPlayerLevel() == startLevel && swaps < kMostSwaps; ++swaps) {
        reachBoard();
        if (!improve())
            drive().wait(1);
    }
    // Exactly one level up is demanded: running out of passes fails, and so would a jump of two.
    if (botPlayerLevel() != startLevel + 1)
        fail(fmt::format("the board of level {} is not solved; the board holds\n{}", startLevel, reading()));
}

std::string BrickwiseBot::reading() const {
    const BKWGameDataController* data =
        BKWGameDataController::InstanceExists() ? BKWGameDataController::Instance() : nullptr;
    const auto* board = data ? &data->BoardState() : nullptr;
    if (!board || !*board)
        return "  no board\n";
    std::string text;
    for (const WordRowData& row : (*board)->activeLevelWordData) {
        text += fmt::format("  {} for {}{}, given:", row.GetCurrentWord(), row.desiredWord(),
                            row.isSolved ? " (solved)" : "");
        // One digit a slot, 1 for a given tile and 0 for a free or empty one. The first tutorial
        // board's upper row reads "OE for BE, given:01".
        for (const auto& letter : row.slots)
            text += letter && letter->isGiven ? "1" : "0";
        text += "\n";
    }
    text += "  remaining:";
    for (const std::string& word : (*board)->remainingRequiredWords)
        text += " " + word;
    const BKWGameMode* current = botMode();
    return text + fmt::format("\n  state {}\n", current ? static_cast<int>(current->CurrentLevelState()) : -1);
}

void BrickwiseBot::playStep(Random& dice) {
    reachBoard();
    // One roll in three goes to the hint. If its button cannot be tapped, the step ends without a
    // swap, as improve belongs to the other two rolls.
    if (dice.below(3) == 0) {
        if (const auto hint = find("LowerUI/Hint/HintButton"); hint && hint->button)
            drive().tap(hint->rect.center());
    } else if (!improve()) {
        drive().wait(1);
    }
}

GameBot::Ledger BrickwiseBot::ledger() {
    const BKWGameMode* current = botMode();
    const bool playing = current && current->CurrentLevelState() == BKWGameMode::LevelState::Playing;
    // Adds the price of the hints used in the level in play back to the balance. At a price of 10,
    // a player with 80 credits and two hints used would be entered with 100. Outside play the
    // balance stands as it is. A player must exist here, though botPlayerLevel does without one.
    const Decimal before = App::Player()->credits() + GameEcon::HintCost() * (playing ? current->hintsUsed : 0);
    return {botPlayerLevel(), before.toInt64(), 0, 0};
}

bool BrickwiseBot::isPuzzle(const Node& node) const {
    return node.name == "BoardContents";
}
