/*
 * Plays the crossword from what the screen shows: it reads the cells and the word bank, works out
 * which word goes in which slot, and drags the tiles there. Nothing read from the screen is kept
 * between calls, because each pan moves the cells and each drop changes the bank. When the board
 * is larger than the view, it is swept in steps and put together by cell index, which stays the
 * same while positions change. reachBoard gets through popups and menus to a playable board,
 * solveLevel repeats placeWord until the player's level changes, and ledger alone reads the
 * board's data directly.
 */
#include "games/crossword/CrosswordBot.h"

#include "core/app/App.h"
#include "core/economy/GameEcon.h"
#include "core/player/Player.h"
#include "engine/values/Text.h"
#include "games/common/PuzzleLanguage.h"
#include "games/crossword/board/Grid.h"
#include "games/crossword/play/ChainletController.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <functional>

using namespace engine;
using Chainlet::ChainletController;

namespace {

// Bounds reachBoard: 400 rounds of at least 6 frames each before it gives up.
constexpr int kMostSteps = 400;
constexpr int kFramesPerStep = 6;
// Counts every round of solveLevel, those spent on popups or a reset as well as real drops.
constexpr int kMostDrops = 60;

int botPlayerLevel() {
    return App::Player() ? App::Player()->level() : 0;
}

bool playable() {
    const ChainletController* controller = ChainletController::Instance();
    return controller && controller->gameState == Chainlet::CrosswordGameState::Playable;
}

} // namespace

namespace {

/// The index in a cell's name, "Cell_12".
std::optional<int> cellIndex(const std::string& path) {
    const auto at = path.rfind("/Cell_");
    // The search from the end passes over the "/Cells" folder, and 6 is the length of "/Cell_".
    return at == std::string::npos ? std::nullopt : parseInt(path.substr(at + 6));
}

/// A cell's face takes nine tenths of a hundredth of its square.
float pitchOf(const CrosswordBot::Item& cell) {
    // The face is 0.92 of the distance between neighbours: one 92 wide means squares 100 apart.
    return cell.rect.size().x / 0.92f;
}

} // namespace

// Keyed by the index in the cell's name, the one identity that holds while the board is panned. If
// two items carry the same index, the first one seen stays.
std::map<int, CrosswordBot::Item> CrosswordBot::shownCells() const {
    std::map<int, Item> cells;
    for (Item& item : see())
        if (contains(item.path, "/Cells/Cell_") && item.button)
            if (const auto index = cellIndex(item.path))
                cells.emplace(*index, std::move(item));
    return cells;
}

// Rows and columns count from the leftmost and topmost cells in view, so they are places on the
// board only when all of it shows. The width is written only when the view holds cells of two
// different rows; otherwise the caller's value stands, which lets squares carry it from one view
// to the next.
CrosswordBot::Squares CrosswordBot::readShown(std::optional<int>& width) const {
    const std::map<int, Item> cells = shownCells();
    Squares board;
    if (cells.empty())
        return board;
    float left = cells.begin()->second.rect.center().x, top = cells.begin()->second.rect.center().y;
    for (const auto& [index, item] : cells) {
        left = std::min(left, item.rect.center().x);
        top = std::min(top, item.rect.center().y);
    }
    const float pitch = pitchOf(cells.begin()->second);
    for (const auto& [index, item] : cells) {
        // Rounding absorbs small offsets: with squares 100 apart, a centre 198 from the left edge
        // is column 2.
        const int column = static_cast<int>(std::lround((item.rect.center().x - left) / pitch));
        const int row = static_cast<int>(std::lround((item.rect.center().y - top) / pitch));
        // Read as play keeps letters, one byte each, so that an Ñ is one square's letter.
        board[{row, column}] = {row, column, puzzles::packed(item.text), item.rect.center(), index};
    }
    // Two cells in different rows tell the width: their indices differ by the columns between them and a width a row.
    const Square& first = board.begin()->second;
    for (const auto& [at, square] : board)
        if (square.row != first.row) {
            // For example, index 3 at row 0, column 1 and index 25 at row 2, column 3 give (25 - 3
            // - 2) / 2 = 10.
            width = (square.index - first.index - (square.column - first.column)) / (square.row - first.row);
            break;
        }
    return board;
}

// An arrow shows while part of the board lies beyond that side, so one is enough to tell that the
// board doesn't fit.
bool CrosswordBot::scrolls() const {
    for (const char* arrow :
         {Chainlet::Grid::moreUp, Chainlet::Grid::moreDown, Chainlet::Grid::moreLeft, Chainlet::Grid::moreRight})
        if (find(arrow))
            return true;
    return false;
}

