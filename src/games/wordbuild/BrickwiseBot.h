#pragma once

#include "core/ports/GameBot.h"

/// Plays the word-building game through the pointer alone: it reads the tiles from the screen and swaps them by two
/// taps, knowing the words that each row is meant for, as a player who has worked them out would.
class BrickwiseBot : public GameBot {
public:
    using Item = engine::Driver::Item;
    explicit BrickwiseBot(DriverSource driver) : GameBot(std::move(driver)) {
        // A picker waiting for its confirmation is confirmed: a free one, from the hints' tutorial, has no other way
        // out.
        popupExits = {"/Close", "/NoThanks", "/Continue", "/Collect", "/Confirm"};
        popupsPlayedThrough = {"FTUXDemoWindow"};
    }

    /// Runs until the board of the level in play stands still on the screen and takes taps.
    void reachBoard() override;
    void solveLevel() override;
    /// One swap that puts a letter in place, or one time in three a bought hint.
    void playStep(engine::Random& dice) override;
    Ledger ledger() override;
    bool isPuzzle(const engine::Node& node) const override;

    /// One swap that puts a right letter in its place; false when there is none to make.
    bool improve();
    /// The letter shown in a slot, from the top row and the left.
    std::optional<Item> slot(int row, int index) const;
    /// The rows as the screen shows them, top to bottom.
    std::vector<std::string> rows() const;
    /// The board of the level in play stands on the screen, nothing on it moves, and no popup but the tutorial's
    /// covers it.
    bool boardReady() const;
    /// The rows, the words they are meant for and their given letters, for a failure to show.
    std::string reading() const;
    /// Taps one tile and then the other, and waits until the moves and the rows' effects are over.
    void swap(int row1, int slot1, int row2, int slot2);
};
