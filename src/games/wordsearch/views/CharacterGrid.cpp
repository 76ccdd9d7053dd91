/*
 * Draws a word search board as one label per cell and turns a pointer's drag into a straight line
 * of cells. Setup clears the last board, makes the letters and calls layout, which fixes the cell
 * size that the conversions between cells and points depend on. A press opens the selection, each
 * drag snaps its end to a straight line, and the release hands both ends to WordSearchController;
 * a word that comes back is marked in the selection's colour. Highlights are kept as cell
 * positions, so layout can place them again after a resize.
 */
#include "games/wordsearch/views/CharacterGrid.h"

#include "core/app/App.h"
#include "core/economy/CurrencyController.h"
#include "core/player/Player.h"
#include "engine/base/Random.h"
#include "engine/motion/Tween.h"
#include "engine/scene/Camera.h"
#include "engine/values/Text.h"
#include "games/common/WordTextMessage.h"
#include "games/wordsearch/levels/LevelRules.h"
#include "ui/audio/WGAudioController.h"
#include "ui/look/Look.h"

#include <cmath>
#include <numbers>

using namespace engine;

namespace WordSearch {
namespace {

// Coins credited for finding a starred word; the message on screen shows the same number.
constexpr int kWordCoinBonus = 5;
// Share of a cell's side that a capsule is thick: 76 for a cell of 95, which leaves a gap of 19
// between pills on neighbouring rows.
constexpr float kCapsuleThickness = 0.8f;

// Gives the step per cell along a line: 0 keeps it on its row or column.
int sign(int value) {
    return (value > 0) - (value < 0);
}

} // namespace

// Runs once, with cells as the mark that it has. Clear calls it when needed, so Setup works
// without an earlier call.
void CharacterGrid::Initialize() {
    if (cells)
        return;
    // Hints over the found words' pills, so that a hint inside one still shows; both under the letters.
    underlay = node().addChild("grid_underlay_container").stretch();
    hints = node().addChild("grid_underlay_hints_container").stretch();
    cells = node().addChild("grid_container").stretch();
    cells->add<Group>();
    // One capsule serves all drags: it is shown, moved and hidden. It stays out of the highlights
    // list, so Clear hides it instead of destroying it.
    Node& selected = underlay->addChild("selection");
    selection = selected.add<WordHighlight>();
    selection->highlightType = HighlightType::Selection;
    selection->image = selected.add<Image>(look::theme().accent);
    selected.setActive(false);
}

void CharacterGrid::Clear() {
    if (!cells)
        Initialize();
    cells->destroyChildren();
    // The highlights hang under the underlay and the hint container, so destroying the letters
    // above does not reach them.
    for (const Ref<WordHighlight>& highlight : highlights)
        if (highlight)
            highlight->node().destroy();
    highlights.clear();
    letters.clear();
    rows = columns = 0;
    selecting = false;
    selection->node().setActive(false);
    // The transition out leaves this group at alpha 0; without the reset the next board's letters
    // would stay invisible.
    cells->get<Group>()->alpha = 1;
    transitioning = false;
}

void CharacterGrid::Setup(const Board& board) {
    Clear();
    rows = board.rowSize;
    columns = board.columnSize;
    // Boards start at a random place in the palette; nextColor counts on from there.
    colorIndex = engine::random().below(static_cast<int>(look::kFestive.size()));
    letters.assign(rows, {});
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < columns; ++col) {
            Node& letterNode = cells->addChild(fmt::format("cell_{}_{}", row, col));
            Label& letter =
                letterNode.add<Label>(toUpper(encode(board.boardCharacters[row][col])), 60.0f, look::theme().ink);
            letter.richText = false;
            letters[row].push_back(letter);
            const int index = row * columns + col;
            // The letters appear in a wave that starts two fifths of the way down the board: in a
            // grid of 100, index 40 waits 0 seconds, index 0 waits 0.32 and index 99 about 0.47.
            const float delay = std::abs(0.8f * index / std::max(1, rows * columns) - 0.32f);
            letterNode.scale = Vec2(0.4f);
            letter.color = letter.color.withAlpha(0);
            tween(letterNode).scale(1.0f, 0.4f).delay(delay).ease(Ease::OutBack);
            tween(letter).alpha(1, 0.4f).delay(delay);
        }
    layout();
    transitioning = true;
    // The longest delay is under 0.48 seconds and the tweens take 0.4, so the letters have settled
    // before the flag falls.
    callLater(1.0f, [this] { transitioning = false; });
}

