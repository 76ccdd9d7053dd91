/*
 * Checks the board and wheel geometry as pure functions: lengths, a gap and a box go in, and
 * corners, cell sizes or points come out, with no scene needed. The row tests rebuild each row's
 * rectangle from its corner, rowWidth and the cell size, then test it against the board and its
 * neighbours. The crossword and wheel tests compare with positions worked out by hand. Float
 * results get a small tolerance.
 */
#include "games/letterwheel/board/BoardLayout.h"
#include "games/letterwheel/wheel/LineDrawer.h"
#include "games/letterwheel/wheel/Pan.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(BoardLayout, RowsStayInsideTheBoardAndApart) {
    constexpr float kGap = 0.08f;
    const std::pair<std::vector<int>, int> cases[] = {{{2, 3}, 1},
                                                      {{3, 3, 4, 12}, 1},
                                                      {{12, 3}, 1},
                                                      {{3, 3, 3, 4, 4, 4, 5}, 2},
                                                      {{6, 3, 3, 4, 3}, 2},
                                                      {std::vector(10, 3), 2},
                                                      {{3, 3, 3, 3, 4, 4, 4, 5, 5, 6, 7}, 3},
                                                      {std::vector(22, 4), 3}};
    for (const auto& [lengths, columns] : cases) {
        SCOPED_TRACE(testing::PrintToString(lengths));
        const BoardLayout layout = layOutRows(lengths, kGap);
        EXPECT_EQ(layout.numCol, columns);
        // The 0.01 margin takes up float rounding, so a row flush with the board's edge still
        // counts as inside.
        const Rect board = Rect::around({0, 0}, kBoardSize).grown(0.01f);
        std::vector<Rect> rows;
        for (std::size_t i = 0; i < lengths.size(); ++i) {
            const Vec2 corner = layout.corners.at(i);
            const Rect row{corner, corner + Vec2(rowWidth(lengths[i], layout.cellSize, kGap), layout.cellSize)};
            EXPECT_TRUE(board.contains(row.min) && board.contains(row.max));
            for (const Rect& earlier : rows)
                EXPECT_TRUE(earlier.intersection(row).empty());
            rows.push_back(row);
        }
        // Y grows upwards and rows fill a column from the top, so the second word lies below the
        // first.
        EXPECT_GT(rows[0].min.y, rows[1].min.y);
    }
    // The gap is a share of the cell and lies only between cells: 5 * 100 + 4 * (0.08 * 100) =
    // 532.
    EXPECT_FLOAT_EQ(rowWidth(5, 100, kGap), 532);
}

TEST(BoardLayout, RowsKeepTogetherInAnyBoardAndLargerBoardsGiveLargerCells) {
    constexpr float kGap = 0.08f;
    const std::vector<int> cases[] = {{6, 6, 7}, {3, 3, 4, 5}, {3, 3, 3, 4, 4, 4, 5}, std::vector(12, 4)};
    for (const Vec2& box : {kBoardSize, Vec2{925, 1390}, Vec2{1800, 730}}) {
        for (const std::vector<int>& lengths : cases) {
            SCOPED_TRACE(testing::PrintToString(lengths) + " in " + testing::PrintToString(box.x) + "x" +
                         testing::PrintToString(box.y));
            const BoardLayout layout = layOutRows(lengths, kGap, box);
            const Rect board = Rect::around({0, 0}, box).grown(0.01f);
            for (std::size_t i = 0; i < lengths.size(); ++i) {
                const Vec2 corner = layout.corners.at(i);
                EXPECT_TRUE(
                    board.contains(corner) &&
                    board.contains(corner + Vec2(rowWidth(lengths[i], layout.cellSize, kGap), layout.cellSize)));
                // The next row down in the same column lies at most half a cell below this one.
                if (i + 1 < lengths.size() && (i + 1) % static_cast<std::size_t>(layout.numRow) != 0) {
                    EXPECT_LE(corner.y - layout.corners[i + 1].y - layout.cellSize, layout.cellSize * 0.5f + 0.01f);
                }
            }
            EXPECT_GE(layout.cellSize, layOutRows(lengths, kGap).cellSize - 0.01f);
        }
    }
}

TEST(CrosswordLayout, ARequiredWordGetsTheFirstColumnWhereItTouchesNothing) {
    // A start reads row, column, direction, with 0 for across. From "0,2,0" the first word covers
    // columns 2 to 4, column 5 would touch it, and so the required word takes column 6 and the
    // width is 7. In row 4 the first word still touches a required word that ends in row 3; in row
    // 5 it does not.
    const std::pair<const char*, int> widthByStart[] = {
        {"0,0,0", 5}, {"0,1,0", 6}, {"4,1,0", 6}, {"0,2,0", 7}, {"5,2,0", 5}};
    for (const auto& [start, width] : widthByStart) {
        const CrosswordLayout layout = layOutCrossword({3, 4}, "6|5", start);
        EXPECT_EQ(layout.width, width) << start;
        EXPECT_EQ(layout.words[1].back(), (Vector2Int{width - 1, 3})) << start;
    }
}

TEST(CrosswordLayout, NoLetterIsLeftOffTheGrid) {
    // The second word has no start of its own, and its six letters stretch the height of 3 to 6.
    EXPECT_EQ(layOutCrossword({3, 6}, "3|3", "0,0,1").height, 6);
    const CrosswordLayout damaged = layOutCrossword({3, 3}, "x", "0,-9,1|0,2,1");
    EXPECT_EQ(damaged.words[1].back(), (Vector2Int{2, 2}));
    // A start at column -9 cannot be used, so that word is placed like a required one, in the last
    // column of a widened grid.
    EXPECT_EQ(damaged.words[0].back(), (Vector2Int{damaged.width - 1, 2}));
    EXPECT_GT(damaged.width, 3);
}

TEST(Wheel, SlotsRunCounterClockwiseFromTheTop) {
    // The factor 1.25 stretches x and shrinks y: 250 * 1.25 = 312.5 and 250 / 1.25 = 200.
    const std::vector<Vec2> expected{{0, 200}, {-312.5f, 0}, {0, -200}, {312.5f, 0}};
    const std::vector<Vec2> slots = wheelSlots(4, 250, 1.25f);
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_LT(glm::distance(slots.at(i), expected[i]), 0.01f);
}

TEST(Wheel, TheLinePassesThroughEveryLetter) {
    const std::vector<Vec2> line = GetSmoothPoints({{0, 0}, {4, 3}, {1, 8}}, 8);
    // Each of the two stretches gives 20 points, so index 19 ends the first at the middle letter
    // and index 39 ends the second at the last.
    ASSERT_EQ(line.size(), 40u);
    EXPECT_LT(glm::distance(line[19], Vec2(4, 3)), 0.001f);
    EXPECT_LT(glm::distance(line.back(), Vec2(1, 8)), 0.001f);
}
