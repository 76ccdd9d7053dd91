/*
 * Runs the word search board generator with fixed seeds and checks what its boards must satisfy:
 * words readable along their placements, no filter word spelled by the filler, and sensible
 * results when words or time run out. The config helper makes a square board's settings, and
 * generate runs the generator with a time check that never says stop. The generator also writes
 * into the config it is given, so a test can read its progress there afterwards. Smaller tests pin
 * the direction order, the sort and the lookup of placements on boards built by hand.
 */
#include "games/wordsearch/board/Board.h"
#include "engine/base/Random.h"
#include "engine/values/Text.h"

#include <gtest/gtest.h>

#include <map>

using namespace WordSearch;

namespace {

// The words are taken as given, in the caller's order. The default pool holds each letter from A
// to Z once, so the filler draws them evenly.
BoardConfig config(int size, std::vector<std::string> words, std::vector<std::string> filters = {},
                   std::string pool = "ABCDEFGHIJKLMNOPQRSTUVWXYZ") {
    BoardConfig made;
    made.rowSize = made.columnSize = size;
    made.words = std::move(words);
    made.filterWords = std::move(filters);
    made.randomCharacters = std::move(pool);
    return made;
}

/// Runs until the generator itself decides that no candidate can do better.
std::optional<Board> generate(BoardConfig& made, std::uint64_t seed = 7) {
    engine::Random random(seed);
    return generateBoard(made, random, [] { return true; });
}

// Tries the word from each cell in each direction. The end is tested before the line is read,
// since it may lie off the board: three letters from (0, 0) with step (1, 1) end at (2, 2), but
// from (2, 2) they would end at (4, 4). The length counts letters, not bytes, or words with Ñ
// would reach one cell too far.
bool spellsAnywhere(const Board& board, const std::string& word) {
    for (int row = 0; row < board.rowSize; ++row)
        for (int col = 0; col < board.columnSize; ++col)
            for (const Step step : Direction::All()) {
                const Position end{row + step.row * (engine::length(word) - 1),
                                   col + step.col * (engine::length(word) - 1)};
                if (board.inside(end) && board.lineText({row, col}, end) == word)
                    return true;
            }
    return false;
}

} // namespace

TEST(BoardGenerator, PlacesEveryWordAlongStraightLinesThatSpellIt) {
    for (std::uint64_t seed : {1, 2, 3}) {
        BoardConfig made = config(8, {"HORSE", "OTTER", "BADGER", "FOX", "DEER", "HARE"}, {"ASS"});
        const std::optional<Board> board = generate(made, seed);
        ASSERT_TRUE(board);
        EXPECT_EQ(board->usedWords.size(), 6u);
        for (const WordPlacement& placement : board->wordPlacements) {
            EXPECT_EQ(board->lineText(placement.startingPosition, placement.end()), placement.word);
            // Words never run straight down, although the filter check below does look in that
            // direction.
            EXPECT_FALSE(placement.step() == Direction::of(Direction::Down)) << placement.word;
        }
        for (const std::u32string& row : board->boardCharacters)
            for (const char32_t c : row)
                EXPECT_TRUE(c >= U'A' && c <= U'Z');
        // Filler letters can form a word together with placed ones, so the whole finished board is
        // searched and not just the filler cells.
        EXPECT_FALSE(spellsAnywhere(*board, "ASS"));
        // The count is read from the config, which the generator updates through the reference;
        // the board doesn't carry it.
        EXPECT_LE(made.startsLeft, 0) << "the run ends only when no candidate can win";
    }
}

TEST(BoardGenerator, ANoTimeBudgetStillGivesABoard) {
    BoardConfig made = config(6, {"CAT", "DOG"});
    engine::Random random(3);
    // The callback answers whether another candidate may be tried. Even when it says no from the
    // start, one full candidate must come out, with both words on it.
    const std::optional<Board> board = generateBoard(made, random, [] { return false; });
    ASSERT_TRUE(board);
    EXPECT_EQ(board->usedWords.size(), 2u);
}

