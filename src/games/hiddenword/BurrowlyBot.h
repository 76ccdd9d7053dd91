#pragma once

#include "core/ports/GameBot.h"

/// Plays the hidden-word game through the pointer alone: it taps the keys of the hidden word (the one answer a bot may
/// read from the game), walks the tutorial by the letters it points at, and now and then guesses another word or buys
/// a hint.
class BurrowlyBot : public GameBot {
public:
    using Item = engine::Driver::Item;
    using GameBot::GameBot;

    void reachBoard() override;
    void solveLevel() override;
    void playStep(engine::Random& dice) override;
    Ledger ledger() override;
    /// The history, the input row and the keyboard, whose number follows the word and its letters.
    bool isPuzzle(const engine::Node& node) const override;

private:
    /// Taps the key of a letter; false when the keyboard has none.
    bool key(char letter);
    /// Types a word into the input row, one key at a time.
    void type(const std::string& word);
    /// The letter the tutorial points at, if a step does.
    std::optional<char> pointedLetter() const;
    bool boardReady() const;
};
