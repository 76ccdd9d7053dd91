/*
 * Keeps the state of one crossword: the grid's cells, the fields (slots) laid over them, a tile
 * for each bank word and the tile currently selected. Generate builds all of it, and fields, cells
 * and tiles refer to each other by index until the next Generate. Letters change through
 * SetLetter, which tells the fields crossing that cell; a field that becomes full records its word
 * and claims a matching tile. Taking a word out returns its tile to the bank or the hand, and
 * clears the letters that no hint or crossing word still needs. Saved progress is restored by
 * setting the letters again, so words and tiles follow from them.
 */
#include "games/crossword/board/Board.h"

#include "engine/base/Random.h"
#include "games/common/PuzzleLanguage.h"

#include <algorithm>
#include <charconv>
#include <fmt/format.h>

namespace Chainlet {

// Cells are numbered row by row, so a step down adds the grid's width: from (1, 0) downwards,
// length 3 on a width of 3 gives 1, 4, 7. Nothing is checked against the grid here; Generate
// checks the placement before it calls.
std::vector<int> Board::GetGridArrayIndeces(Vector2Int start, Direction direction, int length, int gridWidth) {
    std::vector<int> indices;
    const int step = direction == Direction::HORIZONTAL ? 1 : gridWidth;
    for (int i = 0; i < length; ++i)
        indices.push_back(start.x + start.y * gridWidth + i * step);
    return indices;
}

void Board::Clear() {
    width = height = 0;
    cells.clear();
    fields.clear();
    answers.clear();
    remaining.clear();
    // The selection is an index into answers, so it must not outlive that list.
    current.reset();
}

void Board::Generate(const std::vector<std::string>& words, std::vector<Field> newFields, int newWidth, int newHeight,
                     const std::vector<std::string>& extraWords) {
    Clear();
    // A negative size becomes zero. Such a board has no cells, and the placement check below then
    // turns down every field.
    width = std::max(0, newWidth);
    height = std::max(0, newHeight);
    cells.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), Cell{});
    std::vector<std::string> bank = words;
    bank.insert(bank.end(), extraWords.begin(), extraWords.end());
    // Shorter words come first and equal lengths go by spelling, so CAT, TO, BAR becomes TO, BAR,
    // CAT. Required and extra words are mixed by the same rule.
    std::ranges::stable_sort(bank, [](const std::string& a, const std::string& b) {
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    // A word listed twice gets two tiles. The order of answers stays fixed afterwards, while
    // remaining loses and regains words as tiles leave and return.
    for (const std::string& word : bank) {
        answers.push_back({word});
        remaining.push_back(word);
    }
    for (Field& field : newFields) {
        const Vector2Int s = field.startPosition;
        const bool across = field.direction == Direction::HORIZONTAL;
        // Compared without adding to the start, which a damaged placement may hold near the largest int.
        const int spanX = across ? field.length : 1, spanY = across ? 1 : field.length;
        // On a width of 3, an across field of length 3 fits at x = 0, since 0 is not above 3 - 3,
        // and is skipped at x = 1. Refusing lengths below 1 also means that each kept field has a
        // first cell, which PreviewAt reads.
        if (field.length < 1 || s.x < 0 || s.y < 0 || s.x > width - spanX || s.y > height - spanY)
            continue;
        field.cells = GetGridArrayIndeces(s, field.direction, field.length, width);
        field.filledWord.clear();
        // Skipped placements take no number, so a field's index can differ from its position in
        // the list passed in.
        const int index = static_cast<int>(fields.size());
        fields.push_back(std::move(field));
        for (const int cell : fields.back().cells) {
            Cell& c = cells[static_cast<std::size_t>(cell)];
            c.owners.push_back(index);
            // Owners are kept in order of direction, whatever order the fields came in.
            // PlaceCurrentAt, RemovableFieldAt and AddHint rely on this order when they take the
            // first suitable owner at a crossing.
            std::ranges::stable_sort(c.owners, {}, [this](int owner) {
                return static_cast<int>(fields[static_cast<std::size_t>(owner)].direction);
            });
            c.isPlayable = true;
        }
    }
}

std::optional<int> Board::GetField(const std::string& word) const {
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i].secretIdealAnswer == word)
            return static_cast<int>(i);
    return std::nullopt;
}

// An empty cell adds its placeholder character, so the result is as long as the field even when it
// is partly filled.
std::string Board::GetCellWord(int field) const {
    std::string word;
    for (const int cell : fields[static_cast<std::size_t>(field)].cells)
        word += cells[static_cast<std::size_t>(cell)].currentLetter;
    return word;
}