// Drags the board from a spot where the press won't pick up a word: an empty cell if one can be
// reached, else a gap between the cells.
void CrosswordBot::pan(Vec2 by) const {
    const std::map<int, Item> cells = shownCells();
    // An empty cell lifts no word, nor does a square of the board without a cell.
    std::optional<Vec2> from;
    for (const auto& [index, item] : cells)
        if (item.text.empty() && item.reachable) {
            from = item.rect.center();
            break;
        }
    if (!from && !cells.empty()) {
        // Of those, the one nearest the middle of what shows.
        std::optional<int> width;
        const Squares shown = readShown(width);
        const float pitch = pitchOf(cells.begin()->second);
        const Square& corner = shown.begin()->second;
        int lastRow = 0, lastColumn = 0;
        for (const auto& [at, square] : shown) {
            lastRow = std::max(lastRow, at.first);
            lastColumn = std::max(lastColumn, at.second);
        }
        float nearest = 1e9f;
        for (int row = 0; row <= lastRow; ++row)
            for (int column = 0; column <= lastColumn; ++column) {
                // Distance from the middle of the view, in rows plus columns; on a tie the first
                // gap found stays.
                const float off = std::abs(static_cast<float>(row) - static_cast<float>(lastRow) / 2) +
                                  std::abs(static_cast<float>(column) - static_cast<float>(lastColumn) / 2);
                if (shown.contains({row, column}) || off >= nearest)
                    continue;
                nearest = off;
                // A gap has no item to give its position, so it is reckoned from a known cell: two
                // columns right of it is two pitches to the right.
                from = corner.center +
                       Vec2(static_cast<float>(column - corner.column), static_cast<float>(row - corner.row)) * pitch;
            }
    }
    if (!from)
        fail("no spot of the board to move it by");
    drag(*from, *from + by);
}

// On a board that fits, one reading is enough. Otherwise the rows and columns returned are true
// places on the whole board, and many of the centres lie outside the view, so bringIntoView has to
// come before a drag to them.
CrosswordBot::Squares CrosswordBot::squares() const {
    std::optional<int> width;
    Squares board = readShown(width);
    if (board.empty() || !scrolls())
        return board;
    // Looked over from its top left corner, in rows of views, until every part of it has shown.
    const float step = 4 * pitchOf(shownCells().begin()->second);
    // Dragging the board right and down uncovers what is above and to the left.
    for (int i = 0; i < 8 && (find(Chainlet::Grid::moreUp) || find(Chainlet::Grid::moreLeft)); ++i)
        pan({step, step});
    // Collected by index, since the same cell has a different row and column in each view.
    std::map<int, std::string> letters;
    const auto look = [&] {
        for (const auto& [at, square] : readShown(width))
            letters[square.index] = square.letter;
    };
    look();
    bool rightward = true;
    // Goes to and fro: right along one band, down a step, left along the next. The counts of 12
    // end the sweep if an arrow never goes away.
    for (int rows = 0; rows < 12; ++rows) {
        for (int i = 0; i < 12 && find(rightward ? Chainlet::Grid::moreRight : Chainlet::Grid::moreLeft); ++i) {
            pan({rightward ? -step : step, 0});
            look();
        }
        if (!find(Chainlet::Grid::moreDown))
            break;
        pan({0, -step});
        look();
        rightward = !rightward;
    }
    // Still unknown only if no view held cells of two different rows.
    if (!width)
        fail("cannot tell the board's width");
    // Where each square stands now, from one that shows.
    const Squares shown = readShown(width);
    const Square& anchor = shown.begin()->second;
    const float pitch = pitchOf(shownCells().begin()->second);
    // With a width of 10, index 25 is row 2, column 5.
    const auto placeOf = [w = *width](int index) { return std::pair{index / w, index % w}; };
    const auto [anchorRow, anchorColumn] = placeOf(anchor.index);
    board.clear();
    for (const auto& [index, letter] : letters) {
        const auto [row, column] = placeOf(index);
        const Vec2 center =
            anchor.center +
            Vec2(static_cast<float>(column - anchorColumn), static_cast<float>(row - anchorRow)) * pitch;
        board[{row, column}] = {row, column, letter, center, index};
    }
    return board;
}