TEST(BoardGenerator, WordsThatCannotFitAreLeftOut) {
    // Eight letters can't lie on a 3 by 3 board. The word is dropped and the board is still
    // returned, so a caller has to read usedWords to learn what was placed.
    BoardConfig tooLong = config(3, {"ELEPHANT"});
    const std::optional<Board> board = generate(tooLong);
    ASSERT_TRUE(board);
    EXPECT_TRUE(board->usedWords.empty());
    BoardConfig none = config(4, {});
    EXPECT_TRUE(generate(none)->wordPlacements.empty());
}

TEST(BoardGenerator, FailsWhenEveryFillerLetterSpellsAFilterWord) {
    // Once A is placed, its neighbours can only become A or B, and both spell a filter word with
    // it. No filler is left to choose, and the result is empty instead of a board that breaks the
    // filter.
    BoardConfig made = config(2, {"A"}, {"AA", "AB", "BA", "BB"}, "AB");
    EXPECT_FALSE(generate(made));
}

TEST(BoardGenerator, TriesTheLeastUsedDirectionsInAFixedOrder) {
    using namespace Direction;
    Board board = Board::empty(5, 5);
    const auto names = [&] {
        std::vector<Direction::names> order;
        for (const WeightedDirection& weighted : board.SortedDirections())
            order.push_back(weighted.direction);
        return order;
    };
    // All weights are equal here, so this order is purely how ties fall. Seven directions are
    // listed; Down is not among them.
    EXPECT_EQ(names(), (std::vector<Direction::names>{DownRight, DownLeft, Left, Right, UpLeft, Up, UpRight}));
    board.IncreaseWeight(of(DownRight));
    // Only DownRight gained weight and goes last, yet Right and Up also change places with others.
    // Ties don't keep their earlier order, so a stable sort in its place would change this list
    // and with it the boards a seed produces.
    EXPECT_EQ(names(), (std::vector<Direction::names>{Right, DownLeft, Left, Up, UpLeft, UpRight, DownRight}));
    // Down is no direction for words, so adding weight to it must leave the list of used
    // directions as it was.
    board.IncreaseWeight(of(Down));
    EXPECT_EQ(board.usedDirections, std::vector<Direction::names>{DownRight});
}

TEST(BoardGenerator, TheQuicksortSortsAndStaysInRangeWithARandomComparison) {
    engine::Random random(11);
    std::vector<int> values;
    // Six possible values among 200 numbers make many duplicates, which the partitioning has to
    // cope with.
    for (int i = 0; i < 200; ++i)
        values.push_back(random.below(6));
    std::vector<int> sorted = values;
    // The comparison is reversed, so the result runs from large to small; equal neighbours are
    // allowed.
    quickSort(sorted, [](int a, int b) { return b - a; });
    EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end(), std::greater<>()));
    std::vector<int> shuffled = values;
    // The comparison answers -1, 0 or 1 at random and contradicts itself. With std::sort that
    // would be undefined behaviour, so this sort must keep its indexes in range by itself. The
    // order is then meaningless, and only the contents are compared.
    quickSort(shuffled, [&](int, int) { return random.below(3) - 1; });
    std::ranges::sort(shuffled);
    std::ranges::sort(values);
    EXPECT_EQ(shuffled, values) << "every element is still there, once";
}

TEST(BoardGenerator, AFoundOccurrenceReplacesThePlacedOne) {
    Board board = Board::empty(3, 3);
    board.wordPlacements.push_back({"AB", {0, 0}, 0, 1, false});
    // The first placement runs right from (0, 0), the new one runs left from (2, 2). The word is
    // the key, so the entry is overwritten and no second one is added.
    board.UpdateWordPlacement({"AB", {2, 2}, 0, -1, false});
    EXPECT_EQ(board.GetWordPlacement("AB")->startingPosition, (Position{2, 2}));
    EXPECT_EQ(board.GetWordPlacement("CD"), nullptr);
    // AB has letters 0 and 1; index 5 answers with the start cell.
    EXPECT_EQ(board.wordPlacements[0].GetLetterPosition(5), (Position{2, 2})) << "an index past the word";
}

