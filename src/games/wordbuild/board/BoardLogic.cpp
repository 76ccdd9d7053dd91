/*
 * Applies moves, hints and word checks to the board of the level in play, and reports what
 * happened through callbacks. Start supplies the board; until then row lookups give null and hints
 * return false. The hints all work alike: choose a slot, let FindLetter look for a tile with the
 * letter it wants, then swap through ApplyTileMoveData. Neither a move nor a hint marks a row as
 * solved; that happens in ProcessWordRow, which has to be called for the row afterwards.
 */
#include "games/wordbuild/board/BoardLogic.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "games/common/PuzzleLanguage.h"

#include <algorithm>
#include <fmt/format.h>
#include <limits>

namespace Brickwise {

void BoardLogic::Start(std::vector<std::string> words, GameBoardState board) {
    // This list stays whole while the board's remaining words shrink; IsWordSolved compares the
    // two.
    requiredWords = std::move(words);
    gameBoardState = std::move(board);
}

// The bounds check for the whole class: the -1 of an unset TileMoveData gives null here, so
// callers test the pointer instead of the index. The pointer leads into the board's own row and
// must not be kept past the next Start.
WordRowData* BoardLogic::GetWordRowData(int index) {
    if (!gameBoardState || index < 0 || index >= static_cast<int>(gameBoardState->activeLevelWordData.size()))
        return nullptr;
    return &gameBoardState->activeLevelWordData[index];
}

const WordRowData* BoardLogic::GetWordRowData(int index) const {
    // The cast is sound because the lookup changes nothing, and the result is const again on
    // return.
    return const_cast<BoardLogic*>(this)->GetWordRowData(index);
}

int BoardLogic::rowCount() const {
    return gameBoardState ? static_cast<int>(gameBoardState->activeLevelWordData.size()) : 0;
}

bool BoardLogic::UpdateWordLetterData(int wordRowIndex, int letterId, char value, std::optional<bool> isGiven) {
    WordRowData* row = GetWordRowData(wordRowIndex);
    if (!row) {
        engine::logError(fmt::format("Critical Error: Can't locate WordRow for '{}'!", wordRowIndex));
        return false;
    }
    // True says only that the row exists; a slot outside it is ignored by the row itself.
    row->UpdateLetterAtPosition(letterId, value, isGiven);
    return true;
}

void BoardLogic::ApplyTileMoveData(const TileMoveData& move) {
    WordRowData* take = GetWordRowData(move.takeFromWordId);
    WordRowData* put = GetWordRowData(move.putIntoWordId);
    if (!take || !put)
        return;
    const auto letterAt = [](const WordRowData& row, int slot) -> std::optional<char> {
        if (slot < 0 || slot >= static_cast<int>(row.slots.size()) || !row.slots[slot])
            return std::nullopt;
        return row.slots[slot]->letter;
    };
    // Both letters are read before either is written, or the second write would copy the letter
    // just placed. If either slot is empty nothing moves, so no letter is lost or doubled. When
    // both ends are the same slot, the letter stays and only its given status can change.
    const auto takeLetter = letterAt(*take, move.takeFromSlot);
    const auto putLetter = letterAt(*put, move.putIntoSlot);
    if (!takeLetter || !putLetter)
        return;
    put->UpdateLetterAtPosition(move.putIntoSlot, *takeLetter, move.lockPutSlot);
    take->UpdateLetterAtPosition(move.takeFromSlot, *putLetter, move.lockTakeSlot);
}

BoardLogic::WordCheckResult BoardLogic::ProcessWordRow(int wordRowId) {
    WordRowData* row = GetWordRowData(wordRowId);
    if (!row)
        return WordCheckResult::ERROR;
    const std::string word = puzzles::packedWord(row->GetCurrentWord());
    auto& remaining = gameBoardState->remainingRequiredWords;
    // Required words are tried before extra ones. A solved word has left this list, so checking
    // its row again does not count it twice.
    if (std::ranges::find(remaining, word) == remaining.end()) {
        if (isExtraWord && isExtraWord(word)) {
            if (onExtraWordFound)
                onExtraWordFound(word);
            return WordCheckResult::EXTRAWORD;
        }
        return WordCheckResult::NONE;
    }
    row->isSolved = true;
    // The word goes before the callbacks run, so CheckVictory below and any listener see the
    // updated list.
    remaining.erase(std::ranges::find(remaining, word));
    // With rows meant for BE and TO, spelling TO in the first gives the second the target BE. The
    // targets stay the same set of words, which boardFitsLevel relies on.
    if (word != row->desiredWord()) {
        // Another row was meant for this word; it takes over this row's target, and its given letters, placed for the
        // word it lost, are free again.
        for (WordRowData& other : gameBoardState->activeLevelWordData)
            if (&other != row && other.desiredWord() == word && !other.isSolved) {
                // Must run before this row's own target is replaced below, since it passes the old
                // one on.
                other.setDesiredWord(row->desiredWord());
                for (int i = 0; i < static_cast<int>(other.slots.size()); ++i)
                    other.SetLetterGivenStatus(i, false);
                break;
            }
        row->setDesiredWord(word);
    }
    if (onWordFound)
        onWordFound(word);
    if (CheckVictory() && onVictory)
        onVictory();
    return WordCheckResult::REQUIREDWORD;
}

// Without a board this is true, as nothing remains to be found.
bool BoardLogic::CheckVictory() const {
    return !gameBoardState || gameBoardState->remainingRequiredWords.empty();
}

bool BoardLogic::IsWordSolved(const std::string& word) const {
    if (std::ranges::find(requiredWords, word) == requiredWords.end())
        return false;
    return !gameBoardState || std::ranges::find(gameBoardState->remainingRequiredWords, word) ==
                                  gameBoardState->remainingRequiredWords.end();
}

// Expects a move whose take indices are still -1, as the result is read from them. Given tiles are
// never taken. The break leaves only the slot loop, so a match in a lower row replaces one found
// higher up.
bool BoardLogic::FindLetter(char needed, TileMoveData& move) const {
    for (int r = 0; r < rowCount(); ++r) {
        const WordRowData& row = *GetWordRowData(r);
        for (int s = 0; s < static_cast<int>(row.slots.size()); ++s)
            if (row.slots[s] && !row.slots[s]->isGiven && row.slots[s]->letter == needed) {
                move.takeFromWordId = r;
                move.takeFromSlot = s;
                break;
            }
    }
    return move.takeFromWordId >= 0;
}

bool BoardLogic::ExecuteHint(const std::function<void(const TileMoveData&)>& onComplete) {
    TileMoveData move;
    std::size_t bestLength = std::numeric_limits<std::size_t>::max();
    int bestGiven = std::numeric_limits<int>::max();
    for (int r = 0; r < rowCount(); ++r) {
        const WordRowData& row = *GetWordRowData(r);
        // A later row replaces the choice only if it is no longer than the best so far and has
        // fewer given letters. After a five-letter row with one given, a five-letter row with none
        // wins; a four-letter row with one given then does not. The huge starting values let the
        // first unsolved row in.
        if (row.isSolved || row.slots.size() > bestLength || row.GetAmountOfGivenLetters() >= bestGiven)
            continue;
        move.putIntoWordId = r;
        bestLength = row.desiredWord().size();
        bestGiven = row.GetAmountOfGivenLetters();
    }
    const WordRowData* target = GetWordRowData(move.putIntoWordId);
    if (!target)
        return false;
    // The first slot that is not given is taken even if its letter is already right; the hint may
    // then find that same tile and simply lock it.
    for (int s = 0; s < static_cast<int>(target->slots.size()); ++s)
        if (!target->slots[s] || !target->slots[s]->isGiven) {
            move.putIntoSlot = s;
            break;
        }
    if (move.putIntoSlot < 0 || move.putIntoSlot >= static_cast<int>(target->desiredWord().size()))
        return false;
    // Makes the placed tile given, so later hints neither fill this slot again nor take its letter
    // away.
    move.lockPutSlot = true;
    if (!FindLetter(target->desiredWord()[move.putIntoSlot], move))
        return false;
    // The board is changed before the callback, which therefore sees the new letters. On each
    // false return above, nothing has moved.
    ApplyTileMoveData(move);
    if (onComplete)
        onComplete(move);
    return true;
}

bool BoardLogic::ExecutePickerHint(int tileSlot, int wordRow,
                                   const std::function<void(const TileMoveData&)>& onComplete) {
    const WordRowData* target = GetWordRowData(wordRow);
    // The slot is checked against the target, from which the letter is read, and against the
    // slots, into which it is written.
    if (!target || tileSlot < 0 || tileSlot >= static_cast<int>(target->desiredWord().size()) ||
        tileSlot >= static_cast<int>(target->slots.size()))
        return false;
    TileMoveData move;
    move.putIntoWordId = wordRow;
    move.putIntoSlot = tileSlot;
    move.lockPutSlot = true;
    if (!FindLetter(target->desiredWord()[tileSlot], move))
        return false;
    ApplyTileMoveData(move);
    if (onComplete)
        onComplete(move);
    return true;
}

bool BoardLogic::ExecuteMegaHint(const std::function<void(const std::vector<TileMoveData>&)>& onComplete,
                                 engine::Random& random) {
    std::vector<TileMoveData> moves;
    // Each hint is applied before the next is chosen, so a later one sees the tiles locked by the
    // earlier ones. Rows 0, 1 and 2 are the starting points; if one unsolved row is left, all
    // three hints go to it.
    for (int k = 0; k < 3; ++k)
        if (auto move = GiveHintAtIndex(k, random))
            moves.push_back(*move);
    // Called even when no hint could be given, with an empty list.
    if (onComplete)
        onComplete(moves);
    return !moves.empty();
}

std::optional<TileMoveData> BoardLogic::GiveHintAtIndex(int wordIndex, engine::Random& random) {
    const int n = rowCount();
    TileMoveData move;
    for (int i = 0; i < n; ++i) {
        // Wraps round to find an unsolved row: with three rows and wordIndex 2 the order is 2, 0,
        // 1. With no rows the loop does not run, so there is no division by zero.
        const int r = (wordIndex + i) % n;
        if (!GetWordRowData(r)->isSolved) {
            move.putIntoWordId = r;
            break;
        }
    }
    const WordRowData* target = GetWordRowData(move.putIntoWordId);
    if (!target)
        return std::nullopt;
    std::vector<int> free;
    for (int s = 0; s < static_cast<int>(target->slots.size()) && s < static_cast<int>(target->desiredWord().size());
         ++s)
        if (!target->slots[s] || !target->slots[s]->isGiven)
            free.push_back(s);
    if (free.empty())
        return std::nullopt;
    // Draws from the list of open slots: with 0, 2 and 3 open, a draw of 1 means slot 2. If no
    // tile has the letter for it, the hint is given up without trying another slot.
    move.putIntoSlot = free[random.below(static_cast<int>(free.size()))];
    move.lockPutSlot = true;
    if (!FindLetter(target->desiredWord()[move.putIntoSlot], move))
        return std::nullopt;
    ApplyTileMoveData(move);
    return move;
}

} // namespace Brickwise
