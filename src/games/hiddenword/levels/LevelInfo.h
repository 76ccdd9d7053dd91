#pragma once

#include <string>
#include <vector>

namespace Burrowly {

/// The most letter buttons the keyboard has.
inline constexpr int kMostButtons = 18;
inline constexpr int kShortestWord = 3, kLongestWord = 7;
inline constexpr int kShortestButtons = kShortestWord;

/// One level: the hidden word, the letters the keyboard offers and what the player has learnt so far.
struct LevelInfo {
    std::string name;
    /// -1 for a practice level, 0 for a daily-challenge stage.
    int levelIndex = 0;
    int chapter = 0;
    std::string word;
    int numberOfLetterButtons = 0;
    /// One character a position: the word's letter where it is given, a blank elsewhere.
    std::string givenLetters;
    int levelChapterIndex = 0;
    std::vector<std::string> foundWords;
    /// The letters proven absent, each once, in the order found.
    std::string foundUnneededLetters;
    bool freeHintUsed = false;
    int wordsAttempted = 0;

    /// The keyboard's letters, drawn on first read when the record has none.
    const std::string& letterPool();
    void setLetterPool(std::string pool) { pool_ = std::move(pool); }
    bool hasLetterPool() const { return !pool_.empty(); }

    void SetGivenLetter(int index, bool state);
    /// The letters drawn from to fill a pool, each as often as English uses it.
    static const std::string& GetLetterFrequency();
    std::string ToString() const;

private:
    std::string pool_;
};

/// The given-letter mask of a word: the first occurrence of the given letter, blanks elsewhere.
std::string givenLetterMask(const std::string& word, const std::string& possibleGiven);
/// The word's distinct letters in order, then random fillers up to the count (at most the letters there are).
std::string drawLetterPool(const std::string& word, int buttons);
/// Whether the text is one or more capital letters A to Z.
bool isCapitalWord(const std::string& text);
/// A word as a stage or a server may send it: upper-cased, with anything after a "|" dropped. Empty when what is left
/// is not a playable word.
std::string cleanWord(const std::string& text);

} // namespace Burrowly
