#pragma once

#include "core/ports/GameBot.h"

#include <set>
#include <utility>

/// Plays the word search through the pointer alone. It reads the letters and the word list from the screen; for a
/// hidden word it knows what a player knows, the words of the category that the screen names.
class WordSearchBot : public GameBot {
public:
    using Item = engine::Driver::Item;
    using GameBot::GameBot;

    /// Runs until a board takes drags: its letters are up, and no popup covers them.
    void reachBoard() override;
    /// Finds every word of the board until the player's level rises; on a level played again from the list, which
    /// raises none, it finishes that board and then the player's own.
    void solveLevel() override;
    /// Finds a word, or one time in three buys a hint.
    void playStep(engine::Random& dice) override;
    Ledger ledger() override;
    /// The grid and the word list, whose number follows the board's size and words.
    bool isPuzzle(const engine::Node& node) const override;

    struct Cell {
        std::string letter;
        engine::Vec2 center;
    };
    using Grid = std::vector<std::vector<Cell>>;

    /// Finds one word of the list that is not found yet; false when there is none left to find.
    bool findWord();
    /// The same, with the words already tried kept by the caller.
    bool findWord(std::set<std::string>& found);
    /// The letters in rows and columns, as they stand on the screen.
    Grid grid() const;
    std::vector<std::string> listed() const;
    /// The items with text whose path has this part.
    std::vector<Item> itemsUnder(std::string_view part) const;
    /// The grid, the list and the words tried, as the bot reads them, for a failure to show.
    std::string reading() const;

private:
    std::vector<std::string> categoryWords(int length) const;
    static std::optional<std::pair<engine::Vec2, engine::Vec2>> locate(const Grid& rows, const std::string& word);
    void drag(engine::Vec2 from, engine::Vec2 to);

    /// The words tried on the board in play, and that board: the player's level and the board's.
    std::set<std::string> tried;
    std::pair<int, int> triedOn;
};
