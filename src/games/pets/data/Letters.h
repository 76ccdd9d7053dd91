#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Critterkin {

/// The tiles hold each letter as one byte in lower case: a to z, and ñ as its Latin-1 code, as the word lists hold
/// their capital Ñ.
inline constexpr char kSmallEnye = '\xF1';
/// A tile's letter as the word lists write it, in capitals.
char capital(char letter);
/// A word of the lists as the tiles hold its letters.
std::string tileLetters(std::string_view word);
/// A tile's letter as the screen shows it.
std::string shown(char letter);
/// The letter of a tile that shows that text; 0 for a text that is no letter of the tiles.
char letterShown(std::string_view text);

/// One letter of a weighted table, with the running sum of the weights up to and including its own.
struct Letter {
    char16_t letter = 0;
    int probability = 0;
    int numToBeat = 0;

    Letter() = default;
    constexpr Letter(char16_t incLet, int incProb) : letter(incLet), probability(incProb) {}
};

/// Draws lower-case letters by their frequency in the puzzles' language, with a vowel whenever vowels fell below a
/// quarter of what it drew so far. One getter serves one batch of letters: a level, or one refill of the columns.
class LetterGetter {
public:
    std::array<Letter, 5> vowels;
    int vowelTopNum = 0;
    /// Spanish has ñ as well.
    std::vector<Letter> consonant;
    int consonantTopNum = 0;
    int vowelsGeneratedRandomly = 0;
    int lettersGeneratedSoFar = 0;

    LetterGetter();
    /// One letter under the vowel rule. The roll is always drawn, so that a seed repeats a board.
    char getRandomLetter();
    char getVowel();
    char getConsonant();
    void Reset();
};

/// The starting content of one column, bottom letter first.
struct ColData {
    int initialLetterQty = 0;
    /// How many letters the column gets when it runs empty.
    int maxHeight = 0;
    bool initialPet = false;
    std::string initialLetters;

    void SetLetters(std::string letters);
    void SetPet(bool flag) { initialPet = flag; }
};

/// One board: its columns left to right, and the number of pets it keeps.
struct CTKLevelData {
    std::vector<ColData> colData;
    int totalInitialPets = 0;

    /// A fresh random board of 7 columns of 5 letters, each with a pet on top on the toss of a coin.
    CTKLevelData();
    /// A board from column texts; the first `initialPets` columns after a shuffle (at least one) get a pet.
    CTKLevelData(const std::vector<std::string>& incData, int initialPets);
};

/// The level-design file: one line per player level, "pets,letters:letters:...". Play does not read it.
class CritterkinLevelEditor {
public:
    static constexpr int preDeterminedLevels = 120, startingPetInitialValue = 3, colheightInitialValue = 6,
                         colNumInitialValue = 6;
    static constexpr char primarySplitter = ',', colSplitter = ':', generatedCharacterSpace = '-';

    std::vector<std::string> cachedLevelData;

    /// The text of a file of placeholder levels.
    static std::string GenerateLevelData();
    /// The board of one line; none, with one log line, when its pet count does not read as a number.
    static std::optional<CTKLevelData> ParseLine(const std::string& line, int level);
    /// Fills the cached lines from a file's text.
    void LoadLevelData(const std::string& text);
    /// The line of that level, or a fresh random board past the last line.
    std::optional<CTKLevelData> GetDataForLevel(int level) const;
};

} // namespace Critterkin
