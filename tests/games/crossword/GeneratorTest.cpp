/*
 * Builds crosswords and whole levels from word lists with seeded random numbers, then checks the
 * rules a finished board must keep instead of one exact layout. The generator tests read a board
 * back into letters through `lay` and compare the runs found there with the stored placements. The
 * level tests hand a CHLLevel and a `Lists` to a LevelGeneration, call `step` until it returns
 * true, and only then look at the level, which the generation fills in place. The level and the
 * lists are passed by reference, so both must outlive the generation.
 */
#include "engine/base/Random.h"
#include "engine/values/Text.h"
#include "games/common/PuzzleLanguage.h"
#include "games/crossword/generator/Crossword.h"
#include "games/crossword/levels/LevelGeneration.h"
#include "games/crossword/play/ChainletController.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

using CrosswordCreator::Crossword;
using CrosswordCreator::CrosswordGenerator;

namespace {

/// The letters of a finished crossword, read back from its placements.
std::map<std::pair<int, int>, char> lay(const Crossword& board) {
    // Cells are keyed by column, then row. The map is ordered, but the checks below rely only on
    // looking cells up.
    std::map<std::pair<int, int>, char> cells;
    for (const auto& [word, t] : board.WordTuples)
        for (int i = 0; i < static_cast<int>(word.size()); ++i) {
            // Direction 0 runs across and 1 runs down, so `1 - t.dir` and `t.dir` switch the step
            // on for one axis and off for the other. The third letter (i = 2) of a word going down
            // from (2, 1) lands on (2 + 2 * 0, 1 + 2 * 1) = (2, 3).
            const std::pair<int, int> at{t.x + i * (1 - t.dir), t.y + i * t.dir};
            // `emplace` leaves a cell that is already filled as it was, so `found` holds the
            // earlier word's letter at a crossing. For a new cell the comparison below holds
            // trivially.
            const auto [found, added] = cells.emplace(at, word[static_cast<std::size_t>(i)]);
            EXPECT_EQ(found->second, word[static_cast<std::size_t>(i)]) << word << " crosses a different letter";
        }
    return cells;
}

/// Every run of letters on the board is one of the placed words: no two words touch side by side.
void expectOnlyPlacedRuns(const Crossword& board) {
    // Reading the board back also checks that crossing words agree, so a caller gets both checks
    // from this one call.
    const auto cells = lay(board);
    for (const int dir : {0, 1})
        for (const auto& [at, letter] : cells) {
            // A cell with a letter just before it lies inside a run that was or will be read from
            // its first cell, so it is skipped and each run is judged once per direction.
            const std::pair<int, int> before =
                dir == 0 ? std::pair{at.first - 1, at.second} : std::pair{at.first, at.second - 1};
            if (cells.contains(before))
                continue;
            std::string run;
            for (std::pair<int, int> p = at; cells.contains(p);
                 p = dir == 0 ? std::pair{p.first + 1, p.second} : std::pair{p.first, p.second + 1})
                run += cells.at(p);
            // A letter of an across word is usually a run of one when read downwards. Only two or
            // more letters in a row have to form a word.
            if (run.size() < 2)
                continue;
            // The text alone is not enough: the start cell and direction must match too. If CAT
            // had a stray S right after it, the run would read CATS, which is no key here, and the
            // check would fail.
            const auto placed = board.WordTuples.find(run);
            EXPECT_TRUE(placed != board.WordTuples.end() && placed->second.dir == dir && placed->second.x == at.first &&
                        placed->second.y == at.second)
                << "a run that is no word: " << run << "\n"
                << board.ToString();
        }
}

} // namespace

