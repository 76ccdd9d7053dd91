#pragma once

#include "games/wordbuild/board/BoardData.h"

#include <functional>

namespace engine {
class Random;
}

namespace Brickwise {

/// The rules of a board in play: moves, the judgement of a row, victory, and the three hint moves. It tells what a
/// judgement found through its callbacks, and knows nothing of the screen.
class BoardLogic {
public:
    enum class WordCheckResult { NONE = 0, ERROR = 1, REQUIREDWORD = 2, EXTRAWORD = 3 };

    std::optional<GameBoardState> gameBoardState;
    /// The level's words, as the board was set up.
    std::vector<std::string> requiredWords;
    /// Whether a word that is not required counts as an extra word.
    std::function<bool(const std::string&)> isExtraWord;
    std::function<void(const std::string&)> onWordFound, onExtraWordFound;
    std::function<void()> onVictory;

    void Start(std::vector<std::string> words, GameBoardState board);
    void ResetData() { gameBoardState.reset(); }

    WordRowData* GetWordRowData(int index);
    const WordRowData* GetWordRowData(int index) const;
    int rowCount() const;
    /// False when the row does not exist.
    bool UpdateWordLetterData(int wordRowIndex, int letterId, char value, std::optional<bool> isGiven = std::nullopt);
    void ApplyTileMoveData(const TileMoveData& moveData);
    WordCheckResult ProcessWordRow(int wordRowId);

    bool CheckVictory() const;
    bool IsWordSolved(const std::string& word) const;
    bool IsHintPossible() const { return !CheckVictory(); }

    /// The first free slot of the row that most needs help gets its letter, fixed. False when no move is possible.
    bool ExecuteHint(const std::function<void(const TileMoveData&)>& onComplete);
    /// The slot the player chose gets its letter, fixed.
    bool ExecutePickerHint(int tileSlot, int wordRow, const std::function<void(const TileMoveData&)>& onComplete);
    /// Up to three letters, one from each of three passes that start at the first, second and third row. Calls back
    /// even with no move; true when one was made.
    bool ExecuteMegaHint(const std::function<void(const std::vector<TileMoveData>&)>& onComplete,
                         engine::Random& random);
    std::optional<TileMoveData> GiveHintAtIndex(int wordIndex, engine::Random& random);

private:
    /// The free tile carrying the letter, from the last row that has one; fills the take slot of the move.
    bool FindLetter(char needed, TileMoveData& move) const;
};

} // namespace Brickwise
