#pragma once

#include "engine/base/Random.h"
#include "engine/host/Driver.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

/// Plays a game as a player would, by the pointer and the keys alone, finding things by looking at the screen; only
/// the answers may be read from the game. The whole-game rounds (long play, random play, kills, damage) drive every
/// registered game through its bot. When it cannot go on it throws, and says what is on screen.
class GameBot {
public:
    /// The driver of the running game, which changes when the game is started again.
    using DriverSource = std::function<engine::Driver&()>;

    /// What the kill round compares between two starts on the same board.
    struct Ledger {
        int level = 0;
        /// The coins with those spent on this board's hints put back: the same for as long as the board is played,
        /// but for what it pays on the way.
        std::int64_t coinsBeforeHints = 0;
        /// What the board paid so far, in whole units of `earnUnit` (0 for a game whose boards pay nothing on the way).
        std::int64_t earned = 0;
        std::int64_t earnUnit = 0;
        /// Which board the level is played on, for a game that draws one board after another at the same level (the
        /// free levels past the last); 0 for a game whose level has one board.
        int board = 0;
    };

    explicit GameBot(DriverSource driver) : driver(std::move(driver)) {}
    virtual ~GameBot() = default;

    /// Gets past the lobby, popups and transitions, until the board takes input.
    virtual void reachBoard() = 0;
    /// Plays the level on the board until it is solved; it stops as the player's level rises.
    virtual void solveLevel() = 0;
    /// One step of play that a kill may cut short: a move towards the solution, or now and then a bought hint.
    virtual void playStep(engine::Random& dice) = 0;
    /// Read on the board, once it is reached.
    virtual Ledger ledger() = 0;
    /// How far play has come, which each solved level raises by one: the player's level, or, in a game that has no
    /// levels of the player, what the bot has finished since it was made, from 1.
    virtual int progress() const;
    /// Taps words found on the board to see their meanings, as a player does, and closes what opens, until one shows
    /// a meaning; it stops before the level's last word. False in a game that shows no meanings, or when none of the
    /// words found had one.
    virtual bool lookUpMeaning() { return false; }
    /// Read on the board: which of its edges lie out of view, so that the player must move the board to see all of
    /// it ("up, left"), or "" where it shows whole.
    virtual std::string boardOutOfView() const { return {}; }
    /// Nodes whose number follows the level's content, left out when counting what the levels leave behind.
    virtual bool isPuzzle(const engine::Node& /*node*/) const { return false; }

    /// The button that skips an ad's card, once it may be pressed. The card lies over everything, popups included.
    static std::optional<engine::Driver::Item> adCardClose(const std::vector<engine::Driver::Item>& items);

    /// Ends on the next level's open board.
    void playLevels(int count) {
        for (int i = 0; i < count; ++i) {
            reachBoard();
            solveLevel();
        }
        reachBoard();
    }

protected:
    using Item = engine::Driver::Item;

    engine::Driver& drive() const { return driver(); }
    std::vector<Item> see() const { return drive().see(); }
    /// The last reachable thing that reads `name` or whose path ends in it. A button goes before anything else, and
    /// with `buttonsOnly` nothing else is taken.
    std::optional<Item> find(std::string_view name, bool buttonsOnly = false) const;
    /// A button that leaves the popup on top: an ad card's close, else one whose path ends in one of `popupExits`,
    /// else its first button.
    /// Popups whose path holds one of `popupsPlayedThrough` are left alone.
    std::optional<Item> popupWayOut() const;

    /// The ends of the paths of the buttons that leave a popup, taken before any other.
    std::vector<std::string> popupExits{"/Close", "/NoThanks"};
    /// Parts of the paths of popups that the bot plays through rather than leaves, such as a tutorial.
    std::vector<std::string> popupsPlayedThrough;
    bool showing(std::string_view component) const;
    std::string describe() const;
    [[noreturn]] void fail(std::string_view problem) const;

private:
    DriverSource driver;
};
