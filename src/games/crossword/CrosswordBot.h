#pragma once

#include "core/ports/GameBot.h"

#include <map>
#include <set>

/// Plays the crossword through the pointer alone. It reads the board's squares and the bank's words from the screen,
/// works out the slots from where the squares stand, and solves the crossword as a player would; while the tutorial
/// runs it places the word the tutorial lifts. A board larger than its area it reads by moving it across, as a
/// player looks it over, and it moves the board again to bring a slot into view before dropping a word there.
class CrosswordBot : public GameBot {
public:
    using Item = engine::Driver::Item;
    explicit CrosswordBot(DriverSource driver) : GameBot(std::move(driver)) {
        // The tutorial is played through: it lifts the words that the bot then places.
        popupsPlayedThrough = {"FTUXDemoWindow"};
    }

    struct Square {
        int row = 0, column = 0;
        std::string letter;
        /// Where it stands now, in window pixels: beyond the board's area when the board is moved away from it.
        engine::Vec2 center;
        /// Its place on the board, as its cell is named; -1 where the board is read without it.
        int index = -1;
    };
    using Squares = std::map<std::pair<int, int>, Square>;
    struct Slot {
        std::vector<engine::Vec2> centers;
        std::vector<std::pair<int, int>> squares;
        /// A square of this slot that no other slot crosses, where a drop can only mean this slot.
        engine::Vec2 target;
        std::pair<int, int> targetSquare;
        int targetIndex = -1;
    };
    struct Tile {
        std::string word;
        engine::Vec2 center;
        bool reachable = false;
    };

    void reachBoard() override;
    void solveLevel() override;
    /// Places a word, or one time in four buys a hint.
    void playStep(engine::Random& dice) override;
    Ledger ledger() override;
    bool isPuzzle(const engine::Node& node) const override;
    /// By the arrows at the board's edges.
    std::string boardOutOfView() const override;

    Squares squares() const;
    static std::vector<Slot> slots(const Squares& board);
    std::vector<Tile> bank() const;
    std::optional<Tile> tile(const std::string& word) const;
    static std::string letters(const Slot& slot, const Squares& board);
    static bool fits(const std::string& pattern, const std::string& word);
    /// Which bank word goes into which open slot, so that every crossing agrees; empty when none is found.
    std::vector<std::pair<std::string, int>> solve() const;
    void drag(engine::Vec2 from, engine::Vec2 to) const;
    /// Drags the word's tile onto the slot; false when the tile is not in the bank.
    bool drop(const std::string& word, const Slot& slot);
    /// Places one word of the solution, the one the tutorial lifts if it runs; false when none could go.
    bool placeWord();

    /// Whether the board shows an arrow to more of it beyond its area.
    bool scrolls() const;
    /// Moves the board by so many pixels, with a drag from a spot of it that lifts no word.
    void pan(engine::Vec2 by) const;

private:
    /// The cells that show, by their index on the board.
    std::map<int, Item> shownCells() const;
    /// The squares that show, and the board's width where the cells that show tell it.
    Squares readShown(std::optional<int>& width) const;
    /// Moves the board until the square shows, and answers where it then is.
    std::optional<engine::Vec2> bringIntoView(int index, std::pair<int, int> square) const;
};
