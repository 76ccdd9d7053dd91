/*
 * Checks how a level's progress goes into preferences and comes back. The rows are a list whose
 * first entry names the level by its answers, followed by one string of 0 and 1 flags per word;
 * required words and counts have keys of their own. Reading compares that first entry with the
 * level, then checks that the rows fit, and gives nothing if either fails. Each language has its
 * own keys, and the English ones also serve as the place to look for older saves.
 */
#include "games/letterwheel/levels/SavedLevel.h"
#include "engine/storage/Preferences.h"

#include <gtest/gtest.h>

namespace {

using Texts = std::vector<std::string>;

/// A level with a starred answer, and valid words written in lower case as some chapter files have them.
const GameLevel kLevel{.word = "A|C|T|S", .answers = "ACT|*CAT", .validWords = "sat|tac|acts", .levelName = "7"};

// One save and what reading it must give. In read, the leading answers entry is gone and only the
// flag rows remain; nullopt means that the save is not used.
struct SavedCase {
    const char* what;
    Texts rows, required;
    std::optional<savedlevel::Rows> read;
    /// Whether the reason names something that does not fit, rather than the save being another level's.
    bool refused = false;
};

TEST(SavedLevel, TheRowsAreReadOnlyForTheirLevelAndWhenTheyFitIt) {
    // The saves name the level both as "ACT|CAT" and as "ACT|*CAT", and both match kLevel, so the
    // star plays no part in the comparison. A required word adds a row after those of the answers:
    // ACTS needs "0000" as a third row, and it is accepted although the level lists it as "acts".
    // The entry "n/a" adds no row.
    const std::vector<SavedCase> cases = {
        {"this level's, with no required word", {"ACT|CAT", "111", "000"}, {"n/a"}, {{{"111", "000"}, {"n/a"}}}},
        {"a required word of the level's own",
         {"ACT|*CAT", "101", "000", "0000"},
         {"ACTS"},
         {{{"101", "000", "0000"}, {"ACTS"}}}},
        {"no required words saved", {"ACT|CAT", "000", "010"}, {}, {{{"000", "010"}, {}}}},
        {"another level's", {"SAT|TAC", "111", "000"}, {"n/a"}, std::nullopt},
        {"a required word that no swipe can make", {"ACT|CAT", "000", "000", "0000"}, {"ZQXJ"}, std::nullopt, true},
        {"a row missing", {"ACT|CAT", "111"}, {"n/a"}, std::nullopt, true},
        {"no row for the required word", {"ACT|CAT", "111", "000"}, {"SAT"}, std::nullopt, true},
        {"a row of other flags", {"ACT|CAT", "1x1", "000"}, {"n/a"}, std::nullopt, true},
    };
    for (const SavedCase& saved : cases) {
        engine::Preferences stored;
        stored.setStringArray(savedlevel::kRowsKey, saved.rows);
        // An empty list here leaves the key out altogether, so that case reads a save that has
        // rows but no required entry.
        if (!saved.required.empty())
            stored.setStringArray(savedlevel::kRequiredKey, saved.required);
        std::string whyNot;
        const std::optional<savedlevel::Rows> read = savedlevel::readRows(stored, kLevel, "en", &whyNot);
        // This must stop the test on a mismatch, since the lines below dereference saved.read
        // whenever read holds a value.
        ASSERT_EQ(read.has_value(), saved.read.has_value()) << saved.what << ": " << whyNot;
        if (read) {
            EXPECT_EQ(read->rows, saved.read->rows) << saved.what;
            EXPECT_EQ(read->required, saved.read->required) << saved.what;
        }
        // Another level's save is an ordinary find and leaves the reason empty; a save of this
        // level that does not fit must say why.
        EXPECT_EQ(!whyNot.empty(), saved.refused) << saved.what << ": " << whyNot;
    }

    // Lists of another type read as nothing saved.
    engine::Preferences stored;
    stored.setString(savedlevel::kRowsKey, "ACT|CAT");
    EXPECT_FALSE(savedlevel::readRows(stored, kLevel));
}

TEST(SavedLevel, EachLanguageKeepsItsOwnLevelAndTakesItsSaveFromBeforeFromTheEnglishKeys) {
    // Level 7 in Spanish is another board than in English.
    const GameLevel spanish{.word = "S|O|L", .answers = "SOL|LOS", .validWords = "", .levelName = "7"};
    // English uses the plain keys, so saves written under those are still found; another language
    // must differ in all three, or its saves would overwrite the English ones.
    const savedlevel::Keys english = savedlevel::keysFor("en"), own = savedlevel::keysFor("es");
    EXPECT_EQ(english.rows, savedlevel::kRowsKey);
    EXPECT_EQ(english.counts, savedlevel::kCountsKey);
    EXPECT_NE(own.rows, english.rows);
    EXPECT_NE(own.required, english.required);
    EXPECT_NE(own.counts, english.counts);

    engine::Preferences stored;
    stored.setStringArray(english.rows, {"ACT|CAT", "100", "000"});
    stored.setStringArray(english.required, {"n/a"});
    stored.setStringArray(own.rows, {"SOL|LOS", "010", "111"});
    stored.setStringArray(own.required, {"n/a"});
    const auto inEnglish = savedlevel::readRows(stored, kLevel, "en");
    const auto inSpanish = savedlevel::readRows(stored, spanish, "es");
    ASSERT_TRUE(inEnglish && inSpanish);
    EXPECT_EQ(inEnglish->rows, (Texts{"100", "000"}));
    EXPECT_EQ(inSpanish->rows, (Texts{"010", "111"}));
    EXPECT_EQ(inSpanish->foundUnder, "es");
    // Neither language lays the other's board on its level.
    EXPECT_FALSE(savedlevel::readRows(stored, spanish, "en"));
    // The English keys hold a save that matches kLevel at this point, yet nothing comes back:
    // while Spanish has rows of its own, the English keys are not used in their place.
    EXPECT_FALSE(savedlevel::readRows(stored, kLevel, "es"));

    // A save from before, of the Spanish level, under the one set of keys the game had: Spanish takes it and says
    // where it was; an English save there is no Spanish level's and stays English.
    stored.remove(own.rows);
    stored.remove(own.required);
    // Only the rows are replaced; the "n/a" stored earlier under the English required key now
    // belongs to this save.
    stored.setStringArray(english.rows, {"SOL|LOS", "001", "000"});
    const auto before = savedlevel::readRows(stored, spanish, "es");
    ASSERT_TRUE(before);
    EXPECT_EQ(before->rows, (Texts{"001", "000"}));
    EXPECT_EQ(before->foundUnder, "en");
    stored.setStringArray(english.rows, {"ACT|CAT", "100", "000"});
    EXPECT_FALSE(savedlevel::readRows(stored, spanish, "es"));
    EXPECT_TRUE(savedlevel::readRows(stored, kLevel, "en"));

    // The counts likewise.
    stored.setStringArray(own.counts, savedlevel::writeCounts({.hintsUsed = 3}));
    stored.setStringArray(english.counts, savedlevel::writeCounts({.hintsUsed = 1}));
    EXPECT_EQ(savedlevel::readCounts(stored, "es")->hintsUsed, 3);
    EXPECT_EQ(savedlevel::readCounts(stored, "en")->hintsUsed, 1);
}

TEST(SavedLevel, RowsFitWhenEachHasAFlagForEveryLetterOfItsAnswer) {
    // The star marks the answer and is no letter, so "*CAT" takes three flags.
    EXPECT_TRUE(savedlevel::rowsFit({"111", "000"}, {"ACT", "*CAT"}));
    // Letters, not bytes.
    EXPECT_TRUE(savedlevel::rowsFit({"101"}, {"A\xC3\x91O"}));
    // The number of rows is right, but "111" is one flag short for ACTS.
    EXPECT_FALSE(savedlevel::rowsFit({"000", "111"}, {"ACT", "ACTS"}));
    // One row cannot serve two answers, even though it fits the first.
    EXPECT_FALSE(savedlevel::rowsFit({"111"}, {"ACT", "CAT"}));
}

TEST(SavedLevel, TheCountsComeBackAsSavedAndAShortListIsNone) {
    // The five numbers all differ, so two fields swapped between writing and reading would change
    // the list compared below.
    const savedlevel::Counts counts{.hintsUsed = 2,
                                    .extraWordsFound = 5,
                                    .wordsCompleted = "|ACT|",
                                    .shufflesUsed = 1,
                                    .freeHintUsed = true,
                                    .pickerHintsUsed = 3,
                                    .megarHintsUsed = 4};
    engine::Preferences stored;
    stored.setStringArray(savedlevel::kCountsKey, savedlevel::writeCounts(counts));
    const std::optional<savedlevel::Counts> read = savedlevel::readCounts(stored);
    ASSERT_TRUE(read);
    EXPECT_EQ(savedlevel::writeCounts(*read), savedlevel::writeCounts(counts));

    // The first four alone, as older saves have them, and a count that does not read.
    stored.setStringArray(savedlevel::kCountsKey, {"x", "5", "|", "1"});
    // The list runs hints, extra words, completed words, shuffles. The "x" becomes 0 without
    // spoiling the 5 after it, and the fields past the fourth keep their defaults.
    ASSERT_TRUE(savedlevel::readCounts(stored));
    EXPECT_EQ(savedlevel::readCounts(stored)->hintsUsed, 0);
    EXPECT_EQ(savedlevel::readCounts(stored)->extraWordsFound, 5);
    EXPECT_FALSE(savedlevel::readCounts(stored)->freeHintUsed);
    // Three entries are one fewer than the shortest list accepted, so there are no counts at all
    // rather than partly filled ones.
    stored.setStringArray(savedlevel::kCountsKey, {"1", "2", "|"});
    EXPECT_FALSE(savedlevel::readCounts(stored));
}

TEST(SavedLevel, TheHintsOfASetAsideBoardArePaidBackAtTheirPricesTheFreeOneLeftOut) {
    // The prices are for a plain hint, a picker hint and a megar hint, in that order. With one
    // plain and one picker hint, of which one was free, the picker's 60 is dropped and 100 is
    // paid. A negative count pays nothing, so damaged counts cannot take money away.
    const savedlevel::HintPrices prices{100, 60, 250};
    const struct {
        savedlevel::Counts counts;
        int paid;
    } cases[] = {
        {{}, 0},
        {{.hintsUsed = 2}, 200},
        {{.hintsUsed = 1, .pickerHintsUsed = 2, .megarHintsUsed = 1}, 100 + 120 + 250},
        {{.hintsUsed = 2, .freeHintUsed = true}, 100},
        // The free one is taken as the cheapest kind used.
        {{.hintsUsed = 1, .freeHintUsed = true, .pickerHintsUsed = 1}, 100},
        {{.freeHintUsed = true, .megarHintsUsed = 1}, 0},
        {{.hintsUsed = -3}, 0},
    };
    for (const auto& [counts, paid] : cases)
        EXPECT_EQ(savedlevel::paidForHints(counts, prices), engine::Decimal(paid))
            << testing::PrintToString(savedlevel::writeCounts(counts));
}

} // namespace
