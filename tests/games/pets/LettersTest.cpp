/*
 * Checks the letter tables, the levels built from them, the level file format and the pets'
 * patience. Letters and levels draw on the shared engine::random(), so tests that need a
 * repeatable draw reseed it first. LetterGetter draws by weight from separate vowel and consonant
 * tables, while getRandomLetter also counts what it gave to keep enough vowels coming.
 */
#include "games/pets/data/Letters.h"
#include "engine/base/Random.h"
#include "games/pets/play/Board.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string_view>

using namespace Critterkin;

namespace {

constexpr std::string_view kVowels = "aeiou";

bool isVowel(char c) {
    return kVowels.find(c) != std::string_view::npos;
}

TEST(LetterGetter, TablesSumAsTheirWeightsAndNeverFallBack) {
    LetterGetter getter;
    EXPECT_EQ(getter.vowelTopNum, 9997);
    EXPECT_EQ(getter.consonantTopNum, 9991);
    // The entries hold running totals: the last vowel's equals the sum of all the vowel weights,
    // while the first consonant's is its own weight alone.
    EXPECT_EQ(getter.vowels.back().numToBeat, 9997);
    EXPECT_EQ(getter.consonant.front().numToBeat, 1463);
    engine::random() = engine::Random(11);
    std::set<char> seen;
    for (int i = 0; i < 20000; ++i) {
        const char v = getter.getVowel(), c = getter.getConsonant();
        EXPECT_TRUE(isVowel(v));
        EXPECT_FALSE(isVowel(c));
        // The '!' is what a draw gives when no entry matches; isVowel would not catch it, as it is
        // no vowel either.
        EXPECT_NE(c, '!');
        seen.insert(v);
        seen.insert(c);
    }
    // Five vowels and 21 consonants make 26, so even the rarest letter must turn up within the
    // 20000 rounds.
    EXPECT_EQ(seen.size(), 26u) << "every letter can be drawn";
    EXPECT_EQ(getter.lettersGeneratedSoFar, 0) << "weighted picks leave the counters alone";
}

TEST(LetterGetter, TheFirstLetterIsAVowelAndAQuarterStaysVowels) {
    for (std::uint64_t seed = 1; seed < 200; ++seed) {
        engine::random() = engine::Random(seed);
        LetterGetter getter;
        EXPECT_TRUE(isVowel(getter.getRandomLetter())) << seed;
        for (int i = 1; i < 40; ++i)
            getter.getRandomLetter();
        EXPECT_EQ(getter.lettersGeneratedSoFar, 40);
        // Of 40 letters at least 9 must be vowels, since 9 * 4 = 36; the slack of 4 allows for one
        // vowel still due.
        EXPECT_GE(getter.vowelsGeneratedRandomly * 4, 40 - 4) << seed;
    }
}

TEST(LevelData, TheDefaultLevelIsSevenColumnsOfFiveAndASeedRepeatsIt) {
    engine::random() = engine::Random(5);
    const CTKLevelData level;
    // Without the same seed again, the second level would go on from where the first left the
    // generator and differ.
    engine::random() = engine::Random(5);
    const CTKLevelData again;
    ASSERT_EQ(level.colData.size(), 7u);
    int pets = 0;
    for (std::size_t i = 0; i < 7; ++i) {
        const ColData& column = level.colData[i];
        EXPECT_EQ(column.initialLetters.size(), 5u);
        EXPECT_EQ(column.maxHeight, 5);
        EXPECT_EQ(column.initialLetterQty, 5);
        EXPECT_TRUE(std::ranges::all_of(column.initialLetters, [](char c) { return c >= 'a' && c <= 'z'; }));
        EXPECT_EQ(column.initialLetters, again.colData[i].initialLetters);
        EXPECT_EQ(column.initialPet, again.colData[i].initialPet);
        pets += column.initialPet ? 1 : 0;
    }
    EXPECT_EQ(level.totalInitialPets, pets);
    // The first letter of the first column is the first one drawn for the level, so it falls under
    // the vowel-first rule.
    EXPECT_TRUE(isVowel(level.colData[0].initialLetters[0]));
}

TEST(LevelData, AParsedLevelPutsPetsOnItsFirstColumnsAfterTheShuffle) {
    struct Case {
        int pets;
        int expected;
    };
    // Columns that start with a pet number at least one and at most one per column: 0 asked gives
    // 1, and 9 asked gives 4. The total keeps the number asked for.
    for (const Case& c : {Case{0, 1}, Case{2, 2}, Case{9, 4}}) {
        const CTKLevelData level({"abc", "de", "fgh", "i"}, c.pets);
        EXPECT_EQ(level.totalInitialPets, c.pets);
        EXPECT_EQ(std::ranges::count_if(level.colData, [](const ColData& d) { return d.initialPet; }), c.expected)
            << c.pets;
        // The columns are shuffled, so their texts are compared without regard to order.
        std::multiset<std::string> texts;
        for (const ColData& d : level.colData)
            texts.insert(d.initialLetters);
        EXPECT_EQ(texts, (std::multiset<std::string>{"abc", "de", "fgh", "i"}));
    }
}

TEST(LevelEditor, AGeneratedFileReadsBackAndAnUnreadableLineGivesNone) {
    CritterkinLevelEditor editor;
    editor.LoadLevelData(CritterkinLevelEditor::GenerateLevelData());
    ASSERT_EQ(editor.cachedLevelData.size(), 120u);
    const auto level = editor.GetDataForLevel(0);
    ASSERT_TRUE(level);
    ASSERT_EQ(level->colData.size(), 6u);
    EXPECT_EQ(level->colData[0].initialLetters, "------");
    EXPECT_EQ(std::ranges::count_if(level->colData, [](const ColData& d) { return d.initialPet; }), 3);
    // Past the last line: a fresh random board.
    EXPECT_EQ(editor.GetDataForLevel(120)->colData.size(), 7u);
    // A line is a pet count, a comma, then columns parted by colons. These fail on a count that is
    // no number, an empty line, a missing count and missing columns.
    for (const std::string bad : {"x,abc:def", "", ",abc", "3"})
        EXPECT_FALSE(CritterkinLevelEditor::ParseLine(bad, 4)) << bad;
}

TEST(GameModes, PetsStayByRarity) {
    CTKChapterMode chapter;
    CTKDailyChallenge daily;
    for (CTKGameMode* mode : {static_cast<CTKGameMode*>(&chapter), static_cast<CTKGameMode*>(&daily)}) {
        EXPECT_EQ(mode->MovesBeforeEscape(CritterkinRarity::Common), -1);
        EXPECT_EQ(mode->MovesBeforeEscape(CritterkinRarity::Uncommon), 3);
        EXPECT_EQ(mode->MovesBeforeEscape(CritterkinRarity::Rare), 2);
        EXPECT_EQ(mode->MovesBeforeEscape(CritterkinRarity::UltraRare), 1);
        // A value outside the four rarities gets -1 like a common pet, not a number of moves.
        EXPECT_EQ(mode->MovesBeforeEscape(static_cast<CritterkinRarity>(7)), -1);
    }
}

} // namespace
