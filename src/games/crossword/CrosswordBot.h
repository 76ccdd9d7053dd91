#pragma once

#include "core/ports/GameBot.h"

#include <map>
#include <set>

/// Plays the crossword through the pointer alone. It reads the board's squares and the bank's words from the screen,
/// works out the slots from where the squares stand, and solves the crossword as a player would; while the tutorial
/// runs it places the word the tutorial lifts.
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
        engine::Vec2 center;
    };
    using Squares = std::map<std::pair<int, int>, Square>;
    struct Slot {
        std::vector<engine::Vec2> centers;
        std::vector<std::pair<int, int>> squares;
        /// A square of this slot that no other slot crosses, where a drop can only mean this slot.
        engine::Vec2 target;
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

    Squares squares() const;
    static std::vector<Slot> slots(const Squares& board);
    std::vector<Tile> bank() const;
    std::optional<Tile> tile(const std::string& word) const;
    static std::string letters(const Slot& slot, const Squares& board);
    static bool fits(const std::string& pattern, const std::string& word);
    /// Which bank word goes into which open slot, so that every crossing agrees; empty when none is found.
    std::vector<std::pair<std::string, int>> solve() const;
    void drag(engine::Vec2 from, engine::Vec2 to);
    /// Drags the word's tile onto the slot; false when the tile is not in the bank.
    bool drop(const std::string& word, const Slot& slot);
    /// Places one word of the solution, the one the tutorial lifts if it runs; false when none could go.
    bool placeWord();
};