void CharacterGrid::onRectResized() {
    layout();
}

// Also runs on each resize, possibly before a board exists; the early return then avoids dividing
// by zero.
void CharacterGrid::layout() {
    if (rows == 0 || columns == 0)
        return;
    const Vec2 size = node().size();
    // The tighter side decides, so cells stay square: a 950 by 950 rectangle gives 95 for ten
    // columns, while five columns would give 190 and are capped at maxCellSize.
    cell = std::min({size.x / columns, size.y / rows, maxCellSize});
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < columns; ++col)
            if (Label* letter = letters[row][col].get()) {
                letter->node().place(localCenter({row, col}), {cell, cell});
                letter->fontSize = cell * 0.62f;
            }
    for (const Ref<WordHighlight>& highlight : highlights)
        if (highlight)
            place(highlight->node(), highlight->startPosition, highlight->endPosition);
}

// The board is centred on the node's origin and y grows upwards while rows count downwards, hence
// the swapped subtraction. With ten rows and columns of 95, cell (0, 0) lies at (-427.5, 427.5).
Vec2 CharacterGrid::localCenter(Position at) const {
    return {(static_cast<float>(at.col) - (columns - 1) / 2.0f) * cell,
            ((rows - 1) / 2.0f - static_cast<float>(at.row)) * cell};
}

Vec2 CharacterGrid::cellCenter(Position at) const {
    return node().toWorld(localCenter(at));
}

// The inverse of localCenter. It uses floor because a cast alone rounds towards zero, which would
// count a point just left of the board as column 0. Points outside the board give no cell.
std::optional<Position> CharacterGrid::cellAt(Vec2 world) const {
    if (rows == 0 || cell <= 0)
        return std::nullopt;
    const Vec2 local = node().toLocal(world);
    const int col = static_cast<int>(std::floor(local.x / cell + columns / 2.0f));
    const int row = static_cast<int>(std::floor(rows / 2.0f - local.y / cell));
    if (row < 0 || row >= rows || col < 0 || col >= columns)
        return std::nullopt;
    return Position{row, col};
}

// Picks the straight line nearest in spirit to the drag; an end already on a row, column or
// diagonal is kept. A line more than twice as long one way as the other becomes horizontal or
// vertical: from (0, 0), a pointer over (1, 3) gives (0, 3).
Position CharacterGrid::snapEnd(Position start, Position over, int columnCount) {
    const int dr = over.row - start.row, dc = over.col - start.col;
    if (dr == 0 || dc == 0 || dr == dc || dr == -dc)
        return over;
    const int r = std::abs(dr), c = std::abs(dc);
    if (c > 2 * r)
        return {start.row, over.col};
    if (r > 2 * c)
        return {over.row, start.col};
    // Otherwise the line is diagonal and the row difference sets its length: from (2, 2), a
    // pointer over (5, 4) gives (5, 5).
    int col = start.col + sign(dc) * r;
    // A diagonal that would leave the board at the side is cut at the edge column, and the row is
    // shortened to match so that it stays diagonal. With ten columns, start (2, 8) and pointer (4,
    // 9) would reach column 10, so the end becomes (3, 9).
    if (col < 0 || col >= columnCount) {
        col = std::clamp(col, 0, columnCount - 1);
        return {start.row + sign(dr) * std::abs(col - start.col), col};
    }
    return {over.row, col};
}

// Reads the type from the node's WordHighlight, so that component must be added and its type set
// before this is called.
void CharacterGrid::place(Node& highlight, Position start, Position end) const {
    const Vec2 a = localCenter(start), b = localCenter(end);
    const Vec2 along = b - a;
    const float distance = std::sqrt(along.x * along.x + along.y * along.y);
    const float thickness = cell * kCapsuleThickness;
    // The extra thickness puts half a cap beyond each end cell's centre. With cells of 95, three
    // letters in a row span 190 and get a pill of 266 by 76; a single cell gets a circle.
    highlight.place((a + b) * 0.5f, {distance + thickness, thickness});
    highlight.rotation = distance > 0 ? std::atan2(along.y, along.x) * 180 / std::numbers::pi_v<float> : 0;
    const float radius = std::max(2.0f, std::floor(thickness / 2));
    const WordHighlight* marked = highlight.get<WordHighlight>();
    if (Image* image = highlight.get<Image>())
        image->sprite = marked && marked->highlightType == HighlightType::Hint
                            ? Sprite::roundedOutline(radius, std::max(3.0f, std::floor(thickness * 0.1f)))
                            : Sprite::roundedRect(radius);
}

