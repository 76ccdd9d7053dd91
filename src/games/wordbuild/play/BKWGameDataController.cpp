/*
 * Connects the board's rules to the rest of the game: callbacks of BoardLogic become signals, and
 * a board comes either ready made or from a deal that runs as a routine. Both ways end in
 * logic.Start followed by OnGameDataGenerated. A new request or a reset first stops a deal still
 * running.
 */
#include "games/wordbuild/play/BKWGameDataController.h"

#include "engine/base/Random.h"
#include "games/wordbuild/board/GameBoardCreator.h"
#include "games/wordbuild/play/BKWExtraWord.h"

namespace Brickwise {

BKWGameDataController::BKWGameDataController() {
    logic.isExtraWord = [](const std::string& word) { return BKWExtraWord::CheckExtraWord(word); };
    logic.onWordFound = [this](const std::string& word) { OnWordFound.emit(word); };
    logic.onExtraWordFound = [this](const std::string& word) { OnExtraWordFound.emit(word); };
    logic.onVictory = [this] { OnVictory.emit(); };
}

void BKWGameDataController::GenerateGameBoard(std::vector<std::string> wordsRequired,
                                              std::vector<int> givenCharsPerWord,
                                              std::optional<GameBoardState> predefinedBoardData) {
    // A deal left running would finish later and start its old words over the new board. The flag
    // is cleared by hand, since otherwise only the deal's own callback clears it.
    if (dealRoutine.running())
        dealRoutine.stop();
    dealing = false;
    // A ready board is announced before this call returns, so callers must have their own state in
    // place beforehand.
    if (predefinedBoardData) {
        logic.Start(wordsRequired, std::move(*predefinedBoardData));
        OnGameDataGenerated.emit(logic.gameBoardState->activeLevelWordData);
        return;
    }
    logic.ResetData();
    logic.requiredWords = wordsRequired;
    dealing = true;
    // The callback needs its own copy, because wordsRequired is moved into the deal.
    const std::vector<std::string> words = wordsRequired;
    dealRoutine = start(GameBoardCreator::CreateData(
        std::move(wordsRequired), std::move(givenCharsPerWord),
        [](const std::string& word) { return BKWExtraWord::CheckExtraWord(word); },
        [this, words](std::vector<WordRowData> rows) {
            dealing = false;
            logic.Start(words, GameBoardState{words, std::move(rows)});
            OnGameDataGenerated.emit(logic.gameBoardState->activeLevelWordData);
        }));
}

// The pointer leads into the current board, so it must not be kept across a new board or a reset.
// It is null while there is no board.
std::vector<WordRowData>* BKWGameDataController::ActiveLevelWordData() {
    return logic.gameBoardState ? &logic.gameBoardState->activeLevelWordData : nullptr;
}

bool BKWGameDataController::ExecuteMegaHint(const std::function<void(const std::vector<TileMoveData>&)>& onComplete) {
    return logic.ExecuteMegaHint(onComplete, engine::random());
}

void BKWGameDataController::ResetData() {
    if (dealRoutine.running())
        dealRoutine.stop();
    dealing = false;
    logic.ResetData();
}

} // namespace Brickwise
