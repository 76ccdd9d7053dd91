#pragma once

#include "core/ports/GameBot.h"

#include <map>

/// Plays Sudoku through the pointer alone: it reads the numbers off the cells, taps an empty cell and then the number
/// that the game holds as its answer, and goes on from the clear popup. It takes the three difficulties in turn.
class SudokuBot : public GameBot {
public:
    using Item = engine::Driver::Item;
    explicit SudokuBot(DriverSource driver) : GameBot(std::move(driver)) { popupExits.emplace_back("/Continue"); }

    /// Runs until a board takes taps: all its cells are up, and no popup covers them.
    void reachBoard() override;
    /// Fills the board's empty cells one by one, and continues from the clear popup.
    void solveLevel() override;
    /// Places one answer, or now and then asks for a free hint or a check.
    void playStep(engine::Random& dice) override;
    Ledger ledger() override;
    /// Sudoku raises no level of the player: its progress is the boards this bot solved.
    int progress() const override { return 1 + solved; }

private:
    std::map<int, Item> cells() const;
    /// Taps an empty cell and its answer; false when no cell is empty.
    bool placeOne();
    void tap(const Item& item);

    int nextDifficulty = 0;
    int solved = 0;
};
