/*
 * Turns word lengths into places without touching the scene. layOutRows picks a number of columns
 * from the count of words, lets a helper find the largest cell that fits, and shifts the corners
 * so that the rectangle's centre is the origin. layOutCrossword places the words that have
 * coordinates first, because the search for a free column looks at what is already placed. Results
 * keep the order of the lengths given, so callers match words, corners and squares by index.
 */
#include "games/letterwheel/board/BoardLayout.h"

#include "core/util/CUtils.h"
#include "engine/base/Log.h"
#include "engine/values/Text.h"

using namespace engine;

namespace {

constexpr int kFewestInTwoColumns = 5;
constexpr int kMostInTwoColumns = 10;
/// In cells: between two columns, and above and below a single one.
constexpr float kColumnGap = 0.4f;
/// Larger grids and coordinates can only come from a damaged level.
constexpr int kLargestGrid = 64;

/// Rows narrower than the board spread over its height, but never further apart than this part of a cell: more reads
/// as a board in pieces.
constexpr float kWidestRowGap = 0.5f;

// Shares the spare height among the gaps between the rows and those above and below them. Four
// rows of 100 in a height of 730 leave 330 for five gaps, 66 each, which the limit cuts to 50.
float spreadGap(float height, float rows, float cell) {
    return std::min((height - rows * cell) / (rows + 1), kWidestRowGap * cell);
}

void layOutOneColumn(BoardLayout& layout, const std::vector<int>& lengths, float gap, Vec2 box) {
    const auto rows = static_cast<float>(layout.numRow);
    const float byHeight = box.y / (rows + (rows - 1) * gap + 2 * kColumnGap);
    const float byWidth = box.x / rowWidth(std::ranges::max(lengths), 1, gap);
    const float cell = layout.cellSize = std::min(byHeight, byWidth);
    // The width decides when the longest word is the tighter fit. In 900 by 730 with four rows and
    // a gap of 0.1, the height allows cells of 143; eight letters allow just 103, so the rows
    // spread out, while five letters would allow 166 and the rows keep the plain gap.
    const bool hasLongLine = byWidth < byHeight;
    const float rowGap = hasLongLine ? spreadGap(box.y, rows, cell) : gap * cell;
    const float pitch = cell + rowGap;
    const float bottom = (box.y - rows * cell - (rows - 1) * rowGap) / 2;
    float below = rows;
    for (int length : lengths)
        layout.corners.emplace_back((box.x - rowWidth(length, cell, gap)) / 2, bottom + pitch * --below);
}

void layOutColumns(BoardLayout& layout, const std::vector<int>& lengths, float gap, Vec2 box) {
    const int count = static_cast<int>(lengths.size());
    // In cells: where each column starts, and one gap past the end of the last.
    std::vector<float> starts{0};
    // Words go down a column before the next one starts, so each run of numRow lengths gives one
    // column, as wide as its longest word.
    for (int first = 0; first < count; first += layout.numRow) {
        const int longest = *std::max_element(&lengths[first], lengths.data() + std::min(count, first + layout.numRow));
        starts.push_back(starts.back() + rowWidth(longest, 1, gap) + kColumnGap);
    }
    const float cellsAcross = starts.back() - kColumnGap;
    const auto rows = static_cast<float>(layout.numRow);
    const float cell = layout.cellSize = std::min(box.x / cellsAcross, box.y / (rows + (rows + 1) * gap));
    const float startFirstColX = (box.x - cellsAcross * cell) / 2;
    // Where the height set the cell size, this comes out as the plain gap again; it is wider where
    // the width did.
    const float rowGap = spreadGap(box.y, rows, cell);
    const float bottom = (box.y - rows * cell - (rows - 1) * rowGap) / 2;
    for (int i = 0; i < count; ++i) {
        const float below = rows - 1 - static_cast<float>(i % layout.numRow);
        layout.corners.emplace_back(startFirstColX + starts[i / layout.numRow] * cell,
                                    bottom + below * (cell + rowGap));
    }
}

std::vector<Vector2Int> squaresFrom(Vector2Int start, bool down, int length) {
    std::vector<Vector2Int> squares;
    for (int i = 0; i < length; ++i)
        squares.push_back({start.x + (down ? 0 : i), start.y + (down ? i : 0)});
    return squares;
}

void place(CrosswordLayout& layout, std::size_t word, std::vector<Vector2Int> squares) {
    for (const Vector2Int& square : squares) {
        layout.width = std::max(layout.width, square.x + 1);
        layout.height = std::max(layout.height, square.y + 1);
    }
    layout.words[word] = std::move(squares);
}

/// The first column, from the grid's last on, in which a word from the top touches no other.
int freeColumn(const CrosswordLayout& layout, int length) {
    // A letter in the last column beside the new word rules out the next column too, since the two
    // would touch: on a grid 5 wide with a letter at {4, 0}, the word goes to column 6 and column
    // 5 stays empty.
    const int last = layout.width - 1;
    int column = last;
    bool near = false;
    for (const std::vector<Vector2Int>& word : layout.words) {
        for (int y = 0; y <= length; ++y) {
            if (std::ranges::count(word, Vector2Int{last, y})) {
                if (y < length || !near)
                    return last + 2;
            } else if (std::ranges::count(word, Vector2Int{last - 1, y})) {
                near = true;
                column = last + 1;
            }
        }
    }
    return column;
}

} // namespace

