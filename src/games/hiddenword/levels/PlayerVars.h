#pragma once

#include "games/hiddenword/levels/LevelInfo.h"

#include <array>
#include <optional>
#include <string>

namespace Burrowly {

/// How generated levels are shaped: a base word length, how many of a chapter's 20 levels give a letter, and three
/// tables of 20 slots (level n uses slot (n - 1) mod 20). They drift towards harder levels at the end of every
/// chapter played with few hints.
struct PlayerVars {
    static constexpr int kSlots = 20;

    float desiredWordLength = 5;
    float givenLetters = 7;
    std::array<float, kSlots> wordLengthDeviation{};
    std::array<int, kSlots> lettersArray{};
    std::array<int, kSlots> chapterGivenLetters{};

    /// From the server-tuned tunables, as a new player starts.
    static PlayerVars fromTunables();
    /// The stored text form; nothing when any field is missing or out of range.
    static std::optional<PlayerVars> parse(const std::string& text);
    std::string serialize() const;

    static int slot(int level);
    int wordLength(int level) const;
    int numLetters(int level) const { return lettersArray[slot(level)]; }
    bool givenLetter(int level) const { return chapterGivenLetters[slot(level)] > 0; }

    /// Longer words, fewer given letters and one slot with more buttons.
    void powerUp();
    /// Moves the buttons and the given letters between the levels of the next chapter.
    void prepForNewChapter();
    void rebuildGivenList();
    std::string dump() const;
};

/// To the nearest whole number, halves to the even one.
int roundHalfEven(float value);
/// At most seven significant digits, "." as the point: 5.2999997f gives "5.3".
std::string shortFloat(float value);

} // namespace Burrowly
