#pragma once

#include "core/ports/GameBot.h"

class WordRegion;

/// Plays a letter-wheel game from whatever state it is in: it traces the answers on the wheel, which alone it reads
/// from the board, and finds everything else by looking.
class LetterWheelBot : public GameBot {
public:
    using Item = engine::Driver::Item;
    using GameBot::GameBot;

    /// Gets past the lobby, popups and fades, until the wheel takes letters.
    void reachBoard() override;
    /// Stops as the last word is found, before the popup that follows.
    void solveLevel() override;
    /// Finds a word, or one time in three buys a hint.
    void playStep(engine::Random& dice) override;
    Ledger ledger() override;
    /// Finds words and taps each on the board until the popup that opens shows its meaning.
    bool lookUpMeaning() override;
    /// The board and the wheel, whose number follows the level's words and letters. The crossword board keeps its rows
    /// beside the answer region, so the region's parent counts whole.
    bool isPuzzle(const engine::Node& node) const override;

    /// Traces a word on the wheel. False when its tiles are not all there to be reached.
    bool swipe(const std::string& word);
    /// Finds one more answer, and returns it.
    std::string findWord();
    /// Taps a hint button that can be reached; false when there is none.
    bool tapHint();
    static std::vector<std::string> missingWords();

private:
    static constexpr int kFramesPerStep = 15;
    static constexpr int kMostSteps = 400;
    static constexpr int kMostAttempts = 20;
    static constexpr int kStepsBetweenEscapes = 40;
    /// After so many steps in vain, any button is worth a try.
    static constexpr int kPatientSteps = 60;
    static constexpr int kMostLookUps = 8;

    static bool isTile(const Item& item);
    static bool boardIsOpen(const std::vector<Item>& items);
    /// The button most likely to lead to the board without skipping or buying anything.
    std::optional<Item> wayOn(std::vector<Item> buttons, int step);

    engine::Ref<WordRegion> settledBoard;
    engine::Random dice{1};
};