float rowWidth(int letters, float cellSize, float gap) {
    const auto count = static_cast<float>(letters);
    return (count + (count - 1) * gap) * cellSize;
}

BoardLayout layOutRows(const std::vector<int>& lengths, float gap) {
    return layOutRows(lengths, gap, kBoardSize);
}

BoardLayout layOutRows(const std::vector<int>& lengths, float gap, Vec2 boardSize) {
    const int count = static_cast<int>(lengths.size());
    BoardLayout layout;
    if (count == 0)
        return layout;
    layout.numCol = count < kFewestInTwoColumns ? 1 : count <= kMostInTwoColumns ? 2 : 3;
    // Rounds up, so that the last column is the one left short: seven words in two columns make
    // rows of four and three.
    layout.numRow = (count + layout.numCol - 1) / layout.numCol;
    (layout.numCol == 1 ? layOutOneColumn : layOutColumns)(layout, lengths, gap, boardSize);
    for (Vec2& corner : layout.corners)
        corner -= boardSize / 2.0f;
    return layout;
}

CrosswordLayout layOutCrossword(const std::vector<int>& lengths, const std::string& gridSize,
                                const std::string& coords) {
    CrosswordLayout layout;
    layout.words.resize(lengths.size());
    if (const std::vector<int> size = CUtils::BuildListFromString<int>(gridSize); size.size() >= 2) {
        layout.height = std::clamp(size[0], 1, kLargestGrid);
        layout.width = std::clamp(size[1], 1, kLargestGrid);
    }
    const auto onGrid = [](int coordinate) { return coordinate >= 0 && coordinate < kLargestGrid; };
    const std::vector<std::string> entries = split(coords, '|', EmptyParts::Drop);
    for (std::size_t i = 0; i < std::min(entries.size(), lengths.size()); ++i) {
        // An entry gives row, column and direction, the row first as in the grid size. "2,3,1"
        // with four letters runs down from x 3, y 2 to y 5, and the grid becomes at least 6 high.
        const std::vector<int> numbers = CUtils::BuildListFromString<int>(entries[i], ',');
        if (numbers.size() == 3 && onGrid(numbers[0]) && onGrid(numbers[1]))
            place(layout, i, squaresFrom({numbers[1], numbers[0]}, numbers[2] != 0, lengths[i]));
        else
            logError("not able to parse " + entries[i]);
    }
    // Takes the words whose entry was missing or rejected, such as those appended after a level's
    // own answers. Each one placed widens the grid, so the next looks further right.
    for (std::size_t i = 0; i < lengths.size(); ++i)
        if (layout.words[i].empty())
            place(layout, i, squaresFrom({freeColumn(layout, lengths[i]), 0}, true, lengths[i]));
    return layout;
}