bool Board::IsFilled(int field) const {
    const Field& f = fields[static_cast<std::size_t>(field)];
    if (!f.filledWord.empty())
        return true;
    // SetLetter changes the cell before its owners record their words, so a field can briefly be
    // full with no word recorded yet.
    return std::ranges::all_of(
        f.cells, [this](int c) { return cells[static_cast<std::size_t>(c)].currentLetter != Cell::empty_char; });
}

bool Board::IsValidAnswer(const std::string& word) const {
    return std::ranges::any_of(answers, [&](const Answer& a) { return a.word == word; });
}

// Any bank word counts, extra words included. The field's own secretIdealAnswer is not compared,
// so a word meant for another slot is valid here too.
bool Board::FilledWithValidAnswer(int field) const {
    const Field& f = fields[static_cast<std::size_t>(field)];
    return IsValidAnswer(f.filledWord.empty() ? GetCellWord(field) : f.filledWord);
}

bool Board::IsFilledWithHints(int field) const {
    return std::ranges::all_of(fields[static_cast<std::size_t>(field)].cells, [this](int c) {
        const Cell& cell = cells[static_cast<std::size_t>(c)];
        return cell.currentLetter != Cell::empty_char && cell.isHinted;
    });
}

// Tells whether clearing the field would free no letter. Two filled owners on a cell mean that,
// besides this field, a crossing word still needs the letter; ClearCell keeps letters by the same
// test.
bool Board::IsFilledByOtherOwnersOrHints(int field) const {
    return std::ranges::all_of(fields[static_cast<std::size_t>(field)].cells, [this](int c) {
        const Cell& cell = cells[static_cast<std::size_t>(c)];
        return cell.currentLetter != Cell::empty_char && (cell.isHinted || GetFilledOwners(c).size() >= 2);
    });
}

// Full owners whose letters spell no bank word are left out. The result keeps the owners' order,
// so its front is the one whose direction sorts first.
std::vector<int> Board::GetFilledOwners(int cell) const {
    std::vector<int> filled;
    for (const int owner : cells[static_cast<std::size_t>(cell)].owners)
        if (IsFilled(owner) && FilledWithValidAnswer(owner))
            filled.push_back(owner);
    return filled;
}

// Letters already present must agree: with only an A in the middle, CAT passes and COT fails at
// index 1. A full field refuses every word, even the one it holds.
bool Board::TestWord(int field, const std::string& word) const {
    const Field& f = fields[static_cast<std::size_t>(field)];
    if (IsFilled(field) || word.size() != f.cells.size())
        return false;
    for (std::size_t i = 0; i < f.cells.size(); ++i) {
        const char held = cells[static_cast<std::size_t>(f.cells[i])].currentLetter;
        if (held != Cell::empty_char && held != word[i])
            return false;
    }
    return true;
}

void Board::SetLetter(int cell, char letter, bool isHint) {
    Cell& c = cells[static_cast<std::size_t>(cell)];
    c.currentLetter = letter;
    // The mark is only ever set here, not taken away: writing a plain letter to a hinted cell
    // leaves it hinted until Generate makes new cells.
    if (isHint)
        c.isHinted = true;
    const std::vector<int> owners = c.owners;
    for (const int owner : owners)
        OnCellLetterChanged(owner, letter != Cell::empty_char);
}

void Board::OnCellLetterChanged(int field, bool filled) {
    Field& f = fields[static_cast<std::size_t>(field)];
    // Only the letter that fills the last gap records the word and claims a tile. Once a word is
    // recorded, further letters set in the field do not submit it again.
    if (filled && f.filledWord.empty()) {
        const bool complete = std::ranges::all_of(
            f.cells, [this](int c) { return cells[static_cast<std::size_t>(c)].currentLetter != Cell::empty_char; });
        if (complete) {
            f.filledWord = GetCellWord(field);
            HandleWordSubmitted(field);
        }
    } else if (!filled && !f.filledWord.empty()) {
        // Only the recorded word goes; the tile keeps its state. Moving it back to the bank or the
        // hand is up to TakeOut and LiftOut.
        f.filledWord.clear();
    }
}

// The state is part of the search because a word may have several tiles, for instance one placed
// and one still in the bank.
std::optional<int> Board::tileOf(const std::string& word, Answer::State state) const {
    for (std::size_t i = 0; i < answers.size(); ++i)
        if (answers[i].word == word && answers[i].state == state)
            return static_cast<int>(i);
    return std::nullopt;
}

