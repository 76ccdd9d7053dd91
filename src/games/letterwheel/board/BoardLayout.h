#pragma once

#include "engine/base/Geometry.h"

#include <string>
#include <vector>

/// The rectangle in which rows of answers are laid out. Its centre is the board's origin.
inline constexpr engine::Vec2 kBoardSize{900, 730};

/// The gap between two cells is given as a part of a cell's side.
float rowWidth(int letters, float cellSize, float gap);

struct BoardLayout {
    int numCol = 1, numRow = 0;
    float cellSize = 0;
    /// Each row's lower left corner.
    std::vector<engine::Vec2> corners;
};

/// Fits words of these lengths into one to three columns, each filled from the top.
BoardLayout layOutRows(const std::vector<int>& lengths, float gap);
/// The same in a rectangle of another size, such as a wider one where the window leaves room beside the stage.
BoardLayout layOutRows(const std::vector<int>& lengths, float gap, engine::Vec2 boardSize);

/// A place on a crossword's grid, counted from the top left.
struct Vector2Int {
    int x = 0, y = 0;

    auto operator<=>(const Vector2Int&) const = default;
};

struct CrosswordLayout {
    int width = 1, height = 1;
    /// For each word, its letters' squares.
    std::vector<std::vector<Vector2Int>> words;
};

/// Places words by a level's grid size and coordinates. A word without coordinates runs down a column of its own on the
/// right. The grid grows to hold every letter.
CrosswordLayout layOutCrossword(const std::vector<int>& lengths, const std::string& gridSize,
                                const std::string& coords);
