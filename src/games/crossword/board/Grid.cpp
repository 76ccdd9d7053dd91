/*
 * Shows the crossword model as nodes and turns taps, drags and wheel turns into calls on it. The
 * model decides which words fit; the code here then repaints cells from it, lays the bank out
 * again and announces the change. A drag starts in onDragBegin as one of three things, a bank
 * tile, a lifted word or a pan of the board, and onDrag, onFrame and onDragEnd carry it on. The
 * cell size set in FinishGrid and the scroll offset are shared by drawing, hit tests and edge
 * scrolling, so the nodes are built after both are known.
 */
#include "games/crossword/board/Grid.h"

#include "core/ports/AdsPort.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/draw/Graphic.h"
#include "engine/draw/Label.h"
#include "engine/draw/Sprite.h"
#include "engine/motion/Tween.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"
#include "engine/widgets/Button.h"
#include "games/common/PlayArea.h"
#include "games/common/PuzzleLanguage.h"
#include "games/crossword/play/ChainletController.h"
#include "ui/audio/WGAudioController.h"
#include "ui/look/Look.h"

#include <cmath>
#include <fmt/format.h>

using namespace engine;

namespace Chainlet {
namespace {

// Alpha serves as a blend weight for mix, and users scale it: paintCell multiplies it by 2.2, so
// 0.35 becomes a 0.77 share of the tint.
constexpr Color kCorrect{0, 1, 0.72f, 0.35f};
constexpr Color kIncorrect{1, 0.1f, 0, 0.35f};
constexpr float kBankSpacing = 18;
/// How long a tile must be held at the board's edge before the board moves on under it, in seconds, and how fast it
/// then moves, in cells a second.
constexpr float kEdgeDwell = 0.3f, kEdgeSpeed = 6;

// Blends by the alpha of over and keeps the alpha of base: a channel of 1 under a channel of 0 at
// alpha 0.35 comes out as 0.65.
Color mix(Color base, Color over) {
    const float a = over.a;
    return {base.r * (1 - a) + over.r * a, base.g * (1 - a) + over.g * a, base.b * (1 - a) + over.b * a, base.a};
}

} // namespace

// Tries column counts from 1 to maxColumns and keeps the one with the largest whole-number chip.
// For 10 words of at most 5 letters, boardCell 60, an area of 600 by 300, spacing 18 and a
// maxSafeHeight of 1000, one column gives chips of 13, two give 45, three 37 and four 27, so two
// columns win.
BankLayout chooseBankLayout(const std::vector<std::string>& words, float boardCell, float width, float height,
                            float spacing, int maxColumns, float maxSafeHeight) {
    BankLayout best;
    if (words.empty())
        return best;
    std::size_t longest = 1;
    for (const std::string& word : words)
        longest = std::max(longest, word.size());
    const int n = static_cast<int>(words.size());
    const int letters = static_cast<int>(longest);
    int bestChip = 0;
    for (int c = 1; c <= maxColumns; ++c) {
        // Rounds up, so a part-filled last row counts: 10 words in 3 columns need 4 rows.
        const int r = (n + c - 1) / c;
        const int w0 = static_cast<int>(width - static_cast<float>(c - 1) * spacing);
        const int h0 = static_cast<int>(height - static_cast<float>(r - 1) * spacing);
        // Starts from the longest word at board cell size, so a bank chip is never larger than a
        // cell of the board; the checks below can just shrink it.
        int w = static_cast<int>(boardCell) * letters;
        if (w * c > w0)
            w = w0 / c;
        int s = w / letters;
        // This limit counts the chips alone, while the next one works on the height left after the
        // gaps between rows.
        if (static_cast<float>(s * r) > maxSafeHeight)
            s = static_cast<int>(maxSafeHeight) / r;
        if (s * r > h0)
            s = h0 / r;
        // The strict comparison lets the smaller column count win a tie. The column width is
        // stored as it was before any height limit, so columns may be wider than their words.
        if (s > bestChip) {
            bestChip = s;
            best = {c, static_cast<float>(w), static_cast<float>(s)};
        }
    }
    return best;
}

void Grid::onCreate() {
    // Connected once: a board rebuilt for the banner must not add listeners again.
    Port<AdsPort>::get().onAdToggled.connect(this, [this] {
        const ChainletController* controller = ChainletController::Instance();
        if (controller && controller->gameState == CrosswordGameState::Playable)
            start(RebuildNextFrame());
    });
}

// Empty cellViews mean no board is laid out, before the first one or after ClearLevel, and a
// resize then has nothing to rebuild.
void Grid::onRectResized() {
    const ChainletController* controller = ChainletController::Instance();
    if (controller && controller->gameState == CrosswordGameState::Playable && !cellViews.empty())
        start(RebuildNextFrame());
}

// The rebuild reads the area sizes one frame after the request, and the request itself returns
// before any node is destroyed. Letters survive because FinishGrid draws them again from the
// model.
Routine Grid::RebuildNextFrame() {
    co_await nextFrame();
    FinishGrid();
}

void Grid::playSound(const char* id) {
    if (WGSoundController* sounds = findComponent<WGSoundController>())
        sounds->PlayGameSpecificSound(id, 0);
}

void Grid::Generate(const std::vector<std::string>& words, std::vector<Field> fields, int width, int height,
                    const std::vector<std::string>& extraWords) {
    // Opens the board to input again: presses, taps and new drags are ignored while this is set.
    won = false;
    board.Generate(words, std::move(fields), width, height, extraWords);
    scroll = {0, 0};
    // Must follow board.Generate, whose cells and answers it builds views for, and precede the
    // loading below, which paints through those views.
    FinishGrid();
    if (keepsProgress) {
        LoadCurrentProgress();
    } else {
        refreshCells();
        layoutBank();
    }
}

// Leaves the model with no current tile: a picked-up one returns to the bank, one merely selected
// is deselected. The bank's nodes are not touched, so a caller has to run layoutBank before the
// returned tile shows again.
void Grid::recoverDrag() {
    // A gesture cut short (the window paused, resized or hidden mid-drag) never ends: its tile goes home.
    const auto held = board.CurrentAnswer();
    if (held && board.Answers()[static_cast<std::size_t>(*held)].state == Answer::State::PickedUp)
        board.DropCurrentWord();
    else
        board.SelectAnswer({});
    if (floating)
        floating->setActive(false);
    hoverCell.reset();
    holdingAt.reset();
    panning = false;
}

void Grid::onDisable() {
    recoverDrag();
    // Views exist only once buildBank has run, which FinishGrid allows only with bankArea set;
    // layoutBank uses bankArea without a check.
    if (!answerViews.empty())
        layoutBank();
}

// Fits the cell size to the present area and rebuilds cells and bank from the model. The size
// comes first because both builders use it, the bank as the upper limit for its chips. A drag
// under way is ended, as its nodes and measures are about to change.
void Grid::FinishGrid() {
    if (!boardArea || !bankArea)
        return;
    recoverDrag();
    // At least 1 each way, so that an empty board does not divide by zero below.
    const int w = std::max(1, board.Width()), h = std::max(1, board.Height());
    const Vec2 area = boardArea->size();
    // Fits the width first, then falls back to the height. A 10 by 10 board in an area of 700 by
    // 500 with margins of 10 gets 68 from the width; 680 exceeds the 480 available, so the cell
    // becomes 48.
    cell = std::floor((area.x - 2 * widthMargin) / static_cast<float>(w));
    if (static_cast<float>(h) * cell > area.y - 2 * heightMargin)
        cell = std::floor((area.y - 2 * heightMargin) / static_cast<float>(h));
    // The whole board shows, down to cells of the least size; below it they stay at it, and the board scrolls within
    // its area.
    fittedCell = cell;
    // The inner min keeps the lower bound from passing the upper one, which std::clamp requires.
    // With a fitted size of 30, a least size of 44 and a maximum of 120, the cell becomes 44 and
    // the board overflows its area.
    cell = std::clamp(fittedCell, std::min(leastCell(), maxCellSize), maxCellSize);
    // onFrame compares this with the current window size to notice a change that came without a
    // resize of the grid.
    laidForWindow = screen::size();
    buildCells();
    buildBank();
    if (floating)
        floating->setActive(false);
    ClearPreviewStates();
}

// Converts a size in window pixels to canvas units, rounded up: 40 pixels on a canvas 1920 wide in
// a window 960 wide give 80. A window without width gives 0, which sets no lower bound.
float Grid::leastCell() {
    const Vec2 window = screen::size();
    return window.x > 0 ? std::ceil(leastCellPixels * screen::canvasSize().x / window.x) : 0;
}

Vec2 Grid::scrollRange() const {
    if (!boardArea)
        return {0, 0};
    // Cells that fit give up the margins first; beyond that the board moves far enough to show each edge with its
    // margin.
    const Vec2 cells{static_cast<float>(board.Width()) * cell, static_cast<float>(board.Height()) * cell};
    const Vec2 area = boardArea->size();
    const Vec2 margins{widthMargin, heightMargin};
    // The board is centred, so it can move half its overflow each way: cells 1000 wide in an area
    // of 800 with a margin of 20 allow 120 to either side. An axis that fits has a range of 0 and
    // stays put.
    return {cells.x > area.x ? std::ceil((cells.x - area.x) / 2) + margins.x : 0.0f,
            cells.y > area.y ? std::ceil((cells.y - area.y) / 2) + margins.y : 0.0f};
}

// Limits the new offset to the range and updates the arrows. A call with zero is useful too: it
// brings an old offset back into range after the cell size has changed.
void Grid::scrollBy(Vec2 by) {
    const Vec2 range = scrollRange();
    scroll = glm::clamp(scroll + by, -range, range);
    if (cellsParent)
        cellsParent->anchoredPosition = scroll;
    // Same order as the arrows are built in: up, down, left, right. Content moves against the
    // view, so there is more above while scroll.y can still fall. With a range of (0, 120) and no
    // scroll, the up and down arrows show and the side ones do not.
    const std::array<bool, 4> more{scroll.y > -range.y, scroll.y < range.y, scroll.x<range.x, scroll.x> - range.x};
    for (std::size_t side = 0; side < arrows.size(); ++side)
        if (arrows[side])
            arrows[side]->setActive(more[side]);
}

void Grid::buildArrows() {
    // Up, down, left and right: a chevron on a disc at the middle of each edge.
    const std::array<std::pair<const char*, look::At>, 4> sides{
        std::pair{moreUp, look::top(0, -40, Vec2(72))}, std::pair{moreDown, look::bottom(0, 40, Vec2(72))},
        std::pair{moreLeft, look::left(40, 0, Vec2(72))}, std::pair{moreRight, look::right(-40, 0, Vec2(72))}};
    // Degrees that turn the right-pointing glyph to each side, in the order of the list above.
    constexpr std::array<float, 4> kTurn{90, -90, 180, 0};
    for (std::size_t side = 0; side < sides.size(); ++side) {
        Node& holder = look::box(*boardArea, std::string(sides[side].first) + "Arrow", sides[side].second);
        Image& disc = look::picture(holder, look::at(0, 0, Vec2(72)), Sprite::circle());
        disc.color = look::theme().tile.withAlpha(0.9f);
        // The disc and the chevron let presses through, so the cells under an arrow can still be
        // used.
        disc.blocksInput = false;
        Label& chevron = look::glyph(holder, look::at(0, 0, Vec2(60)), look::icon::kRight, look::theme().ink);
        chevron.blocksInput = false;
        chevron.node().name = sides[side].first;
        chevron.node().rotation = kTurn[side];
        holder.setActive(false);
        arrows[side] = holder;
    }
}

void Grid::buildCells() {
    // The parent, the mask and the arrows are made once and kept. The arrows hang from boardArea,
    // so clearing the children of cellsParent on a rebuild leaves them alone.
    if (!cellsParent) {
        cellsParent = boardArea->addChild("Cells");
        // The cells of a board larger than its area show, and take presses, only within it.
        boardArea->getOrAdd<Mask>();
        buildArrows();
    }
    cellsParent->destroyChildren();
    // One view per board cell, so that a cell index works for both lists. Cells that are not
    // playable keep an empty view, which is why paintCell and the users of cellNode check for a
    // node.
    cellViews.assign(board.Cells().size(), {});
    const int w = board.Width(), h = board.Height();
    cellsParent->place(anchor::kCenter, scroll, {static_cast<float>(w) * cell, static_cast<float>(h) * cell});
    // The offset kept from before may be out of range for the new cell size; this limits it and
    // sets the arrows.
    scrollBy({0, 0});
    for (int i = 0; i < static_cast<int>(board.Cells().size()); ++i) {
        if (!board.Cells()[static_cast<std::size_t>(i)].isPlayable)
            continue;
        const int x = i % w, y = i / w;
        Node& node = cellsParent->addChild(fmt::format("Cell_{}", i));
        // Places cells around the centre with y growing upwards, while rows count down. On a 5 by
        // 5 board with cells of 50, index 7 is column 2, row 1, and lands at (0, 50).
        node.place({(static_cast<float>(x) - static_cast<float>(w - 1) / 2) * cell,
                    (static_cast<float>(h - 1) / 2 - static_cast<float>(y)) * cell},
                   {cell * 0.92f, cell * 0.92f});
        // DoFadeAllFields fades the face and the letter together through this group.
        node.add<Group>();
        // The cell's button takes taps; drags fall through to the grid.
        node.add<engine::Button>().clicked.connect(this, [this, i] { OnCellSelected(i); });
        CellView& view = cellViews[static_cast<std::size_t>(i)];
        view.node = node;
        view.face = look::plate(node, look::at(0, 0, node.size()), look::theme().tile, cell * 0.16f);
        view.letter =
            look::label(node, look::at(0, 0, node.size()), look::literal(""), cell * 0.62f, look::theme().ink);
    }
    refreshCells();
}

// Paints one cell from the model. A tint shows only where there is no letter; lettered cells keep
// their colour, the accent if hinted. A call without a tint therefore also removes a preview.
void Grid::paintCell(int index, std::optional<Color> tint) {
    const CellView& view = cellViews[static_cast<std::size_t>(index)];
    if (!view.node)
        return;
    const Cell& c = board.Cells()[static_cast<std::size_t>(index)];
    const bool lettered = c.currentLetter != Cell::empty_char;
    Color face = lettered ? (c.isHinted ? look::theme().accent : look::theme().tile) : look::theme().shade(0.85f);
    if (tint && !lettered)
        face = mix(look::theme().tile.withAlpha(0.9f), *tint * Color{1, 1, 1, 2.2f});
    view.face->color = face;
    view.letter->text = lettered ? puzzles::shown(std::string(1, c.currentLetter)) : std::string();
    view.letter->color = look::theme().ink;
}

void Grid::refreshCells() {
    for (int i = 0; i < static_cast<int>(cellViews.size()); ++i)
        paintCell(i);
}

// Makes a tile for every answer, placed ones included, so that view indices match the model's
// answer indices; answerAt and flyBack depend on that. layoutBank then decides which tiles show.
void Grid::buildBank() {
    if (!answersParent)
        answersParent = bankArea->addChild("Answers").stretch();
    answersParent->destroyChildren();
    answerViews.assign(board.Answers().size(), {});
    for (int i = 0; i < static_cast<int>(board.Answers().size()); ++i) {
        const Answer& answer = board.Answers()[static_cast<std::size_t>(i)];
        Node& node = answersParent->addChild("Answer_" + puzzles::shown(answer.word));
        AnswerView& view = answerViews[static_cast<std::size_t>(i)];
        view.node = node;
        for (std::size_t k = 0; k < answer.word.size(); ++k) {
            Node& chip = node.addChild("Chip");
            // The size of 10 is a starting value: the plate and the label stretch with their chip,
            // which layoutBank sizes.
            look::plate(chip, look::at(0, 0, {10, 10}), look::theme().tile, 10).node().stretch();
            look::label(chip, look::at(0, 0, {10, 10}), look::literal(puzzles::shown(answer.word.substr(k, 1))), 30,
                        look::theme().ink)
                .node()
                .stretch();
            view.chips.push_back(chip);
        }
    }
    layoutBank();
}

// Lays out just the tiles now in the bank, so the rest shift, and may grow, as words leave. It has
// to run after any change to a tile's state, or a placed word stays visible in the bank and a
// returned one stays hidden.
void Grid::layoutBank() {
    std::vector<int> shown;
    std::vector<std::string> words;
    for (int i = 0; i < static_cast<int>(board.Answers().size()); ++i)
        if (board.Answers()[static_cast<std::size_t>(i)].state == Answer::State::InBank) {
            shown.push_back(i);
            words.push_back(board.Answers()[static_cast<std::size_t>(i)].word);
        }
    const Vec2 area = bankArea->size();
    const BankLayout layout = chooseBankLayout(words, cell, area.x, area.y, kBankSpacing);
    const int rows = layout.columns > 0 ? (static_cast<int>(shown.size()) + layout.columns - 1) / layout.columns : 0;
    const float rowHeight = layout.chip + kBankSpacing;
    // All tiles are hidden first and those in the bank are turned on again below.
    for (int i = 0; i < static_cast<int>(answerViews.size()); ++i) {
        Node& tile = *answerViews[static_cast<std::size_t>(i)].node;
        tile.setActive(false);
        // A tile that was waiting for its word to fly home shows again, whether or not the flight ended.
        if (Group* group = tile.get<Group>())
            group->alpha = 1;
    }
    for (int k = 0; k < static_cast<int>(shown.size()); ++k) {
        AnswerView& view = answerViews[static_cast<std::size_t>(shown[static_cast<std::size_t>(k)])];
        // Fills row by row. With 7 words in 3 columns, the fifth (k = 4) takes column 1 of row 1,
        // the middle of the bank, and the seventh starts row 2 at the left; a short last row is
        // not centred.
        const int column = k % layout.columns, row = k / layout.columns;
        const float x = (static_cast<float>(column) - static_cast<float>(layout.columns - 1) / 2) *
                        (layout.columnWidth + kBankSpacing);
        const float y = (static_cast<float>(rows - 1) / 2 - static_cast<float>(row)) * rowHeight;
        const float length = static_cast<float>(view.chips.size());
        view.node->setActive(true);
        view.node->place({x, y}, {layout.chip * length, layout.chip});
        // Centres the letters on the tile: four chips of 40 begin at -60 and end at 60.
        for (std::size_t c = 0; c < view.chips.size(); ++c)
            view.chips[c]->place({(static_cast<float>(c) - (length - 1) / 2) * layout.chip, 0},
                                 {layout.chip * 0.9f, layout.chip * 0.9f});
        for (Label* label : view.node->getAllInChildren<Label>())
            label->fontSize = layout.chip * 0.6f;
    }
}

// Gives null for an index out of range and for a cell that is not playable, so callers must test
// the result.
Node* Grid::cellNode(int index) const {
    return index >= 0 && index < static_cast<int>(cellViews.size())
               ? cellViews[static_cast<std::size_t>(index)].node.get()
               : nullptr;
}

Node* Grid::answerNode(int index) const {
    return index >= 0 && index < static_cast<int>(answerViews.size())
               ? answerViews[static_cast<std::size_t>(index)].node.get()
               : nullptr;
}

// Midpoint of the slot's first and last cells, in world space. The slot must have cells; if either
// end has no node, the result is the origin.
Vec2 Grid::fieldCenter(int field) const {
    const Field& f = board.Fields()[static_cast<std::size_t>(field)];
    const Node* first = cellNode(f.cells.front());
    const Node* last = cellNode(f.cells.back());
    return first && last ? (first->worldPosition() + last->worldPosition()) * 0.5f : Vec2{0, 0};
}

// Turns a world point into a board index. A point outside boardArea is refused first, because a
// scrolled board reaches beyond the part that shows. The index may belong to a cell that is not
// playable.
std::optional<int> Grid::cellAt(Vec2 world) const {
    if (!cellsParent || board.Width() <= 0 || !boardArea->rect().contains(boardArea->toLocal(world)))
        return std::nullopt;
    const Vec2 local = cellsParent->toLocal(world);
    const float w = static_cast<float>(board.Width()) * cell, h = static_cast<float>(board.Height()) * cell;
    // floor keeps a point just left of the board out: -0.2 becomes column -1, where a plain cast
    // would give 0. On a 5 by 5 board with cells of 50, the point (0, 50) gives column 2, row 1,
    // index 7.
    const int x = static_cast<int>(std::floor((local.x + w / 2) / cell));
    const int y = static_cast<int>(std::floor((h / 2 - local.y) / cell));
    if (x < 0 || y < 0 || x >= board.Width() || y >= board.Height())
        return std::nullopt;
    return x + y * board.Width();
}

std::optional<int> Grid::answerAt(Vec2 world) const {
    for (int i = 0; i < static_cast<int>(answerViews.size()); ++i) {
        const Node* node = answerViews[static_cast<std::size_t>(i)].node.get();
        if (!node || !node->activeInTree() ||
            board.Answers()[static_cast<std::size_t>(i)].state != Answer::State::InBank)
            continue;
        const Vec2 local = node->toLocal(world);
        const Rect rect = node->rect();
        // Short words get a wider grip.
        const float grow = std::max(8.0f, (cell * 1.2f - rect.size().x) / 2);
        // With cells of 60, a tile 40 wide is widened by 16 on each side; a wide tile still gets
        // 8. Where two widened tiles overlap, the one with the lower index wins.
        if (local.x >= rect.min.x - grow && local.x <= rect.max.x + grow && local.y >= rect.min.y - 8 &&
            local.y <= rect.max.y + 8)
            return i;
    }
    return std::nullopt;
}

void Grid::ClearLevel() {
    board.Clear();
    if (cellsParent)
        cellsParent->destroyChildren();
    if (answersParent)
        answersParent->destroyChildren();
    cellViews.clear();
    answerViews.clear();
    if (floating)
        floating->setActive(false);
    // These are indices into the slots that board.Clear has just dropped, so they are forgotten
    // here without a repaint through ClearPreviewStates, which would look them up.
    previewed.clear();
    scroll = {0, 0};
}

// Repaints the cells of the previewed slots from the model and gives the floating tile its plain
// colour back.
void Grid::ClearPreviewStates() {
    for (const int field : previewed)
        for (const int c : board.Fields()[static_cast<std::size_t>(field)].cells)
            paintCell(c);
    previewed.clear();
    previewRefused = false;
    if (floating)
        for (Image* image : floating->getAllInChildren<Image>())
            image->color = look::theme().tile;
    if (dialog)
        dialog->KillYourself();
}

void Grid::previewAt(std::optional<int> over) {
    // onDrag calls this for each move, but the slots are worked out again only when the cell under
    // the pointer changes. A caller that empties hoverCell first forces a new preview of the same
    // cell.
    if (over == hoverCell)
        return;
    hoverCell = over;
    ClearPreviewStates();
    if (!over || board.GetCurrentAnswer().empty())
        return;
    const Board::Preview preview = board.PreviewAt(*over);
    for (const int field : preview.correct)
        for (const int c : board.Fields()[static_cast<std::size_t>(field)].cells)
            paintCell(c, kCorrect);
    // Painted after the accepting slots, so an empty cell shared by both kinds ends up in the
    // refusing tint.
    for (const int field : preview.incorrect)
        for (const int c : board.Fields()[static_cast<std::size_t>(field)].cells)
            paintCell(c, kIncorrect);
    // Both kinds are remembered, since ClearPreviewStates needs them all to undo the tints.
    previewed = preview.correct;
    previewed.insert(previewed.end(), preview.incorrect.begin(), preview.incorrect.end());
    // One refusing slot is enough to colour the floating tile as refused, even when another slot
    // at this cell would take the word.
    previewRefused = !preview.incorrect.empty();
    if (floating)
        for (Image* image : floating->getAllInChildren<Image>())
            image->color = previewRefused ? mix(look::theme().tile, kIncorrect * Color{1, 1, 1, 2}) : kWhite;
    if (preview.turn) {
        board.SetCurrentDirection(*preview.turn);
        layoutFloating(*preview.turn);
    }
}

// The floating node is made on first use and reused, with new chips for each word. Its group does
// not block input, so the tile under the pointer does not catch the pointer's events itself.
void Grid::showFloating(const std::string& word, Direction direction, Vec2 at) {
    if (!floating) {
        floating = node().addChild("Dragged");
        floating->add<Group>().blocksInput = false;
    }
    floating->destroyChildren();
    floating->setActive(true);
    floating->moveToFront();
    for (const char letter : word) {
        Node& chip = floating->addChild("Chip");
        look::plate(chip, look::at(0, 0, {10, 10}), look::theme().tile, 10).node().stretch();
        look::label(chip, look::at(0, 0, {10, 10}), look::literal(puzzles::shown(std::string(1, letter))), cell * 0.6f,
                    look::theme().ink)
            .node()
            .stretch();
    }
    layoutFloating(direction);
    floating->setWorldPosition(at);
}

// Sizes the chips to the board's cells. Three letters with cells of 60 sit at -60, 0 and 60
// across; downwards the sign flips, so the first letter is on top at y = 60.
void Grid::layoutFloating(Direction direction) {
    if (!floating)
        return;
    const std::vector<Node*> chips = floating->children();
    const float n = static_cast<float>(chips.size());
    const bool across = direction == Direction::HORIZONTAL;
    floating->setSize(across ? Vec2{cell * n, cell} : Vec2{cell, cell * n});
    for (std::size_t i = 0; i < chips.size(); ++i) {
        const float offset = (static_cast<float>(i) - (n - 1) / 2) * cell;
        chips[i]->place(across ? Vec2{offset, 0} : Vec2{0, -offset}, {cell * 0.92f, cell * 0.92f});
    }
}

void Grid::onPress(PointerEvent& event) {
    event.useDragThreshold = true;
    if (won)
        return;
    // A tile that is still current at a new press belongs to a gesture that never ended, so it
    // goes back to the bank before the press is handled.
    if (board.CurrentAnswer()) {
        recoverDrag();
        ClearPreviewStates();
        layoutBank();
    }
    // The board is tried first, so a bank tile's widened grip cannot take a press that falls on a
    // cell.
    pressedCell = cellAt(event.position);
    pressedAnswer = pressedCell ? std::nullopt : answerAt(event.position);
}

void Grid::onClick(PointerEvent& event) {
    if (const auto over = cellAt(event.position))
        OnCellSelected(*over);
}

// Reached from a cell's button and from onClick. A current tile blocks it, so a tap cannot take a
// word out while another is being moved.
void Grid::OnCellSelected(int index) {
    // A tap on a placed word takes it back to the bank.
    if (won || !board.GetCurrentAnswer().empty() || *StopWordRemovalFlag)
        return;
    const auto field = board.RemovableFieldAt(index);
    if (!field)
        return;
    board.TakeOut(*field);
    playSound("DropAnswer");
    refreshCells();
    layoutBank();
    SaveCurrentProgress();
    OnBoardChanged.emit();
}

// Decides what the drag is: a bank tile if one was pressed, else the removable word through the
// pressed cell, else a pan when the board overflows its area. If none applies, the later drag
// events do nothing.
void Grid::onDragBegin(PointerEvent& event) {
    // A won board stays as it was won until the next is laid out.
    if (won)
        return;
    if (board.CurrentAnswer())
        recoverDrag();
    hoverCell.reset();
    // A press on a cell went to its button, so the press is located again here.
    pressedCell = cellAt(event.pressPosition);
    pressedAnswer = pressedCell ? std::nullopt : answerAt(event.pressPosition);
    if (pressedAnswer) {
        const Answer& answer = board.Answers()[static_cast<std::size_t>(*pressedAnswer)];
        if (answer.state != Answer::State::InBank)
            return;
        // Read before pickUp, which hides the bank tile.
        const Vec2 from = answerViews[static_cast<std::size_t>(*pressedAnswer)].node->worldPosition();
        board.SelectAnswer(answer.word);
        // Two tiles may carry one word: the one pressed is the one picked up.
        pickUp(event.position, from);
        return;
    }
    if (const auto field = pressedCell && !*StopWordRemovalFlag ? board.RemovableFieldAt(*pressedCell) : std::nullopt) {
        const Field& f = board.Fields()[static_cast<std::size_t>(*field)];
        const Direction direction = f.direction;
        const Vec2 from = fieldCenter(*field);
        board.LiftOut(*field);
        // Saved at once, without the lifted word. If the tile is later dropped off the slots,
        // onDragEnd does not save again, so this is the save that records the removal.
        SaveCurrentProgress();
        refreshCells();
        board.SetCurrentDirection(direction);
        showFloating(board.GetCurrentAnswer(), direction, from);
        // The gap between the pointer and the word's centre, in the grid's own space; onDrag adds
        // it back so the tile does not jump to the pointer.
        grabOffset = node().toLocal(from) - node().toLocal(event.position);
        playSound("AnswerSelected");
        OnBoardChanged.emit();
        return;
    }
    // Elsewhere on a board larger than its area, the drag moves the board, from where it was pressed.
    panning = (scrollsAcross() || scrollsDown()) && boardArea->rect().contains(boardArea->toLocal(event.pressPosition));
    // Makes up for the distance the pointer travelled between the press and the start of the drag.
    if (panning)
        scrollBy(boardArea->toLocal(event.position) - boardArea->toLocal(event.pressPosition));
}

void Grid::pickUp(Vec2 pointer, std::optional<Vec2> from) {
    // Comes before layoutBank, which shows only tiles still in the bank; in the other order the
    // picked-up tile would show twice.
    board.PickUpCurrent();
    ClearPreviewStates();
    layoutBank();
    showFloating(board.GetCurrentAnswer(), Direction::HORIZONTAL, from.value_or(pointer));
    grabOffset = from ? node().toLocal(*from) - node().toLocal(pointer) : Vec2{0, 0};
    // Keep the grip within the tile once it has grown to the board's cells.
    grabOffset = glm::clamp(grabOffset, -floating->size() / 2.0f, floating->size() / 2.0f);
    // The limited offset keeps the pointer on the tile: three letters with cells of 60 make it 180
    // by 60, so the offset stays within 90 across and 30 up or down.
    floating->setLocalPosition(node().toLocal(pointer) + grabOffset);
    playSound("AnswerSelected");
}

void Grid::onDrag(PointerEvent& event) {
    if (panning) {
        // Both points are converted and then subtracted, so the board follows the pointer whatever
        // the scale of the canvas.
        scrollBy(boardArea->toLocal(event.position) - boardArea->toLocal(event.position - event.delta));
        return;
    }
    if (!dragging())
        return;
    floating->setLocalPosition(node().toLocal(event.position) + grabOffset);
    // Any movement starts the wait at the edge again, so the board moves on only under a tile held
    // still.
    if (!holdingAt || glm::distance(*holdingAt, event.position) > 0)
        edgeHeld = 0;
    holdingAt = event.position;
    previewAt(cellAt(event.position));
}

void Grid::onFrame() {
    // A window that changes in pixels alone, its canvas the same, moves the cells' least size.
    if (screen::size() != laidForWindow && !cellViews.empty()) {
        const ChainletController* controller = ChainletController::Instance();
        // When the new window leads to the same cell size, noting the window is enough. Otherwise
        // a rebuild is due, and outside play nothing is noted, so the check repeats each frame
        // until play resumes.
        if (std::clamp(fittedCell, std::min(leastCell(), maxCellSize), maxCellSize) == cell)
            laidForWindow = screen::size();
        else if (controller && controller->gameState == CrosswordGameState::Playable) {
            // Noted before the routine has run, so the next pass through here does not start a
            // second rebuild.
            laidForWindow = screen::size();
            start(RebuildNextFrame());
        }
    }
    // A tile held near an edge of a board larger than its area, a moment, moves the board on under it.
    if (!dragging() || !holdingAt || !boardArea || (!scrollsAcross() && !scrollsDown()))
        return;
    const Vec2 at = boardArea->toLocal(*holdingAt);
    const Rect view = boardArea->rect();
    const float band = cell * 0.75f;
    Vec2 push{0, 0};
    if (view.contains(at)) {
        // Near the left edge the board moves right to show what lies there, and near the top it
        // moves down. With cells of 60 the band is 45 deep.
        push.x = at.x < view.min.x + band ? 1.0f : at.x > view.max.x - band ? -1.0f : 0.0f;
        push.y = at.y > view.max.y - band ? -1.0f : at.y < view.min.y + band ? 1.0f : 0.0f;
    }
    if (push == Vec2(0, 0)) {
        edgeHeld = 0;
        return;
    }
    // Not reset once the wait is over, so the board keeps moving each frame until the pointer
    // moves or leaves the band.
    edgeHeld += clock::delta();
    if (edgeHeld < kEdgeDwell)
        return;
    const Vec2 before = scroll;
    // Scaled by the frame time: cells of 60 at 6 cells a second move 6 units in a frame of 1/60
    // second.
    scrollBy(push * cell * kEdgeSpeed * clock::delta());
    // The pointer is still but the cell under it may have changed, so the preview is made anew. At
    // the end of the range nothing moves and the preview stays.
    if (scroll != before) {
        hoverCell.reset();
        previewAt(cellAt(*holdingAt));
    }
}

void Grid::onWheel(float notches) {
    // Down a board taller than its area, else across one wider.
    if (dragging())
        return;
    // One notch moves the board by one cell. A positive notch moves a tall board down, which shows
    // the rows above.
    if (scrollsDown())
        scrollBy({0, -notches * cell});
    else if (scrollsAcross())
        scrollBy({notches * cell, 0});
}

void Grid::onDragEnd(PointerEvent& event) {
    holdingAt.reset();
    // Reads and clears the flag in one step, so a finished pan does not carry over into the next
    // drag.
    if (std::exchange(panning, false))
        return;
    if (!dragging())
        return;
    const std::optional<int> over = cellAt(event.position);
    // Read before the tile is placed or dropped, because flyBack needs its index after the model
    // has let go of it.
    const std::optional<int> tile = board.CurrentAnswer();
    hoverCell.reset();
    ClearPreviewStates();
    if (over && board.PlaceCurrentAt(*over)) {
        floating->setActive(false);
        playSound("SubmitAnswer");
        refreshCells();
        layoutBank();
        // Listeners hear of the change before a possible win; CheckGameComplete then saves the
        // letters or ends the board.
        OnBoardChanged.emit();
        CheckGameComplete();
        return;
    }
    const Vec2 from = floating->worldPosition();
    board.DropCurrentWord();
    playSound("DropAnswer");
    // Puts the returned tile in its place first, since flyBack reads that place as the end of the
    // flight.
    layoutBank();
    if (tile)
        flyBack(*tile, from);
    else
        floating->setActive(false);
}

void Grid::flyBack(int answer, Vec2 from) {
    Node* home = answerNode(answer);
    if (!home || !floating) {
        if (floating)
            floating->setActive(false);
        return;
    }
    for (Image* image : floating->getAllInChildren<Image>())
        image->color = mix(look::theme().tile, kIncorrect * Color{1, 1, 1, 2});
    // Made transparent rather than inactive, so it keeps its place in the bank while the floating
    // copy flies to it.
    home->getOrAdd<Group>().alpha = 0;
    floating->setWorldPosition(from);
    // The bank may be rebuilt during the quarter second of flight, so the callback holds a
    // reference it can test, not the bare pointer.
    Ref<Node> homeRef = *home;
    tween(*floating).worldPosition(home->worldPosition(), 0.25f).ease(Ease::OutQuad).onComplete([this, homeRef] {
        if (floating)
            floating->setActive(false);
        if (homeRef)
            homeRef->get<Group>()->alpha = 1;
    });
}

// Places a word without a drag. It goes ahead only if the word has a tile, that tile is in the
// bank and the slot takes the word; otherwise the selection is undone and nothing else changes.
bool Grid::PlaceWord(const std::string& word, int field) {
    board.SelectAnswer(word);
    if (!board.CurrentAnswer() ||
        board.Answers()[static_cast<std::size_t>(*board.CurrentAnswer())].state != Answer::State::InBank ||
        !board.TestWord(field, word)) {
        board.SelectAnswer({});
        return false;
    }
    board.PickUpCurrent();
    board.PlaceCurrentAt(board.Fields()[static_cast<std::size_t>(field)].cells.front());
    playSound("SubmitAnswer");
    refreshCells();
    layoutBank();
    OnBoardChanged.emit();
    CheckGameComplete();
    return true;
}

bool Grid::AddHint() {
    if (!board.AddHint(engine::random()))
        return false;
    AfterHint();
    return true;
}

// A hinted letter can complete a bank word, which takes that word's tile out, or even the whole
// board. So the bank is laid out again and completion is checked, which also saves the hint when
// play goes on.
void Grid::AfterHint() {
    if (WGSoundController* sounds = findComponent<WGSoundController>())
        sounds->PlayGeneralSound(WGAudioDefinition::GeneralClip::UseHint);
    refreshCells();
    layoutBank();
    OnBoardChanged.emit();
    CheckGameComplete();
}

void Grid::ClearAllAnswers() {
    // The count of words in the bank tells whether anything came back, and the sound plays only if
    // it did.
    const std::size_t before = board.RemainingAnswers().size();
    board.ClearAllAnswers();
    if (board.RemainingAnswers().size() != before)
        playSound("DropAnswer");
    refreshCells();
    layoutBank();
    ClearPreviewStates();
    OnBoardChanged.emit();
}

void Grid::ClearAllAnswersIncludingHints() {
    board.ClearAllAnswersIncludingHints();
    refreshCells();
    layoutBank();
    if (keepsProgress)
        ClearCurrentProgress();
}

void Grid::CheckGameComplete() {
    if (!board.IsComplete()) {
        SaveCurrentProgress();
        return;
    }
    // Set before the signal, so input is already closed when listeners run.
    won = true;
    if (keepsProgress)
        ClearCurrentProgress();
    OnGameComplete.emit();
}

// Letters and hint marks are kept under two keys and belong together, as loading hands both to the
// model at once.
void Grid::SaveCurrentProgress() {
    if (!keepsProgress)
        return;
    securePrefs().setString(puzzles::key(pref_prog_key), board.SerializeProgress());
    securePrefs().setString(puzzles::key(pref_hint_key), board.SerializeHints());
}

// Stores empty text instead of removing the keys; the model accepts empty text, so the next load
// starts without an error.
void Grid::ClearCurrentProgress() {
    securePrefs().setString(puzzles::key(pref_prog_key), "");
    securePrefs().setString(puzzles::key(pref_hint_key), "");
}

void Grid::LoadCurrentProgress() {
    std::string progress = securePrefs().getString(puzzles::key(pref_prog_key));
    const std::string hints = securePrefs().getString(puzzles::key(pref_hint_key));
    if (!board.DeserializeProgress(progress, hints)) {
        // Line breaks are taken out for the log message alone; the model was given its own copy.
        std::erase(progress, '\n');
        if (!suppressDeserializeError)
            logError(fmt::format("Can't match progress to {} instantiated cells. Progress: {}", board.Cells().size(),
                                 progress));
        // Letters of another board: this one starts clean.
        ClearCurrentProgress();
    }
    // Needed on both paths: restored letters must be painted and their tiles hidden, and a refused
    // text leaves the model as it was.
    refreshCells();
    layoutBank();
}

// Lights each cell once, where it first appears among the slots. The step is at most 0.05 seconds
// and shrinks on larger boards: 60 cells take 0.01 each, about 0.6 in all.
void Grid::HighlightAllFields() {
    std::vector<int> order;
    for (const Field& field : board.Fields())
        for (const int c : field.cells)
            if (std::ranges::find(order, c) == order.end())
                order.push_back(c);
    if (!order.empty())
        start(DoHighlightAllFields(order, std::min(0.6f / static_cast<float>(order.size()), 0.05f)));
}

void Grid::FadeAllFields() {
    std::vector<int> order;
    for (const Field& field : board.Fields())
        for (const int c : field.cells) {
            // Moves a crossing cell to its last appearance, the opposite of the highlight: slots
            // {1, 2, 3} and {2, 5} fade as 1, 3, 2, 5 but light up as 1, 2, 3, 5.
            std::erase(order, c);
            order.push_back(c);
        }
    if (!order.empty())
        start(DoFadeAllFields(order, std::min(0.5f / static_cast<float>(order.size()), 0.05f)));
}

// The list is taken by value because the routine outlives the call that started it. The node is
// looked up again at each step, as a rebuild during a wait may have replaced it.
Routine Grid::DoHighlightAllFields(std::vector<int> cells, float step) {
    for (const int c : cells) {
        if (Node* node = cellNode(c)) {
            cellViews[static_cast<std::size_t>(c)].face->color = look::theme().accent;
            look::bump(*node);
        }
        co_await seconds(step);
    }
}

Routine Grid::DoFadeAllFields(std::vector<int> cells, float step) {
    for (const int c : cells) {
        if (Node* node = cellNode(c))
            if (Group* group = node->get<Group>())
                tween(*group).alpha(0, 0.2f);
        // The step is shorter than the 0.2 seconds of one fade, so neighbouring cells fade in an
        // overlapping wave.
        co_await seconds(step);
    }
}

} // namespace Chainlet
