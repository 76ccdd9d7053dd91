#pragma once

#include "games/letterwheel/board/Cell.h"

/// One answer on the board: a row of cells that grows rightward and upward from its node's position. On a crossword
/// two answers share the cell where they cross.
class LineWord : public engine::Component {
public:
    /// In upper case.
    std::string answer;
    float cellSize = Cell::kDesignSide;
    std::vector<engine::Ref<Cell>> cells;
    int numLetters = 0;
    float lineWidth = 0;
    bool isShown = false;
    /// Completing it pays a coin bonus.
    bool isStarred = false;

    int numLettersFound() const;
    int numLettersRemaining() const { return numLetters - numLettersFound(); }

    void SetLineWidth();
    void Build();
    /// Fits the cells that exist to the present answer and cell size.
    void ReBuild();
    /// One character a cell, '1' for a revealed one.
    void SetProgress(const std::string& progress);
    std::string progress() const;
    void SetStarred();

    /// Counts as revealed at once; the letters then fly in one by one.
    void ShowAnswer(float waitTime = 0);
    /// Reveals that cell, or else the first hidden one, and returns its world position.
    engine::Vec2 ShowHint(Cell* cell = nullptr);
    void CheckShown();
    void ShowExists();
    void DisplayDefiniton();

private:
    void onCellClicked(Cell& cell);
    engine::Routine IEShowAnswer(float waitTime);
};