TEST(CrosswordGenerator, LaysWordsOutCrossingWithinTheLimitAndNeverSideBySide) {
    engine::Random random(7);
    const std::vector<std::string> pool{"HARBOR", "LANTERN", "CHAIN", "ROPE", "SAIL", "BOAT", "NET", "TIDE",
                                        "WAVE",   "ANCHOR",  "DOCK",  "PIER", "GULL", "MAST", "OAR"};
    int complete = 0;
    for (int run = 0; run < 300; ++run) {
        // The loop makes 2 to 10 draws, as `run % 9` goes from 0 to 8. A repeated draw is skipped,
        // so a list can be shorter than that, but its words are distinct, which the size
        // comparison with `WordTuples` needs, because that container is keyed by the word.
        std::vector<std::string> words;
        for (int k = 0; k < 2 + run % 9; ++k) {
            const std::string& word = pool[static_cast<std::size_t>(random.below(static_cast<int>(pool.size())))];
            if (std::ranges::find(words, word) == words.end())
                words.push_back(word);
        }
        // The generator is new for each list while `random` carries on from the previous one, so
        // the 300 runs differ and still repeat exactly from one test run to the next.
        CrosswordGenerator generator;
        generator.Generate(words, 12, 12, random);
        const Crossword& board = generator.GetBoard();
        // The finished board has its longer side across. With that settled, the limit of 12 on the
        // width bounds the height as well.
        EXPECT_GE(board.Width(), board.Height());
        EXPECT_LE(board.Width(), 12);
        for (const auto& [word, t] : board.WordTuples) {
            EXPECT_GE(t.x, 0);
            EXPECT_GE(t.y, 0);
            // A word takes its full length along its own direction and one cell the other way. A
            // five-letter word across at x = 7 ends exactly at a width of 12, and at x = 8 it
            // would stick out.
            EXPECT_LE(t.x + (t.dir == 0 ? static_cast<int>(word.size()) : 1), board.Width()) << word;
            EXPECT_LE(t.y + (t.dir == 1 ? static_cast<int>(word.size()) : 1), board.Height()) << word;
        }
        expectOnlyPlacedRuns(board);
        // Dropping words is allowed, since a random list may hold words that cannot cross. Only
        // when the generator claims to have used all of them must the counts agree.
        if (generator.usedAllWords()) {
            ++complete;
            EXPECT_EQ(board.WordTuples.size(), words.size());
        }
    }
    // This lower bound keeps the test meaningful: a generator that dropped nearly every word would
    // pass all the checks above.
    EXPECT_GT(complete, 60) << "most small lists fit";
}

TEST(CrosswordGenerator, HandlesTheSmallCases) {
    engine::Random random(3);
    // One generator serves all the cases, so each call to `Generate` also has to start afresh. The
    // word dropped from the second list must not be counted against the empty list that follows.
    CrosswordGenerator generator;

    // One word always lands across at the origin, even when it was laid down and then turned.
    for (int run = 0; run < 8; ++run) {
        std::vector<std::string> one{"CHAIN"};
        generator.Generate(one, 12, 12, random);
        ASSERT_TRUE(generator.usedAllWords());
        const auto& t = generator.GetBoard().WordTuples.at("CHAIN");
        EXPECT_EQ(std::tuple(t.x, t.y, t.dir), std::tuple(0, 0, 0));
        EXPECT_EQ(generator.GetBoard().Width(), 5);
        EXPECT_EQ(generator.GetBoard().Height(), 1);
    }

    std::vector<std::string> strangers{"ABC", "XYZ"};
    generator.Generate(strangers, 12, 12, random);
    EXPECT_FALSE(generator.usedAllWords()) << "words without a common letter cannot cross";
    // The first word can be placed anywhere, so just the second of the two is dropped.
    EXPECT_EQ(generator.DroppedWords().size(), 1u);

    std::vector<std::string> none;
    generator.Generate(none, 12, 12, random);
    EXPECT_TRUE(generator.usedAllWords());
    // An empty board reports a width of 1, not 0.
    EXPECT_EQ(generator.GetBoard().Width(), 1);
    EXPECT_TRUE(generator.GetBoard().WordTuples.empty());
}

TEST(CrosswordGenerator, AWordEndsInsideTheLimitAndACrossingIsUsedOnce) {
    engine::Random random(1);
    Crossword board(5, 5);
    ASSERT_TRUE(board.AddWord("ABCDE", random));
    // The board picks the place and direction of the first word itself, so the cells below are
    // worked out from its stored placement and hold for either direction. `first.x + 4 * (1 -
    // first.dir)` and its partner give the cell of the fifth letter, E.
    const auto& first = board.WordTuples.at("ABCDE");
    // A word along the first one's direction needs its end cell inside the window, so a five-letter word in a
    // five-wide limit can only be the first.
    EXPECT_FALSE(board.CanPlaceWord("EXXXX", first.x + 4 * (1 - first.dir), first.y + 4 * first.dir, first.dir, 0));
    ASSERT_TRUE(board.AddWord("CAT", random)) << board.ToString();
    const auto& cross = board.WordTuples.at("CAT");
    // CAT shares letters with the first word and can only cross it at a right angle.
    EXPECT_NE(cross.dir, first.dir);
    // The C is taken: no third word may cross there.
    const int cx = first.x + 2 * (1 - first.dir), cy = first.y + 2 * first.dir;
    // The C is the third letter of ABCDE, two cells on from its start. For a word across from (0,
    // 0) that is (2, 0).
    for (const auto& cp : board.Crosspoints())
        EXPECT_FALSE(cp.x == cx && cp.y == cy);
}

