#pragma once

#include "games/common/SavedLevel.h"
#include "games/wordsearch/board/Board.h"
#include "games/wordsearch/levels/LevelInfo.h"

#include <map>
#include <optional>

namespace WordSearch {

/// The board in progress as it is saved across restarts, one JSON record.
struct SavedPlay {
    LevelInfo level;
    /// -1 for a mode outside the game's list; the active one also when there is none.
    int selectedModeIndex = 0;
    int activeModeIndex = -1;
    int boardState = 0;
    int seqIndex = 0;
    float timeLeft = 0;
    std::vector<std::string> foundWords;
    std::map<std::string, int> hintedWords;
    int hintsUsed = 0;
    bool freeHintUsed = false;
    std::optional<Board> board;
};

/// Where the board in progress is kept.
inline constexpr const char* kSavedBoardKey = "pp_skr_save";

std::string writeSavedPlay(const SavedPlay& play);
/// Nothing, with the reason logged, for a record that is damaged or does not describe one consistent board: sizes,
/// letters, placements, found and hinted words and the next word's index are all checked.
std::optional<SavedPlay> readSavedPlay(std::string_view text);
/// The saved board in progress: written whole after each move, set aside when damaged, deleted on completion.
const SavedLevel<SavedPlay>& savedBoard();

} // namespace WordSearch
