#pragma once

#include "engine/values/Json.h"

#include <optional>
#include <string>
#include <vector>

/// The records of a tile word-building level and of its board: the rows, the letters in their slots, a tile move, and
/// their saved JSON forms. Nothing here draws; the board view mirrors these rows.
namespace Brickwise {

/// One tile in its slot. A given tile is fixed: placed at the start, hinted, or part of a solved row.
struct LetterData {
    bool isGiven = false;
    char letter = ' ';
    int indexInRow = 0;

    LetterData() = default;
    LetterData(char thisLetter, int rowIndex, bool givenLetter)
        : isGiven(givenLetter), letter(thisLetter), indexInRow(rowIndex) {}
    std::string toString() const;
    bool operator==(const LetterData&) const = default;
};

/// One row of the board, meant to spell desiredWord. Its slots stay empty until a letter is dealt into them.
class WordRowData {
public:
    bool isSolved = false;
    /// Slots not yet filled while a board is dealt.
    std::vector<int> availableSlots;
    std::vector<std::optional<LetterData>> slots;

    WordRowData() = default;
    explicit WordRowData(const std::string& targetWord) { Initialize(targetWord); }
    WordRowData(const std::string& targetWord, const std::vector<LetterData>& letters, bool isWordSolved);

    void Initialize(const std::string& targetWord);
    const std::string& desiredWord() const { return target; }
    void setDesiredWord(std::string word) { target = std::move(word); }

    std::string GetCurrentWord() const;
    bool CanAddNewLetter() const { return !availableSlots.empty(); }
    /// A negative location takes a random free slot and is never given; otherwise the letter is given unless told not.
    void AddLetterToPosition(char letter, int location, std::optional<bool> given = std::nullopt);
    void UpdateLetterAtPosition(int location, char value, std::optional<bool> givenStatus = std::nullopt);
    void SetLetterGivenStatus(int location, bool givenStatus);
    int GetAmountOfGivenLetters() const;
    /// Every slot filled, and each one standing at its own index.
    bool IsComplete() const;
    std::string toString() const;
    bool operator==(const WordRowData&) const = default;

private:
    std::string target;
};

/// The board of the level in progress. Row index is the row's place from the top.
struct GameBoardState {
    std::vector<std::string> remainingRequiredWords;
    std::vector<WordRowData> activeLevelWordData;
    bool operator==(const GameBoardState&) const = default;
};

/// Moves the take slot's tile to the put slot and the put slot's tile back. Indices are -1 when not found.
struct TileMoveData {
    int putIntoWordId = -1, putIntoSlot = -1;
    int takeFromWordId = -1, takeFromSlot = -1;
    /// When set, the slot's given status after the move.
    std::optional<bool> lockPutSlot, lockTakeSlot;
    bool complete() const { return putIntoWordId >= 0 && putIntoSlot >= 0 && takeFromWordId >= 0 && takeFromSlot >= 0; }
    bool operator==(const TileMoveData&) const = default;
};

/// A level: its words, one row each, and how many of each word's letters start in place.
struct LevelData {
    static constexpr char WORDS_SPLIT = '|';
    static constexpr char GIVEN_SPLIT = '-';

    int level = 0;
    int chapter = 0;
    int levelInChapter = 0;
    /// Of a generated level; empty for the fixed ones.
    std::string category;
    std::vector<std::string> words;
    std::vector<int> givens;
    /// The ready-made rows of the two tutorial levels.
    std::vector<WordRowData> fixedWordData;

    LevelData() = default;
    /// From a record of the level files: "n", "r", "l", and the "c" and "i" that the level source adds.
    explicit LevelData(const engine::Json& record);
    /// At least two distinct words, each given count below its word's length: what a board can be dealt from.
    bool IsPlayable() const;
    bool operator==(const LevelData&) const = default;
};

/// The fixed rows of levels 1 and 2, which the tutorial points at; empty for every other level.
std::vector<WordRowData> GetFixedWordDataForTutorialLevel(int level, const std::vector<std::string>& words);

/// The saved JSON forms, members in their stored order.
engine::Json toJson(const LevelData& level);
engine::Json toJson(const GameBoardState& board);
engine::Json toJson(const WordRowData& row);
/// Nothing for a record that does not parse or does not describe a sound level or board.
std::optional<LevelData> levelFromJson(const engine::Json& json);
std::optional<GameBoardState> boardFromJson(const engine::Json& json);
/// Whether a saved board can stand for this level: one full row per word, each as long as its target.
bool boardFitsLevel(const GameBoardState& board, const LevelData& level);

} // namespace Brickwise