TEST(BoardGenerator, StarredWordsAreMarkedOnlyWhenTheirRuleIsOn) {
    // Off, as the game runs: forceStar changes nothing and nothing is starred.
    BoardConfig off = config(8, {"HORSE", "OTTER", "FOX"});
    off.forceStar = true;
    const std::optional<Board> plain = generate(off);
    ASSERT_TRUE(plain);
    for (const WordPlacement& placement : plain->wordPlacements)
        EXPECT_FALSE(placement.starred) << placement.word;

    // On: the last word of the sorted list (the shortest) is starred with forceStar.
    BoardConfig on = config(8, {"HORSE", "OTTER", "FOX"});
    on.useStarredWords = on.forceStar = true;
    const std::optional<Board> starred = generate(on);
    ASSERT_TRUE(starred);
    EXPECT_TRUE(starred->IsWordStarred("FOX"));
    EXPECT_FALSE(starred->IsWordStarred("HORSE"));

    // A trailing star loses its stars; its start cells were listed under the starred spelling, so it can only be
    // placed across letters already on the board. Those cells are never used up, so only the time budget ends the run,
    // as it does in the game: here, fifty candidates.
    BoardConfig marked = config(8, {"HORSE", "HOR**"});
    marked.useStarredWords = true;
    engine::Random random(7);
    int candidates = 0;
    const std::optional<Board> crossing = generateBoard(marked, random, [&] { return ++candidates < 50; });
    ASSERT_TRUE(crossing);
    // This holds whether or not HOR found a place to cross: it asks only that the placements
    // present are starred exactly when the word is HOR.
    for (const WordPlacement& placement : crossing->wordPlacements)
        EXPECT_EQ(placement.starred, placement.word == "HOR") << placement.word;
}

TEST(BoardGenerator, SpanishBoardsHoldEnyeWordsAndItsFillerDrawsEnyeAsRarelyAsSpanishText) {
    // Ñ is one letter of a line, both in the placed words and in what the filler may spell.
    BoardConfig spanish = config(8, {"MONTAÑA", "ARAÑA", "NIÑO", "PIÑA", "AÑO"}, {"COÑO"}, fillerLetters("es"));
    const std::optional<Board> board = generate(spanish);
    ASSERT_TRUE(board);
    EXPECT_EQ(board->usedWords.size(), 5u);
    for (const WordPlacement& placement : board->wordPlacements) {
        // MONTAÑA has seven letters but eight bytes in UTF-8; a length in bytes would put the end
        // one cell off.
        EXPECT_EQ(placement.length(), engine::length(placement.word));
        EXPECT_EQ(board->lineText(placement.startingPosition, placement.end()), placement.word);
    }

    // A letter given twice is drawn twice as often: here Ñ, once among twelve of every other letter.
    std::map<char32_t, int> drawn;
    int cells = 0;
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        // Without words or filter words all cells are filler, so the counts show the pool alone.
        // Twenty boards of 144 cells give 2880 letters. Ñ is one entry in 313, so about nine are
        // expected, well inside the bounds of 2 and 28 checked below.
        BoardConfig empty = config(12, {}, {}, fillerLetters("es"));
        const std::optional<Board> filled = generate(empty, seed);
        ASSERT_TRUE(filled);
        for (const std::u32string& row : filled->boardCharacters)
            for (const char32_t c : row)
                ++drawn[c], ++cells;
    }
    // The size is checked before drawn is indexed with Ñ, because indexing a map adds a missing
    // key and would hide its absence.
    EXPECT_EQ(drawn.size(), 27u) << "A to Z and Ñ";
    EXPECT_GE(drawn[U'Ñ'], 2);
    EXPECT_LE(drawn[U'Ñ'], cells / 100) << "Ñ is about a third of a percent of Spanish text";
    EXPECT_EQ(fillerLetters("en"), "ABCDEFGHIJKLMNOPQRSTUVWXYZ");

    // The filter words are read by letter, Ñ among them: a filler of C, O and Ñ never spells COÑO.
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
        // With just three letters to draw from, chance would spell the word often, so the filter
        // has real work to do on these small boards.
        BoardConfig tight = config(6, {}, {"COÑO"}, "COÑ");
        const std::optional<Board> filled = generate(tight, seed);
        ASSERT_TRUE(filled);
        EXPECT_FALSE(spellsAnywhere(*filled, "COÑO")) << seed;
    }
}