void Board::leaveBank(const std::string& word) {
    const auto found = std::ranges::find(remaining, word);
    // Removes a single copy, so a word with two tiles stays listed for the other one.
    if (found != remaining.end())
        remaining.erase(found);
}

void Board::HandleWordSubmitted(int field) {
    const Field& f = fields[static_cast<std::size_t>(field)];
    if (f.filledWord.empty())
        return;
    // The tile in hand first, then one waiting in the bank; a word already placed elsewhere is not placed twice.
    std::optional<int> tile;
    if (current && answers[static_cast<std::size_t>(*current)].word == f.filledWord &&
        answers[static_cast<std::size_t>(*current)].state != Answer::State::Placed)
        tile = current;
    if (!tile)
        tile = tileOf(f.filledWord, Answer::State::InBank);
    if (!tile)
        tile = tileOf(f.filledWord, Answer::State::PickedUp);
    // No tile is free when the letters spell no bank word or when its copies are all placed. The
    // letters and the recorded word stay, and no tile changes.
    if (!tile)
        return;
    Answer& answer = answers[static_cast<std::size_t>(*tile)];
    // A picked-up tile left the bank list in PickUpCurrent; removing the word again could take
    // away a second copy.
    if (answer.state == Answer::State::InBank)
        leaveBank(answer.word);
    answer.state = Answer::State::Placed;
    answer.direction = f.direction;
    if (current == tile)
        current.reset();
}

// TestWord guarantees at least one gap, so the letter that closes it already records the word and
// claims the tile through SetLetter. Crossing fields can become full on the way and claim tiles of
// their own.
bool Board::SubmitWord(int field, const std::string& word) {
    if (!TestWord(field, word))
        return false;
    const std::vector<int> slot = fields[static_cast<std::size_t>(field)].cells;
    for (std::size_t i = 0; i < slot.size(); ++i)
        SetLetter(slot[i], word[i], false);
    fields[static_cast<std::size_t>(field)].filledWord = word;
    return true;
}

void Board::ClearCell(int cell, int clearingField) {
    const Cell& c = cells[static_cast<std::size_t>(cell)];
    if (c.isHinted)
        return;
    if (c.owners.size() >= 2) {
        // With CAT and BAR sharing an A, clearing CAT removes the C first, which also wipes CAT's
        // recorded word. At the A only BAR then counts as filled, and as it is not the field being
        // cleared, the letter stays. The test for more than one filled owner covers the case where
        // CAT still counts.
        const std::vector<int> filled = GetFilledOwners(cell);
        if (filled.size() > 1 || (filled.size() == 1 && filled.front() != clearingField))
            return;
    }
    SetLetter(cell, Cell::empty_char, false);
}

void Board::ClearField(int field) {
    const std::vector<int> slot = fields[static_cast<std::size_t>(field)].cells;
    for (const int cell : slot)
        ClearCell(cell, field);
}

bool Board::IsComplete() const {
    // A board without fields would otherwise pass the loop and count as solved.
    if (fields.empty())
        return false;
    for (int f = 0; f < static_cast<int>(fields.size()); ++f)
        if (!IsFilled(f) || !FilledWithValidAnswer(f))
            return false;
    return true;
}

std::string Board::GetCurrentAnswer() const {
    return current ? answers[static_cast<std::size_t>(*current)].word : std::string{};
}

void Board::returnHeld() {
    // One word is in hand at a time: one still held when another is taken, its drag cut short, goes back to the bank
    // rather than out of sight for good.
    if (current && answers[static_cast<std::size_t>(*current)].state == Answer::State::PickedUp)
        DropCurrentWord();
}

// Only marks the tile as current; it stays in the bank until PickUpCurrent, and PlaceCurrentAt
// refuses it before then. An unknown word leaves nothing selected.
void Board::SelectAnswer(const std::string& word) {
    returnHeld();
    current.reset();
    for (std::size_t i = 0; i < answers.size(); ++i)
        if (answers[i].word == word) {
            current = static_cast<int>(i);
            return;
        }
}

void Board::PickUpCurrent() {
    if (!current)
        return;
    Answer& answer = answers[static_cast<std::size_t>(*current)];
    if (answer.state != Answer::State::InBank)
        return;
    leaveBank(answer.word);
    answer.state = Answer::State::PickedUp;
}

