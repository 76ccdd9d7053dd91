#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Random;
}

namespace Chainlet {

enum class Direction { HORIZONTAL = 0, VERTICAL = 1 };

/// x is the column, from 0 at the left; y the row, from 0 at the top.
struct Vector2Int {
    int x = 0, y = 0;
};

/// A word slot over the board.
struct Field {
    Field(Vector2Int startPosition, Direction direction, int length, std::string secretIdealAnswer)
        : startPosition(startPosition), length(length), direction(direction),
          secretIdealAnswer(std::move(secretIdealAnswer)) {}

    Vector2Int startPosition;
    int length = 0;
    Direction direction = Direction::HORIZONTAL;
    /// Board indices in reading order.
    std::vector<int> cells;
    /// The word the slot holds; empty when it holds none.
    std::string filledWord;
    /// The word the level placed here, which a hint reveals.
    std::string secretIdealAnswer;
};

struct Cell {
    static constexpr char empty_char = 0;
    /// Field indices; across before down.
    std::vector<int> owners;
    char currentLetter = empty_char;
    bool isHinted = false;
    bool isPlayable = false;
};

/// One tile of the answer bank.
struct Answer {
    std::string word;
    enum class State { InBank, PickedUp, Placed } state = State::InBank;
    Direction direction = Direction::HORIZONTAL;
};

/// The play model of a crossword: the letter cells, the slots over them and the answer bank below. Any bank word that
/// fits a slot may go there; a slot that comes to spell a bank word, by a drop, crossings, hints or saved letters,
/// takes that word's tile out of the bank; the board is complete once every slot holds a bank word.
class Board {
public:
    static constexpr char save_empty_cell = '?';
    static constexpr char save_unused_cell = '#';

    /// Fields lying outside the board are left out. The bank holds the required words and then the extra words,
    /// ordered by length and then alphabetically.
    void Generate(const std::vector<std::string>& words, std::vector<Field> fields, int width, int height,
                  const std::vector<std::string>& extraWords);
    void Clear();

    int Width() const { return width; }
    int Height() const { return height; }
    const std::vector<Cell>& Cells() const { return cells; }
    const std::vector<Field>& Fields() const { return fields; }
    const std::vector<Answer>& Answers() const { return answers; }
    /// The words whose tiles are in the bank now, in the order they came back.
    const std::vector<std::string>& RemainingAnswers() const { return remaining; }
    static std::vector<int> GetGridArrayIndeces(Vector2Int start, Direction direction, int length, int gridWidth);

    /// The first slot whose ideal answer is the word.
    std::optional<int> GetField(const std::string& word) const;
    bool IsFilled(int field) const;
    bool FilledWithValidAnswer(int field) const;
    bool IsFilledWithHints(int field) const;
    bool IsFilledByOtherOwnersOrHints(int field) const;
    std::string GetCellWord(int field) const;
    std::vector<int> GetFilledOwners(int cell) const;
    bool TestWord(int field, const std::string& word) const;
    bool SubmitWord(int field, const std::string& word);
    void ClearField(int field);
    bool IsValidAnswer(const std::string& word) const;
    bool IsComplete() const;

    // The bank.
    std::optional<int> CurrentAnswer() const { return current; }
    std::string GetCurrentAnswer() const;
    /// The first tile of the word becomes the current one, or none.
    void SelectAnswer(const std::string& word);
    /// The current tile leaves the bank as it is picked up.
    void PickUpCurrent();
    /// The current tile goes back to the bank, across.
    void DropCurrentWord();
    void SetCurrentDirection(Direction direction);

    // Play.
    /// Places the current tile through the cell: across slots are tried first. True when a slot took it.
    bool PlaceCurrentAt(int cell);
    /// The slot whose word a press on the cell would take out, unless every letter of it is shared or hinted.
    std::optional<int> RemovableFieldAt(int cell) const;
    /// Takes the word out of the slot: its tile goes back to the bank. Shared and hinted letters stay.
    void TakeOut(int field);
    /// Takes the slot's word out and leaves its tile picked up, as a drag off the board does.
    void LiftOut(int field);

    /// What a hover over a cell with the current tile would show: the slots that take the word, the slots that refuse
    /// it, and the direction the tile turns to.
    struct Preview {
        std::vector<int> correct, incorrect;
        std::optional<Direction> turn;
    };
    Preview PreviewAt(int cell) const;

    /// Reveals the ideal letter of a random cell that no slot holding a bank word covers. Nothing when no such cell
    /// is left; the cell otherwise.
    std::optional<int> AddHint(engine::Random& random);
    /// Takes every removable word back to the bank; hinted letters stay. Passes repeat while one frees another word,
    /// and stop after a pass that removes nothing.
    void ClearAllAnswers();
    void ClearAllAnswersIncludingHints();

    // The saved letters.
    std::string SerializeProgress() const;
    std::string SerializeHints() const;
    /// False, setting nothing, when the text does not fit this board; true for empty text too.
    bool DeserializeProgress(std::string progress, std::string_view hints);

private:
    void SetLetter(int cell, char letter, bool isHint);
    void OnCellLetterChanged(int field, bool filled);
    void HandleWordSubmitted(int field);
    void ClearCell(int cell, int clearingField);
    std::optional<int> tileOf(const std::string& word, Answer::State state) const;
    void leaveBank(const std::string& word);
    void returnHeld();

    int width = 0, height = 0;
    std::vector<Cell> cells;
    std::vector<Field> fields;
    std::vector<Answer> answers;
    std::vector<std::string> remaining;
    std::optional<int> current;
};

} // namespace Chainlet