// Takes the square's place on the whole board, as squares gives it when the board scrolls, and
// returns where the cell is on screen once it can be reached. Each try pans and reads the screen
// again, so a pan that moves less than asked is made up by the next one.
std::optional<Vec2> CrosswordBot::bringIntoView(int index, std::pair<int, int> square) const {
    for (int tries = 0; tries < 10; ++tries) {
        const std::map<int, Item> cells = shownCells();
        if (const auto found = cells.find(index); found != cells.end() && found->second.reachable)
            return found->second.rect.center();
        if (cells.empty())
            return std::nullopt;
        // Toward it from the middle of what shows, a few cells at a time.
        std::optional<int> width;
        const Squares shown = readShown(width);
        const float pitch = pitchOf(cells.begin()->second);
        Vec2 low = shown.begin()->second.center, high = low;
        for (const auto& [at, s] : shown) {
            low = glm::min(low, s.center);
            high = glm::max(high, s.center);
        }
        const Square& anchor = shown.begin()->second;
        // Row and column swap here: x is the column and y the row.
        const Vec2 offset{static_cast<float>(square.second), static_cast<float>(square.first)};
        // The anchor's own place on the board, from its index and the width.
        if (!width)
            return std::nullopt;
        const Vec2 anchorAt{static_cast<float>(anchor.index % *width), static_cast<float>(anchor.index / *width)};
        const Vec2 where = anchor.center + (offset - anchorAt) * pitch;
        // The board moves by the distance from the square to the middle of the view. With the
        // middle at 400, the square at 700 and a pitch of 100, that is 300 to the left; a longer
        // way is cut to four squares in each direction and finished on later tries.
        pan(glm::clamp((low + high) / 2.0f - where, Vec2(-4 * pitch), Vec2(4 * pitch)));
    }
    return std::nullopt;
}

// Finds the runs of two or more squares, all those across (direction 0) and then those down (1),
// each in row and column order. solve hands out positions in this list, so the order must be the
// same each time it is built from the same board.
std::vector<CrosswordBot::Slot> CrosswordBot::slots(const Squares& board) {
    std::vector<Slot> found;
    const auto next = [](std::pair<int, int> p, int direction) {
        return direction == 0 ? std::pair{p.first, p.second + 1} : std::pair{p.first + 1, p.second};
    };
    for (const int direction : {0, 1})
        for (const auto& [at, square] : board) {
            const std::pair<int, int> before =
                direction == 0 ? std::pair{at.first, at.second - 1} : std::pair{at.first - 1, at.second};
            // A square with a neighbour before it lies inside a run that has been or will be read
            // from its start.
            if (board.contains(before))
                continue;
            Slot slot;
            for (std::pair<int, int> p = at; board.contains(p); p = next(p, direction)) {
                slot.squares.push_back(p);
                slot.centers.push_back(board.at(p).center);
            }
            if (slot.squares.size() < 2)
                continue;
            // Aims at the first square that no other word crosses, as a crossed one belongs to two
            // slots. If (2,1) has a cell below it and (2,2) has none above or below, the target is
            // (2,2). When all are crossed, the first square stays.
            std::size_t target = 0;
            for (std::size_t i = 0; i < slot.squares.size(); ++i) {
                const auto [row, column] = slot.squares[i];
                const bool crossed = direction == 0
                                         ? board.contains({row - 1, column}) || board.contains({row + 1, column})
                                         : board.contains({row, column - 1}) || board.contains({row, column + 1});
                if (!crossed) {
                    target = i;
                    break;
                }
            }
            slot.target = slot.centers[target];
            slot.targetSquare = slot.squares[target];
            slot.targetIndex = board.at(slot.targetSquare).index;
            found.push_back(std::move(slot));
        }
    return found;
}

std::vector<CrosswordBot::Tile> CrosswordBot::bank() const {
    std::map<std::string, std::vector<Item>> chips;
    for (Item& item : see()) {
        const auto at = item.path.find("/Answers/Answer_");
        if (at == std::string::npos || item.text.empty())
            continue;
        // 16 is the length of "/Answers/Answer_"; the word runs from there to the next slash.
        const std::string rest = item.path.substr(at + 16);
        chips[puzzles::packed(rest.substr(0, rest.find('/')))].push_back(std::move(item));
    }
    std::vector<Tile> tiles;
    for (const auto& [word, letters] : chips) {
        // A tile's centre is the mean of its letters' centres, and it counts as reachable only if
        // every letter is.
        Vec2 sum{0, 0};
        bool reachable = true;
        for (const Item& chip : letters) {
            sum += chip.rect.center();
            reachable = reachable && chip.reachable;
        }
        tiles.push_back({word, sum / static_cast<float>(letters.size()), reachable});
    }
    return tiles;
}

