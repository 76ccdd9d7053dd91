/*
 * Draws the letters for the tiles, converts them between tile, word list and screen, and makes the
 * starting boards. A LetterGetter copies the weighted tables of the puzzles' language and turns
 * their weights into running sums, which every draw then searches. A board is made either from
 * such draws or from one line of level text, whose column texts are shuffled before the pets are
 * given out.
 */
#include "games/pets/data/Letters.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/values/Text.h"
#include "games/common/PuzzleLanguage.h"

#include <cctype>
#include <charconv>
#include <span>

namespace Critterkin {

namespace {

// Fills in the running sums and returns the total, which is the range to draw from. The English
// vowels get 3333, 5476, 7446, 9274 and 9997, so the weights need not add up to a round number.
int thresholds(std::span<Letter> table) {
    int sum = 0;
    for (Letter& letter : table) {
        sum += letter.probability;
        letter.numToBeat = sum;
    }
    return sum;
}

// Takes the first letter whose running sum exceeds r. Among the English vowels, 3332 gives e and
// 3333 gives a.
char pick(std::span<const Letter> table, int top) {
    const int r = engine::random().below(top);
    for (const Letter& letter : table)
        if (r < letter.numToBeat)
            return static_cast<char>(letter.letter);
    // Reached only when no sum exceeds r, as in a table that thresholds has not filled.
    return '!';
}

constexpr std::array<Letter, 5> kEnglishVowels{{{u'e', 3333}, {u'a', 2143}, {u'o', 1970}, {u'i', 1828}, {u'u', 723}}};
constexpr std::array<Letter, 21> kEnglishConsonants{
    {{u't', 1463}, {u'n', 1090}, {u's', 1022}, {u'h', 984}, {u'r', 967}, {u'd', 687}, {u'l', 650},
     {u'c', 449},  {u'm', 388},  {u'w', 381},  {u'f', 359}, {u'g', 325}, {u'y', 318}, {u'p', 311},
     {u'b', 241},  {u'v', 157},  {u'k', 124},  {u'j', 25},  {u'x', 24},  {u'q', 15},  {u'z', 11}}};
// Spanish text, in hundredths of a percent. The tiles have ñ, and no accents, as the word lists have none.
constexpr std::array<Letter, 5> kSpanishVowels{{{u'e', 1368}, {u'a', 1253}, {u'o', 868}, {u'i', 625}, {u'u', 393}}};
// The code of ñ is 0xF1, so the cast in pick gives the byte kSmallEnye.
constexpr std::array<Letter, 22> kSpanishConsonants{
    {{u's', 798}, {u'r', 687}, {u'n', 671}, {u'd', 586}, {u'l', 497}, {u'c', 468}, {u't', 463}, {u'm', 315},
     {u'p', 251}, {u'b', 222}, {u'g', 101}, {u'v', 90},  {u'y', 90},  {u'q', 88},  {u'h', 70},  {u'f', 69},
     {u'z', 47},  {u'j', 44},  {u'ñ', 31},  {u'x', 22},  {u'w', 2},   {u'k', 1}}};

} // namespace

char capital(char letter) {
    // ñ is mapped by hand because toupper in the plain C locale leaves it alone. The cast is
    // needed since toupper is undefined for negative values other than EOF.
    return letter == kSmallEnye ? puzzles::kEnye : static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
}

std::string tileLetters(std::string_view word) {
    std::string letters;
    for (const char letter : word)
        letters +=
            letter == puzzles::kEnye ? kSmallEnye : static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    return letters;
}

std::string shown(char letter) {
    // The byte is the letter's Latin-1 code, which is its code point.
    return engine::encode(static_cast<char32_t>(static_cast<unsigned char>(letter)));
}

char letterShown(std::string_view text) {
    for (const char letter : std::string_view("abcdefghijklmnopqrstuvwxyz\xF1"))
        if (shown(letter) == text)
            return letter;
    return 0;
}

// The tables are constant, so the getter takes copies for thresholds to write into.
LetterGetter::LetterGetter() : vowels(puzzles::language() == "es" ? kSpanishVowels : kEnglishVowels) {
    if (puzzles::language() == "es")
        consonant.assign(kSpanishConsonants.begin(), kSpanishConsonants.end());
    else
        consonant.assign(kEnglishConsonants.begin(), kEnglishConsonants.end());
    vowelTopNum = thresholds(vowels);
    consonantTopNum = thresholds(consonant);
}

char LetterGetter::getVowel() {
    return pick(vowels, vowelTopNum);
}

char LetterGetter::getConsonant() {
    return pick(consonant, consonantTopNum);
}

char LetterGetter::getRandomLetter() {
    // Counted before the division, so the divisor is at least 1. The first share is 0/1, which
    // makes the first letter a vowel.
    ++lettersGeneratedSoFar;
    const int roll = engine::random().below(100);
    const double share = static_cast<double>(vowelsGeneratedRandomly) / lettersGeneratedSoFar;
    // A roll of 0 to 38 gives a vowel in 39 of 100 cases. With one vowel so far, the fourth draw
    // has a share of 1/4 and is left to the roll; the fifth has 1/5 and is forced.
    if (share < 0.25 || roll <= 38) {
        ++vowelsGeneratedRandomly;
        return getVowel();
    }
    return getConsonant();
}

void LetterGetter::Reset() {
    vowelsGeneratedRandomly = 0;
    lettersGeneratedSoFar = 0;
}

void ColData::SetLetters(std::string letters) {
    initialLetters = std::move(letters);
    // Reads the member, as the parameter has been moved from. One byte is one tile, ñ included.
    initialLetterQty = maxHeight = static_cast<int>(initialLetters.size());
}

CTKLevelData::CTKLevelData() {
    // One getter for all 35 letters, so the vowel rule runs across the columns.
    LetterGetter getter;
    for (int column = 0; column < 7; ++column) {
        ColData data;
        data.SetPet(engine::random().below(2) == 1);
        std::string letters;
        for (int i = 0; i < 5; ++i)
            letters += getter.getRandomLetter();
        data.SetLetters(letters);
        engine::logInfo("made a level with starting letters of " + letters);
        if (data.initialPet)
            ++totalInitialPets;
        colData.push_back(std::move(data));
    }
}

CTKLevelData::CTKLevelData(const std::vector<std::string>& incData, int initialPets) : totalInitialPets(initialPets) {
    engine::logInfo("making parsed levels");
    for (const std::string& text : incData) {
        ColData data;
        data.SetLetters(text);
        colData.push_back(std::move(data));
    }
    engine::random().shuffle(colData);
    int left = initialPets;
    for (ColData& data : colData) {
        // With 3 pets, left goes 2, 1, 0 and the third column is the last. With more pets than
        // columns, each column gets one.
        data.SetPet(true);
        if (--left <= 0)
            break;
    }
}

std::string CritterkinLevelEditor::GenerateLevelData() {
    std::string text;
    for (int line = 0; line < preDeterminedLevels; ++line) {
        if (line > 0)
            text += '\n';
        // A line reads "3,------:------:------:------:------:------".
        text += std::to_string(startingPetInitialValue) + primarySplitter;
        for (int column = 0; column < colNumInitialValue; ++column) {
            if (column > 0)
                text += colSplitter;
            text += std::string(colheightInitialValue, generatedCharacterSpace);
        }
    }
    return text;
}

std::optional<CTKLevelData> CritterkinLevelEditor::ParseLine(const std::string& line, int level) {
    const auto comma = line.find(primarySplitter);
    const std::string count = line.substr(0, comma);
    int pets = 0;
    const auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), pets);
    // The whole text before the comma must be a number, so "3x," and " 3," are refused, as is a
    // line without a comma.
    if (error != std::errc() || end != count.data() + count.size() || comma == std::string::npos) {
        engine::logWarning("for some reason we can't parse the initial pets for level " + std::to_string(level));
        return std::nullopt;
    }
    return CTKLevelData(engine::split(line.substr(comma + 1), colSplitter, engine::EmptyParts::Keep), pets);
}

void CritterkinLevelEditor::LoadLevelData(const std::string& text) {
    cachedLevelData.clear();
    // Empty lines are kept so that the index stays the level, and a carriage return is cut so that
    // it does not become a letter.
    for (std::string& line : engine::split(text, '\n', engine::EmptyParts::Keep))
        cachedLevelData.push_back(engine::trim(line, "\r"));
}

std::optional<CTKLevelData> CritterkinLevelEditor::GetDataForLevel(int level) const {
    // A negative level gets a random board too; a line that does not parse gives none.
    if (level < 0 || level >= static_cast<int>(cachedLevelData.size()))
        return CTKLevelData();
    return ParseLine(cachedLevelData[static_cast<std::size_t>(level)], level);
}

} // namespace Critterkin