Color CharacterGrid::nextColor(bool advance) {
    if (advance)
        ++colorIndex;
    const auto& palette = look::kFestive;
    return palette[static_cast<std::size_t>(colorIndex) % palette.size()].withAlpha(highlightAlpha);
}

// Adds a lasting capsule to the list. A Word capsule also replaces the hint that revealed its
// first letters.
void CharacterGrid::HighlightWord(Position start, Position end, bool useSelectedColour, HighlightType type,
                                  const std::string& word) {
    if (rows == 0)
        return;
    Node& parent = type == HighlightType::Hint || type == HighlightType::Debug ? *hints : *underlay;
    Node& capsule = parent.addChild(type == HighlightType::Hint ? "hint_highlight" : "word_highlight");
    WordHighlight& highlight = capsule.add<WordHighlight>();
    highlight.highlightType = type;
    highlight.startPosition = start;
    highlight.endPosition = end;
    highlight.word = word;
    // While a saved board is restored nobody has dragged a line, so the selection holds no fitting
    // colour and the palette supplies one.
    const bool restoring = WordSearchController::Instance() && WordSearchController::Instance()->IsBoardLoadingFromSave;
    Color color = useSelectedColour && !restoring ? selection->image->color : nextColor(true);
    if (type == HighlightType::Hint)
        color = look::theme().ink.withAlpha(0.85f); // a ring of ink stands out on the board and on any pill
    if (type == HighlightType::Debug)
        color = look::kAlert.withAlpha(0.35f);
    highlight.image = capsule.add<Image>(color);
    highlights.push_back(highlight);
    place(capsule, start, end);
    if (type == HighlightType::Hint) {
        highlight.image->color = color.withAlpha(0);
        tween(highlight.image.get()).alpha(color.a, 0.75f);
    }
    if (type == HighlightType::Word) {
        // The new pill is already in the list, but ClearHints removes only hints and debug marks,
        // so it survives.
        ClearHints(start, word);
        look::bump(capsule);
    }
    // New pills are added after the selection in the underlay; moving it to the front keeps the
    // dragged line above them.
    selection->node().moveToFront();
}

// Both word and start must match, so hints for other words stay. Entries whose node is gone are
// dropped on the way.
void CharacterGrid::ClearHints(Position start, const std::string& word) {
    std::erase_if(highlights, [&](const Ref<WordHighlight>& highlight) {
        if (!highlight)
            return true;
        const bool hint =
            highlight->highlightType == HighlightType::Hint || highlight->highlightType == HighlightType::Debug;
        if (hint && highlight->word == word && highlight->startPosition == start) {
            highlight->node().destroy();
            return true;
        }
        return false;
    });
}

void CharacterGrid::HighlightWordAsFound(const std::string& foundWord, Position start, Position end,
                                         bool useSelectedColor, const std::string& word) {
    HighlightWord(start, end, useSelectedColor, HighlightType::Word, word);
    if (WGSoundController* sounds = findComponent<WGSoundController>())
        sounds->PlayGameSpecificSound("HighlightSuccess", true);
    const WordSearchController* controller = WordSearchController::Instance();
    // The bonus is paid here, so callers should use this method once per find and HighlightWord
    // for a mere redraw.
    if (controller && controller->ActiveBoard && controller->ActiveBoard->IsWordStarred(foundWord))
        if (Player* player = App::Player()) {
            CurrencyController::CreditBalance(Decimal(kWordCoinBonus), "Word Coin Bonus");
            player->SaveState();
            if (WordTextMessage* message = findComponent<WordTextMessage>())
                message->ShowMessage("+" + std::to_string(kWordCoinBonus), true, 0, kWordCoinBonus);
        }
}

void CharacterGrid::onPress(PointerEvent& event) {
    event.useDragThreshold = false;
    const WordSearchController* controller = WordSearchController::Instance();
    if (!controller || !controller->IsBoardActive())
        return;
    const std::optional<Position> over = cellAt(event.position);
    if (!over)
        return;
    selecting = true;
    selectionStart = selectionEnd = *over;
    // The colour is chosen at the press and outlives the hiding of the capsule, so a found word's
    // pill can take it over after the release.
    selection->image->color = nextColor(true);
    selection->node().setActive(true);
    updateSelection(event.position);
}

