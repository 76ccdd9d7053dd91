#pragma once

#include "core/ports/GameBot.h"

#include <optional>

/// Plays the pets game through the pointer alone: it reads the letters off the board, taps those of a listed word in
/// turn and submits it. One word is one step of progress; the player's level is never raised by this game.
class CritterkinBot : public GameBot {
public:
    using Item = engine::Driver::Item;
    explicit CritterkinBot(DriverSource driver) : GameBot(std::move(driver)) { popupExits.emplace_back("/Continue"); }

    void reachBoard() override;
    /// Spells and submits one word, and waits for the pets to settle.
    void solveLevel() override;
    void playStep(engine::Random& dice) override;
    Ledger ledger() override;
    /// One for each word submitted since the start, from the player's level, which this game never raises.
    int progress() const override;
    /// The bed: its letters and pets follow the words played so far, as the board stays from one word to the next.
    bool isPuzzle(const engine::Node& node) const override;

private:
    void tap(const Item& item);
    /// Home and Play, for a fresh board when random play left picks on this one or the draw found no word.
    void freshBoard();
    /// The letters on the board column by column, a pet as "*", for a report.
    std::string board() const;
    /// Taps the letters of a word on the board; false when the board holds none.
    bool spellWord(engine::Random* dice);
};
