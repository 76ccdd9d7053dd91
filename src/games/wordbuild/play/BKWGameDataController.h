#pragma once

#include "core/base/MonoSingleton.h"
#include "engine/base/Signal.h"
#include "games/wordbuild/board/BoardLogic.h"

namespace Brickwise {

/// The board in play, as data: it has boards dealt over frames, applies moves, judges rows and computes hints through
/// its rules, and tells the game mode, the board view and the tutorial what happened.
class BKWGameDataController : public MonoSingletonSelfGenerating<BKWGameDataController> {
public:
    using WordCheckResult = BoardLogic::WordCheckResult;

    engine::Signal<const std::vector<WordRowData>&> OnGameDataGenerated;
    engine::Signal<const std::string&> OnWordFound;
    engine::Signal<const std::string&> OnExtraWordFound;
    engine::Signal<> OnWordChecked;
    engine::Signal<> OnVictory;

    BoardLogic logic;

    /// Plays the board given, or has one dealt; the rows come back through OnGameDataGenerated either way.
    void GenerateGameBoard(std::vector<std::string> wordsRequired, std::vector<int> givenCharsPerWord,
                           std::optional<GameBoardState> predefinedBoardData);
    bool generating() const { return dealing; }
    const std::optional<GameBoardState>& BoardState() const { return logic.gameBoardState; }
    std::vector<WordRowData>* ActiveLevelWordData();
    WordRowData* GetWordRowData(int index) { return logic.GetWordRowData(index); }
    void UpdateWordLetterData(int wordRowIndex, int letterId, char value, std::optional<bool> isGiven = std::nullopt) {
        logic.UpdateWordLetterData(wordRowIndex, letterId, value, isGiven);
    }
    void ApplyTileMoveData(const TileMoveData& moveData) { logic.ApplyTileMoveData(moveData); }
    void TrackTileSwapped() { OnWordChecked.emit(); }
    WordCheckResult ProcessWordRow(int wordRowId) { return logic.ProcessWordRow(wordRowId); }
    bool CheckVictory() const { return logic.CheckVictory(); }
    bool IsWordSolved(const std::string& word) const { return logic.IsWordSolved(word); }
    bool IsHintPossible() const { return logic.IsHintPossible(); }
    bool ExecuteHint(const std::function<void(const TileMoveData&)>& onComplete) {
        return logic.ExecuteHint(onComplete);
    }
    bool ExecutePickerHint(int tileSlot, int wordRow, const std::function<void(const TileMoveData&)>& onComplete) {
        return logic.ExecutePickerHint(tileSlot, wordRow, onComplete);
    }
    bool ExecuteMegaHint(const std::function<void(const std::vector<TileMoveData>&)>& onComplete);
    /// The board view does this when the game screen is left.
    void ResetData();

    BKWGameDataController();

private:
    engine::RoutineHandle dealRoutine;
    bool dealing = false;
};

} // namespace Brickwise