void CharacterGrid::onDrag(PointerEvent& event) {
    if (selecting)
        updateSelection(event.position);
}

void CharacterGrid::updateSelection(Vec2 world) {
    // While the pointer is outside the board the last valid end stays, so a drag that overshoots
    // the edge keeps its line.
    if (const std::optional<Position> over = cellAt(world))
        selectionEnd = snapEnd(selectionStart, *over, columns);
    selection->startPosition = selectionStart;
    selection->endPosition = selectionEnd;
    place(selection->node(), selectionStart, selectionEnd);
    recolorLetters();
    if (WordTextMessage* preview = findComponent<WordTextMessage>())
        if (WordSearchController* controller = WordSearchController::Instance())
            preview->ShowPreview(toUpper(controller->GetWord(selectionStart, selectionEnd)));
}

void CharacterGrid::onRelease(PointerEvent& /*event*/) {
    WordSearchController* controller = WordSearchController::Instance();
    if (!selecting || !controller)
        return;
    if (controller->IsBoardActive()) {
        const Position start = selectionStart, end = selectionEnd;
        // The selection and preview are put away before the controller is asked, as its answer may
        // change the board's state and draw a new pill.
        endSelection();
        if (const auto word = controller->OnWordSelected(start, end))
            HighlightWordAsFound(*word, start, end, true, *word);
    } else if (controller->ActiveBoardState == WordSearchController::BoardState::Completed ||
               controller->ActiveBoardState == WordSearchController::BoardState::TimesUp) {
        // The board ended during the drag, for example when time ran out; the line is dropped
        // without being offered as a word.
        endSelection();
    }
}

void CharacterGrid::endSelection() {
    selecting = false;
    selection->node().setActive(false);
    recolorLetters();
    if (WordTextMessage* preview = findComponent<WordTextMessage>())
        preview->HidePreview();
}

// Applies the current theme's ink but keeps each letter's alpha, so letters still fading in are
// not made solid.
void CharacterGrid::recolorLetters() {
    const Color ink = look::theme().ink;
    for (auto& row : letters)
        for (Ref<Label>& letter : row)
            if (letter)
                letter->color = ink.withAlpha(letter->color.a);
}

void CharacterGrid::PlayHighlightAttentionOnAllWords() {
    for (const Ref<WordHighlight>& highlight : highlights)
        if (highlight && highlight->highlightType == HighlightType::Word)
            look::bump(highlight->node());
}

// Dims to alpha 0.2 the letters that no found word covers; hints and debug marks do not count.
void CharacterGrid::HideUnhighlightedCharacters() {
    std::vector<std::vector<bool>> covered(rows, std::vector<bool>(columns, false));
    for (const Ref<WordHighlight>& highlight : highlights) {
        if (!highlight || highlight->highlightType != HighlightType::Word)
            continue;
        const Position a = highlight->startPosition, b = highlight->endPosition;
        // On a straight line the longer difference is the number of steps: (0, 0) to (3, 3) gives
        // 3 steps and 4 cells.
        const int count = std::max(std::abs(b.row - a.row), std::abs(b.col - a.col));
        for (int k = 0; k <= count; ++k) {
            const int row = a.row + k * sign(b.row - a.row), col = a.col + k * sign(b.col - a.col);
            if (row >= 0 && row < rows && col >= 0 && col < columns)
                covered[row][col] = true;
        }
    }
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < columns; ++col)
            if (Label* letter = letters[row][col].get(); letter && !covered[row][col])
                tween(letter).alpha(0.2f, 0.2f);
}

void CharacterGrid::PlayOnLevelCompleteEffects() {
    look::sparkleAt(node());
}

void CharacterGrid::PlayLevelCompleteTransitionOut() {
    transitioning = true;
    tween(cells->get<Group>()).alpha(0, 0.5f);
    // The pills lie outside the letters' group, so its fade does not touch them and each needs its
    // own.
    for (const Ref<WordHighlight>& highlight : highlights)
        if (highlight && highlight->image)
            tween(highlight->image.get()).alpha(0, 0.45f);
    // Callers wait on isTransitioning; 0.6 seconds outlasts both fades. The nodes remain until the
    // next Clear.
    callLater(0.6f, [this] { transitioning = false; });
}

} // namespace WordSearch