void Board::DropCurrentWord() {
    if (!current)
        return;
    Answer& answer = answers[static_cast<std::size_t>(*current)];
    // A tile that was selected but not picked up is still listed, and adding it again would show
    // it twice. A returning word goes to the end of the list, not to its sorted place.
    if (answer.state != Answer::State::InBank)
        remaining.push_back(answer.word);
    answer.state = Answer::State::InBank;
    answer.direction = Direction::HORIZONTAL;
    current.reset();
}

void Board::SetCurrentDirection(Direction direction) {
    if (current)
        answers[static_cast<std::size_t>(*current)].direction = direction;
}

bool Board::PlaceCurrentAt(int cell) {
    // Only a tile in hand goes onto the board: one placed already stays where it is.
    if (!current || cell < 0 || cell >= static_cast<int>(cells.size()) ||
        answers[static_cast<std::size_t>(*current)].state != Answer::State::PickedUp)
        return false;
    const std::string word = GetCurrentAnswer();
    // At a crossing where both fields would accept the word, the first owner gets it. If none
    // accepts, the tile stays in hand for another try or for DropCurrentWord.
    for (const int owner : cells[static_cast<std::size_t>(cell)].owners)
        if (SubmitWord(owner, word))
            return true;
    return false;
}

std::optional<int> Board::RemovableFieldAt(int cell) const {
    if (cell < 0 || cell >= static_cast<int>(cells.size()) ||
        cells[static_cast<std::size_t>(cell)].currentLetter == Cell::empty_char)
        return std::nullopt;
    const std::vector<int> filled = GetFilledOwners(cell);
    // The first filled owner stands for the cell. It is refused when taking it out would free no
    // letter.
    if (filled.empty() || IsFilledByOtherOwnersOrHints(filled.front()))
        return std::nullopt;
    // A word that hints or crossings spelled out may have claimed no tile, and then there is
    // nothing to take back.
    if (!tileOf(fields[static_cast<std::size_t>(filled.front())].filledWord, Answer::State::Placed))
        return std::nullopt;
    return filled.front();
}

void Board::TakeOut(int field) {
    // This must come first, since the selection is overwritten below and a tile still in hand
    // would be lost from the bank.
    returnHeld();
    // Copied before ClearField, which wipes the recorded word as soon as a letter goes. If the
    // word has no placed tile, DropCurrentWord does nothing and the letters are still cleared.
    const std::string word = fields[static_cast<std::size_t>(field)].filledWord;
    current = tileOf(word, Answer::State::Placed);
    DropCurrentWord();
    ClearField(field);
}

// Unlike TakeOut, this leaves the tile in hand, so it does not enter the bank list and
// PlaceCurrentAt can put it down again straight away.
void Board::LiftOut(int field) {
    returnHeld();
    const std::string word = fields[static_cast<std::size_t>(field)].filledWord;
    current = tileOf(word, Answer::State::Placed);
    if (current)
        answers[static_cast<std::size_t>(*current)].state = Answer::State::PickedUp;
    ClearField(field);
}

Board::Preview Board::PreviewAt(int cell) const {
    Preview preview;
    if (!current || cell < 0 || cell >= static_cast<int>(cells.size()))
        return preview;
    const std::string word = GetCurrentAnswer();
    const std::vector<int>& owners = cells[static_cast<std::size_t>(cell)].owners;
    for (const int owner : owners)
        if (TestWord(owner, word))
            preview.correct.push_back(owner);
    if (preview.correct.empty()) {
        preview.incorrect = owners;
        return preview;
    }
    // A field that starts at this cell decides the turn: if an across field merely passes through
    // and a down field begins here, the word turns down. If several begin here, the last in owner
    // order wins; if none does, the first matching field decides.
    for (const int slot : preview.correct)
        if (fields[static_cast<std::size_t>(slot)].cells.front() == cell)
            preview.turn = fields[static_cast<std::size_t>(slot)].direction;
    if (!preview.turn)
        preview.turn = fields[static_cast<std::size_t>(preview.correct.front())].direction;
    return preview;
}