std::optional<CrosswordBot::Tile> CrosswordBot::tile(const std::string& word) const {
    for (const Tile& t : bank())
        if (t.word == word)
            return t;
    return std::nullopt;
}

std::string CrosswordBot::letters(const Slot& slot, const Squares& board) {
    std::string text;
    // An open square becomes "?", so C, empty, T reads "C?T", the form that fits takes.
    for (const auto& p : slot.squares)
        text += board.at(p).letter.empty() ? "?" : board.at(p).letter;
    return text;
}

// "C?T" takes CAT and COT, but not CAR or COTS.
bool CrosswordBot::fits(const std::string& pattern, const std::string& word) {
    if (pattern.size() != word.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (pattern[i] != '?' && pattern[i] != word[i])
            return false;
    return true;
}

// Searches by trial and backtracking for a word for every open slot, with the letters on the board
// as fixed. The result pairs each word with its slot's position in the list from slots. It is
// empty when no slot is open, when no filling exists, and when the budget runs out.
std::vector<std::pair<std::string, int>> CrosswordBot::solve() const {
    const Squares board = squares();
    const std::vector<Slot> all = slots(board);
    std::vector<std::string> words;
    for (const Tile& t : bank())
        words.push_back(t.word);
    std::map<std::pair<int, int>, char> grid;
    for (const auto& [at, square] : board)
        grid[at] = square.letter.empty() ? '?' : square.letter[0];
    std::vector<std::pair<std::string, int>> plan;
    std::vector<bool> used(words.size());
    // Counts calls of place. Once it is spent every call fails, so the search unwinds quickly and
    // the plan comes out empty.
    int budget = 200000;
    const auto pattern = [&](const Slot& slot) {
        std::string text;
        for (const auto& p : slot.squares)
            text += grid[p];
        return text;
    };
    // The open slot with the fewest words that fit goes first, so that a wrong guess shows soon.
    const std::function<bool()> place = [&]() {
        if (--budget < 0)
            return false;
        int best = -1;
        std::vector<std::size_t> bestWords;
        for (int i = 0; i < static_cast<int>(all.size()); ++i) {
            const std::string text = pattern(all[static_cast<std::size_t>(i)]);
            // Every letter is known, so there is nothing to place here.
            if (text.find('?') == std::string::npos)
                continue;
            std::vector<std::size_t> fitting;
            for (std::size_t w = 0; w < words.size(); ++w)
                if (!used[w] && fits(text, words[w]))
                    fitting.push_back(w);
            if (best < 0 || fitting.size() < bestWords.size()) {
                best = i;
                bestWords = std::move(fitting);
                // An open slot that no word fits makes this branch hopeless, so the other slots
                // needn't be looked at.
                if (bestWords.empty())
                    return false;
            }
        }
        // No open slot is left: the plan is complete.
        if (best < 0)
            return true;
        const Slot& slot = all[static_cast<std::size_t>(best)];
        for (const std::size_t w : bestWords) {
            // The whole grid is saved because the word shares squares with crossing words;
            // blanking its squares on the way back would also wipe letters that were there before
            // it.
            const auto saved = grid;
            for (std::size_t i = 0; i < slot.squares.size(); ++i)
                grid[slot.squares[i]] = words[w][i];
            used[w] = true;
            plan.emplace_back(words[w], best);
            if (place())
                return true;
            plan.pop_back();
            used[w] = false;
            grid = saved;
        }
        return false;
    };
    if (!place())
        plan.clear();
    return plan;
}

void CrosswordBot::drag(Vec2 from, Vec2 to) const {
    drive().press(from);
    // Six even moves, so a drag of 300 passes through points 50 apart rather than jumping to its
    // end.
    for (int step = 1; step <= 6; ++step)
        drive().move(from + (to - from) * (static_cast<float>(step) / 6));
    drive().release();
    drive().frames(3);
}

// True means that the drag was made, not that the game took the word. False means that the word
// isn't in the bank.
bool CrosswordBot::drop(const std::string& word, const Slot& slot) {
    if (!tile(word))
        return false;
    Vec2 target = slot.target;
    // On a board that scrolls, the slot's stored centre may be out of view or out of date after a
    // pan, so the target is found again by index.
    if (slot.targetIndex >= 0 && scrolls()) {
        const auto shown = bringIntoView(slot.targetIndex, slot.targetSquare);
        if (!shown)
            fail(fmt::format("cannot bring the slot of {} into view", puzzles::shown(word)));
        target = *shown;
    }
    // The bank stays where it is while the board moves; its tile is read again all the same.
    const auto t = tile(word);
    if (!t)
        return false;
    drag(t->center, target);
    return true;
}

// Places one word at most and solves anew on each call, so the plan always starts from the letters
// now on the board. False means that there is no plan or that none of its words can be picked up.
bool CrosswordBot::placeWord() {
    const auto plan = solve();
    if (plan.empty())
        return false;
    // Built again because solve may have panned the board and the old centres no longer hold; the
    // slots keep their order, so the plan's positions still match.
    const std::vector<Slot> all = slots(squares());
    // The tutorial lets only the word it teaches be picked up.
    for (const auto& [word, slot] : plan)
        if (const auto t = tile(word); t && t->reachable)
            return drop(word, all[static_cast<std::size_t>(slot)]);
    return false;
}

void CrosswordBot::reachBoard() {
    // A popup is dealt with before Continue or Play, and one tap at most is made in each round.
    for (int step = 0; step < kMostSteps; ++step, drive().frames(kFramesPerStep)) {
        if (const auto away = popupWayOut())
            drive().tap(away->rect.center());
        else if (const auto next = find("Continue"); next && next->reachable)
            drive().tap(next->rect.center());
        else if (const auto play = find("Play"); play && play->reachable)
            drive().tap(play->rect.center());
        if (App::Player() && playable() && !bank().empty() && !popupWayOut()) {
            // Popups that a new level brings come a moment later.
            drive().wait(1.5);
            // If a popup did come up during the wait, the loop goes on and closes it.
            if (!popupWayOut())
                return;
        }
    }
    fail("cannot reach the board");
}

void CrosswordBot::solveLevel() {
    // The level going up is the sign that the board is solved.
    const int start = botPlayerLevel();
    for (int drops = 0; botPlayerLevel() == start && drops < kMostDrops; ++drops) {
        if (popupWayOut()) {
            reachBoard();
            continue;
        }
        if (!placeWord()) {
            // Stuck with words in the wrong slots: everything goes back and the bot begins again.
            if (const auto reset = find("Reset"); reset && reset->reachable)
                drive().tap(reset->rect.center());
            // Gives the board a second to settle before the next attempt, whether or not the reset
            // could be tapped.
            drive().wait(1);
        }
    }
    drive().wait(1);
    // Exactly one level up: running out of rounds fails here, and so does any other change of
    // level.
    if (botPlayerLevel() != start + 1)
        fail(fmt::format("the board of level {} is not solved", start));
}

void CrosswordBot::playStep(Random& dice) {
    reachBoard();
    // A roll of 0 spends the step on a hint, or on nothing if the button isn't there; any other
    // roll places a word.
    if (dice.below(4) == 0) {
        if (const auto hint = find("HintButton"); hint && hint->button)
            drive().tap(hint->rect.center());
    } else if (!placeWord()) {
        drive().wait(1);
    }
}

GameBot::Ledger CrosswordBot::ledger() {
    // Every hint, paid or free, leaves one marked letter, which is saved with the coins it cost.
    const ChainletController* controller = ChainletController::Instance();
    std::int64_t hinted = 0;
    if (controller && controller->XwordGrid && playable())
        for (const Chainlet::Cell& cell : controller->XwordGrid->board.Cells())
            hinted += cell.isHinted;
    // Adds back the price of each marked letter, so that buying a hint leaves the sum unchanged:
    // at 25 a hint, 150 coins with two marks and 175 with one both give 200. Away from a playable
    // board no marks are counted and the sum is the plain balance. A player must exist by now.
    const Decimal before = App::Player()->credits() + GameEcon::HintCost() * Decimal(hinted);
    return {botPlayerLevel(), before.toInt64(), 0, 0};
}

bool CrosswordBot::isPuzzle(const Node& node) const {
    return node.name == "Cells" || node.name == "Answers";
}

// Names the sides where more of the board lies, such as "up, left", or gives an empty string when
// no arrow shows.
std::string CrosswordBot::boardOutOfView() const {
    const std::pair<const char*, const char*> arrows[] = {{Chainlet::Grid::moreUp, "up"},
                                                          {Chainlet::Grid::moreDown, "down"},
                                                          {Chainlet::Grid::moreLeft, "left"},
                                                          {Chainlet::Grid::moreRight, "right"}};
    // One reading of the screen serves all four arrows, so the answer describes a single moment.
    const std::vector<Item> shown = see();
    std::string hidden;
    for (const auto& [arrow, side] : arrows)
        if (std::ranges::any_of(shown, [&](const Item& item) { return item.path.ends_with(std::string("/") + arrow); }))
            hidden += (hidden.empty() ? "" : ", ") + std::string(side);
    return hidden;
}