namespace {

// The word source of a level: called with a length, it answers with the words of that length.
// Being callable, it can be handed over through `std::cref` without copying the lists.
struct Lists {
    std::map<int, std::vector<std::string>> byLength;
    const std::vector<std::string>& operator()(int length) const {
        // The result is a reference, so a length with no list needs an empty vector that outlives
        // the call. `find` is used because `operator[]` would insert an entry and does not work on
        // a const map.
        static const std::vector<std::string> none;
        const auto found = byLength.find(length);
        return found == byLength.end() ? none : found->second;
    }
};

// The words are in lower case on purpose, so that the level test can see them turned into
// capitals. There are lists for lengths 3 to 6 only.
Lists sampleLists() {
    Lists lists;
    lists.byLength[3] = {"cat", "dog", "net", "oar", "sea", "tar", "rat", "ant", "arc", "tea", "ore", "era"};
    lists.byLength[4] = {"boat", "sail", "rope", "dock", "pier", "mast", "tide", "wave", "gull", "star", "team"};
    lists.byLength[5] = {"chain", "beach", "shore", "ocean", "crane", "cabin", "river", "stone", "tower"};
    lists.byLength[6] = {"harbor", "anchor", "lagoon", "sailor", "island", "breeze", "lanter", "ticket"};
    return lists;
}

} // namespace

TEST(LevelGeneration, FillsAGeneratedLevelWithDistinctWordsAndPlacementsThatFit) {
    engine::Random random(11);
    const Lists lists = sampleLists();
    for (const int lengths : {1, 2, 4}) {
        // The arguments are chapter, level, place in the chapter, number of different word
        // lengths, required words and extra words: here level 121, the first of chapter 11, with 6
        // required words and 3 extra.
        Chainlet::CHLLevel level = Chainlet::CHLLevel::DynamicLevel(11, 121, 1, lengths, 6, 3);
        Chainlet::LevelGeneration generation(level, std::cref(lists), random);
        int frames = 0;
        // Each `step` does part of the work and returns true once the level is ready. The cap
        // turns a search that never ends into a failure instead of a hanging test.
        while (!generation.step())
            ASSERT_LT(++frames, 1000);
        EXPECT_TRUE(generation.needSave());
        // The two lists run in parallel: word i stands at placement i. The loop below indexes both
        // with one counter, so this has to be an assertion that stops the test.
        ASSERT_EQ(level.FixedRequiredWords.size(), level.FixedWordPositions.size());
        ASSERT_FALSE(level.FixedRequiredWords.empty());
        std::set<std::string> seen;
        for (std::size_t i = 0; i < level.FixedRequiredWords.size(); ++i) {
            const std::string& word = level.FixedRequiredWords[i];
            EXPECT_EQ(word, engine::toUpper(word));
            EXPECT_TRUE(seen.insert(word).second) << "repeated " << word;
            const auto place = Chainlet::readPlacement(level.FixedWordPositions[i]);
            ASSERT_TRUE(place);
            const int length = static_cast<int>(word.size());
            EXPECT_LE(place->x + (place->direction == 0 ? length : 1), level.GridWidth);
            EXPECT_LE(place->y + (place->direction == 1 ? length : 1), level.GridHeight);
        }
        // With a single length all words match in size, and that size is at least 4, although a
        // list of three-letter words is on offer.
        if (lengths == 1) {
            const std::size_t size = level.FixedRequiredWords.front().size();
            for (const std::string& word : level.FixedRequiredWords)
                EXPECT_EQ(word.size(), size) << "one length for the whole level";
            EXPECT_GE(size, 4u);
        }
        EXPECT_EQ(level.ExtraWords.size(), 3u);
        // `seen` holds all the required words by now, so this compares each extra word with the
        // whole crossword.
        for (const std::string& extra : level.ExtraWords)
            EXPECT_FALSE(seen.contains(extra)) << "an extra word is no required word";
    }
}