std::optional<int> Board::AddHint(engine::Random& random) {
    std::vector<int> candidates;
    for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
        const Cell& cell = cells[static_cast<std::size_t>(i)];
        // Cells belonging to a word already filled with a bank word are passed over, as are cells
        // already hinted.
        if (!cell.isPlayable || cell.isHinted || !GetFilledOwners(i).empty())
            continue;
        // A cell whose every slot is full of letters that spell no bank word has no slot to reveal a letter for.
        if (std::ranges::none_of(cell.owners, [this](int owner) { return !IsFilled(owner); }))
            continue;
        candidates.push_back(i);
    }
    if (candidates.empty())
        return std::nullopt;
    const int chosen = candidates[static_cast<std::size_t>(random.below(static_cast<int>(candidates.size())))];
    for (const int owner : cells[static_cast<std::size_t>(chosen)].owners) {
        if (IsFilled(owner))
            continue;
        const Field& field = fields[static_cast<std::size_t>(owner)];
        // The offset within the field picks the letter: cell 4 in a field of cells 3, 4, 5 is
        // offset 1, the A of CAT. The length check below guards against an answer shorter than its
        // field.
        const auto at = std::ranges::find(field.cells, chosen) - field.cells.begin();
        if (static_cast<std::size_t>(at) < field.secretIdealAnswer.size())
            SetLetter(chosen, field.secretIdealAnswer[static_cast<std::size_t>(at)], true);
        // One open owner is enough; a second would set the same cell again.
        break;
    }
    return chosen;
}

void Board::ClearAllAnswers() {
    returnHeld();
    for (;;) {
        bool removed = false, again = false;
        for (int f = 0; f < static_cast<int>(fields.size()); ++f) {
            // Fields made up wholly of hints stay as they are, since ClearCell would keep all
            // their letters.
            if (!IsFilled(f) || IsFilledWithHints(f))
                continue;
            // Crossing words or hints still hold all of its letters. Once a neighbour has been
            // taken out, a further pass may be able to free some.
            if (IsFilledByOtherOwnersOrHints(f)) {
                again = true;
                continue;
            }
            TakeOut(f);
            removed = true;
        }
        // A pass that frees nothing would free nothing the next time either.
        if (!again || !removed)
            break;
    }
    current.reset();
}

void Board::ClearAllAnswersIncludingHints() {
    returnHeld();
    for (int f = 0; f < static_cast<int>(fields.size()); ++f)
        if (IsFilled(f) || IsFilledWithHints(f))
            TakeOut(f);
    current.reset();
}

std::string Board::SerializeProgress() const {
    std::string text;
    text.reserve(cells.size() + static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Cell& cell = cells[static_cast<std::size_t>(x + y * width)];
            // On a 3 by 3 board with only CAT placed across the middle, the second line reads CAT,
            // while the other lines hold the marks for unused and empty cells.
            text += !cell.isPlayable                         ? save_unused_cell
                    : cell.currentLetter == Cell::empty_char ? save_empty_cell
                                                             : cell.currentLetter;
        }
        text += '\n';
    }
    // An Ñ is saved as it shows.
    return puzzles::shown(text);
}

// Gives cell numbers joined by bars, such as 4|7, and empty text when no cell is hinted.
std::string Board::SerializeHints() const {
    std::string text;
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (cells[i].isHinted)
            text += (text.empty() ? "" : "|") + std::to_string(i);
    return text;
}

bool Board::DeserializeProgress(std::string progress, std::string_view hints) {
    // Packing and dropping the line breaks must come before the size check, which counts one
    // character per cell. Empty text leaves the board as it is and counts as success; a wrong size
    // fails before any letter is set.
    progress = puzzles::packed(progress);
    std::erase(progress, '\n');
    if (progress.empty())
        return true;
    if (progress.size() != cells.size())
        return false;
    std::vector<int> hinted;
    std::size_t start = 0;
    while (start <= hints.size()) {
        const std::size_t end = std::min(hints.find('|', start), hints.size());
        int value = 0;
        const auto [stop, error] = std::from_chars(hints.data() + start, hints.data() + end, value);
        // A piece counts only if it is a number through to its end, so 4||7x gives just 4. A
        // number beyond the grid does no harm, as the list is only compared with cell indices.
        if (end > start && error == std::errc() && stop == hints.data() + end)
            hinted.push_back(value);
        start = end + 1;
    }
    for (std::size_t i = 0; i < progress.size(); ++i) {
        const char letter = progress[i];
        if (((letter < 'A' || letter > 'Z') && letter != puzzles::kEnye) || !cells[i].isPlayable)
            continue;
        // Going through SetLetter rebuilds the recorded words and takes their tiles from the bank.
        // Existing letters are not cleared first, so a full restore needs a freshly generated
        // board.
        SetLetter(static_cast<int>(i), letter, std::ranges::find(hinted, static_cast<int>(i)) != hinted.end());
    }
    return true;
}

} // namespace Chainlet
