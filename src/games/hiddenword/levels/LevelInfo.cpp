/*
 * Turns a word into what the keyboard and the board show: a cleaned word, a mask of given letters
 * and a pool of button letters. A pool is the word's own letters plus fillers drawn by letter
 * frequency in the current puzzle language. LevelInfo draws it once, on first read, and keeps it.
 */
#include "games/hiddenword/levels/LevelInfo.h"

#include "engine/base/Random.h"
#include "engine/values/Text.h"
#include "games/common/PuzzleLanguage.h"

#include <algorithm>
#include <array>
#include <fmt/format.h>

namespace Burrowly {

namespace {

// A letter's count is its weight: a letter stored 40 times is drawn ten times as often as one
// stored 4 times.
std::string frequencyPool(const std::array<int, 26>& counts, int enyes = 0) {
    std::string text;
    for (int letter = 0; letter < 26; ++letter)
        text.append(counts[letter], static_cast<char>('A' + letter));
    return text.append(enyes, puzzles::kEnye);
}

} // namespace

const std::string& LevelInfo::GetLetterFrequency() {
    static const std::string english = frequencyPool({220, 40,  75, 114, 343, 60,  54,  164, 188, 4,  20, 108, 65,
                                                      182, 202, 52, 2,   161, 171, 244, 74,  26,  63, 4,  53,  2});
    static const std::string spanish = frequencyPool(
        {250, 44, 94, 117, 274, 14, 20, 14, 125, 9, 1, 99, 63, 134, 174, 50, 18, 137, 160, 93, 79, 18, 1, 4, 18, 9}, 3);
    return puzzles::language() == "es" ? spanish : english;
}

bool isCapitalWord(const std::string& text) {
    return !text.empty() &&
           std::ranges::all_of(text, [](char c) { return (c >= 'A' && c <= 'Z') || c == puzzles::kEnye; });
}

// Checks the shortest length alone, so a caller that needs kLongestWord must test for it.
std::string cleanWord(const std::string& text) {
    std::string word = puzzles::packedWord(engine::trim(text.substr(0, text.find('|'))));
    return isCapitalWord(word) && static_cast<int>(word.size()) >= kShortestWord ? word : std::string{};
}

std::string drawLetterPool(const std::string& word, int buttons) {
    std::string pool;
    for (char letter : word)
        if (pool.find(letter) == std::string::npos)
            pool += letter;
    // Only the distinct letters A to Z can fill a pool, and the keyboard has no more than 18 buttons.
    const int distinct = static_cast<int>(pool.size());
    // DOOR has three distinct letters: with 12 buttons it gets nine fillers, with 30 it stops at
    // 18. The word's own letters are never cut.
    const int wanted = std::min(std::max(buttons, distinct), std::max(distinct, kMostButtons));
    const std::string& frequency = LevelInfo::GetLetterFrequency();
    while (static_cast<int>(pool.size()) < wanted) {
        // Repeats and a Q without a U are drawn again. This ends because 18 buttons leave other
        // letters to find.
        const char letter = frequency[engine::random().below(static_cast<int>(frequency.size()))];
        if (letter == 'Q' && pool.find('U') == std::string::npos)
            continue;
        if (pool.find(letter) == std::string::npos)
            pool += letter;
    }
    return pool;
}

const std::string& LevelInfo::letterPool() {
    if (pool_.empty())
        pool_ = drawLetterPool(word, numberOfLetterButtons);
    return pool_;
}

void LevelInfo::SetGivenLetter(int index, bool state) {
    if (index < 0 || index >= static_cast<int>(word.size()))
        return;
    // A short mask is padded with blanks first, so that the index is in range.
    if (givenLetters.size() < word.size())
        givenLetters.resize(word.size(), ' ');
    givenLetters[index] = state ? word[index] : ' ';
}

// Reads pool_ directly, so that logging a level does not draw its pool.
std::string LevelInfo::ToString() const {
    return fmt::format("'{}'  [{}]  word:{}  letterPool:{} found:{}", name, levelIndex, word, pool_,
                       engine::join(foundWords, ","));
}

std::string givenLetterMask(const std::string& word, const std::string& possibleGiven) {
    std::string mask(word.size(), ' ');
    if (possibleGiven.empty())
        return mask;
    // DOOR with "O" gives a blank, O and two blanks.
    if (const auto at = word.find(possibleGiven); at != std::string::npos)
        mask.replace(at, possibleGiven.size(), possibleGiven);
    return mask;
}

} // namespace Burrowly