TEST(LevelGeneration, LaysOutSpanishWordsWithTheirEnyeAsOneLetter) {
    engine::Random random(3);
    Lists lists;
    // In UTF-8 an Ñ takes two bytes, while the grid counts one square for each char. Packing makes
    // it a single char, so NIÑO has size 4 instead of 5 and belongs under key 4 below. The lambda
    // works on its own copy of the list and returns it.
    const auto packed = [](std::vector<std::string> words) {
        for (std::string& word : words)
            word = puzzles::packed(word);
        return words;
    };
    lists.byLength[3] = packed({"AÑO", "UÑA", "SOL", "MAR"});
    lists.byLength[4] = packed({"NIÑO", "NIÑA", "BAÑO", "PIÑA", "CAÑA", "DAÑO"});
    lists.byLength[5] = packed({"SUEÑO", "DUEÑO", "ARAÑA", "SEÑAL"});
    lists.byLength[6] = packed({"CARIÑO", "MAÑANA", "TAMAÑO", "SEÑORA"});
    Chainlet::CHLLevel level = Chainlet::CHLLevel::DynamicLevel(11, 121, 1, 2, 4, 2);
    Chainlet::LevelGeneration generation(level, std::cref(lists), random);
    while (!generation.step()) {
    }
    ASSERT_FALSE(level.FixedRequiredWords.empty());
    std::vector<std::string> words = level.FixedRequiredWords;
    words.insert(words.end(), level.ExtraWords.begin(), level.ExtraWords.end());
    for (const std::string& word : words) {
        // The lookup goes by size, so it finds the word only if it is still packed. NIÑO written
        // in full would be sought among the five-letter words and fail.
        const auto& list = lists(static_cast<int>(word.size()));
        EXPECT_NE(std::ranges::find(list, word), list.end()) << puzzles::shown(word) << " is drawn as it is listed";
    }
    // Words such as SOL and MAR have no Ñ, so without this check a draw that avoided the letter
    // would prove nothing.
    EXPECT_TRUE(std::ranges::any_of(
        words, [](const std::string& word) { return word.find(puzzles::kEnye) != std::string::npos; }));
}

TEST(LevelGeneration, EndsWhateverTheDefinitionAsksFor) {
    engine::Random random(5);
    const Lists lists = sampleLists();
    // A count of zero is made one, so that the board can be completed.
    Chainlet::CHLLevel zero = Chainlet::CHLLevel::DynamicLevel(11, 121, 1, 1, 0, 0);
    Chainlet::LevelGeneration first(zero, std::cref(lists), random);
    while (!first.step()) {
    }
    EXPECT_EQ(zero.FixedRequiredWords.size(), 1u);

    // No word lists at all: the routine stops instead of drawing for ever.
    const Lists empty;
    Chainlet::CHLLevel nothing = Chainlet::CHLLevel::DynamicLevel(11, 121, 1, 1, 5, 2);
    Chainlet::LevelGeneration second(nothing, std::cref(empty), random);
    // With nothing to draw from, the very first step reports the end and leaves the level without
    // words.
    EXPECT_TRUE(second.step());
    EXPECT_TRUE(nothing.FixedRequiredWords.empty());

    // Far more words than fit, on a clock that runs: within the budget the level settles for the fullest crossword
    // it found, a sound one, and asks for the words it holds.
    double now = 0;
    // One word length means one list, and the longest list here holds 12 words, so a request for
    // 40 distinct words can never be met and the search has to settle for less.
    Chainlet::CHLLevel crowded = Chainlet::CHLLevel::DynamicLevel(11, 121, 1, 1, 40, 0);
    const Chainlet::GenerationBudget budget{.sliceSeconds = 0.002, .attemptsPerSlice = 5};
    // The clock moves on by a millisecond each time it is read, so the time spent depends on the
    // number of readings and not on the speed of the machine. It captures `now` by reference,
    // which lets the checks below see when the search stopped.
    Chainlet::LevelGeneration third(crowded, std::cref(lists), random, budget, [&now] { return now += 0.001; });
    int frames = 0;
    while (!third.step())
        ASSERT_LT(++frames, 100000);
    EXPECT_TRUE(third.settled());
    EXPECT_LE(now, budget.readySeconds);
    EXPECT_GT(now, budget.readySeconds - 0.1) << "the search went on for as long as the budget allows";
    EXPECT_LT(crowded.NumRequiredWords, 40);
    EXPECT_GT(crowded.NumRequiredWords, 1);
    // The required count is lowered to the number of words on the board. If it stayed at 40, the
    // player could never complete the level.
    EXPECT_EQ(static_cast<int>(crowded.FixedRequiredWords.size()), crowded.NumRequiredWords);
    EXPECT_TRUE(Chainlet::layoutHolds(crowded));
    EXPECT_LE(std::max(crowded.GridWidth, crowded.GridHeight), 12);

    // A definition that has its words keeps them; only its missing extra words are drawn.
    Chainlet::CHLLevel given;
    given.FixedRequiredWords = {"CAT"};
    given.FixedWordPositions = {"0,0,0"};
    given.NumRequiredWords = 1;
    given.NumExtraWords = 2;
    // The level already has CAT at row 0, column 0, across, so no crossword is searched for. CAT
    // also sets the length of the two extra words, which therefore come from the three-letter
    // list.
    Chainlet::LevelGeneration fourth(given, std::cref(lists), random);
    EXPECT_TRUE(fourth.step()) << "ready at once";
    EXPECT_EQ(given.FixedRequiredWords, std::vector<std::string>{"CAT"});
    EXPECT_EQ(given.ExtraWords.size(), 2u);
    for (const std::string& extra : given.ExtraWords)
        EXPECT_EQ(extra.size(), 3u) << "extra words take the lengths of the required ones";
}
