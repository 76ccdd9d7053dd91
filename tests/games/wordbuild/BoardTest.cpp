/*
 * Tests the rules of the word board: swapping tiles, judging a row, the three kinds of hint, and
 * the saved forms of boards and levels. Boards are written as short strings in which case tells
 * free tiles from given ones, and are read back in the same notation after a move. A small harness
 * wires the board's callbacks to lists and a counter, so a test sees both the returned result and
 * the events behind it. The last tests feed altered saves and level definitions to the readers and
 * expect them to be refused.
 */
#include "engine/base/Random.h"
#include "games/wordbuild/board/BoardData.h"
#include "games/wordbuild/board/BoardLogic.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace Brickwise;

namespace {

/// A row of a dealt board from its letters, upper case free and lower case given: "oE" is O free and E given.
WordRowData row(const std::string& target, const std::string& letters) {
    // The target is the word the row should spell in the end; the letters are what lies on it now,
    // and the two may differ entirely.
    WordRowData made(target);
    for (int i = 0; i < static_cast<int>(letters.size()); ++i) {
        const bool given = std::isupper(static_cast<unsigned char>(letters[i])) == 0;
        made.AddLetterToPosition(static_cast<char>(std::toupper(letters[i])), i, given);
    }
    return made;
}

/// The rows as that same notation.
std::vector<std::string> shown(const BoardLogic& board) {
    std::vector<std::string> rows;
    for (int r = 0; r < board.rowCount(); ++r) {
        std::string text;
        // An empty slot prints as an underscore, so a missing tile cannot pass for a letter or
        // shorten the row.
        for (const auto& slot : board.GetWordRowData(r)->slots)
            text += slot ? (slot->isGiven ? static_cast<char>(std::tolower(slot->letter)) : slot->letter) : '_';
        rows.push_back(text);
    }
    return rows;
}

// A running board with its events recorded. The callbacks capture this, so a Board must stay where
// it was built: a copy would still report into the original.
struct Board {
    BoardLogic logic;
    std::vector<std::string> found, extras;
    int victories = 0;

    Board(std::vector<std::string> words, std::vector<WordRowData> rows) {
        // Stands in for the word lists with three words. TAB is among them so that a test can show
        // a required word winning over an extra one.
        logic.isExtraWord = [](const std::string& word) {
            return word.size() >= 3 && (word == "TAB" || word == "ACT" || word == "BAT");
        };
        logic.onWordFound = [this](const std::string& word) { found.push_back(word); };
        logic.onExtraWordFound = [this](const std::string& word) { extras.push_back(word); };
        logic.onVictory = [this] { ++victories; };
        // The callbacks are set before Start, so nothing the board reports from then on is lost.
        // The words go in twice: as the level's words and as those the state still requires.
        logic.Start(words, GameBoardState{words, std::move(rows)});
    }
};

// Only the four coordinates are filled in. lockPutSlot keeps its default, so a plain move leaves
// the tile free, unlike a hint's move.
TileMoveData move(int putRow, int putSlot, int takeRow, int takeSlot) {
    TileMoveData made;
    made.putIntoWordId = putRow;
    made.putIntoSlot = putSlot;
    made.takeFromWordId = takeRow;
    made.takeFromSlot = takeSlot;
    return made;
}

} // namespace

TEST(WordBuildBoard, MovesSwapTwoTilesAndNothingElse) {
    struct Case {
        TileMoveData move;
        std::vector<std::string> after;
    };
    // From CaT and DOG, the first move swaps the C with the G of the other row, and the second
    // swaps C and T within one row. A slot swapped with itself and a row 5 that does not exist
    // both leave the board as it was.
    for (const Case& c : {Case{move(0, 0, 1, 2), {"GaT", "DOC"}}, Case{move(0, 0, 0, 2), {"TaC", "DOG"}},
                          Case{move(1, 1, 1, 1), {"CaT", "DOG"}}, Case{move(0, 0, 5, 0), {"CaT", "DOG"}}}) {
        Board board({"CAT", "DOG"}, {row("CAT", "CaT"), row("DOG", "DOG")});
        board.logic.ApplyTileMoveData(c.move);
        EXPECT_EQ(shown(board.logic), c.after);
    }
}

TEST(WordBuildBoard, ARowIsJudgedAsRequiredExtraOrNothing) {
    Board board({"CAT", "TAB", "GO"}, {row("CAT", "ACt"), row("TAB", "BaT"), row("GO", "OG")});
    EXPECT_EQ(board.logic.ProcessWordRow(0), BoardLogic::WordCheckResult::EXTRAWORD) << "ACT is a word, not asked for";
    EXPECT_EQ(board.extras, std::vector<std::string>{"ACT"});
    EXPECT_EQ(board.logic.ProcessWordRow(2), BoardLogic::WordCheckResult::NONE);
    // Row 7 is outside the board and gives ERROR, which differs from the NONE of an existing row
    // that spells no word.
    EXPECT_EQ(board.logic.ProcessWordRow(7), BoardLogic::WordCheckResult::ERROR);
    EXPECT_FALSE(board.logic.GetWordRowData(0)->isSolved);

    // BAT in the row meant for TAB is only an extra word; TAB solves it.
    EXPECT_EQ(board.logic.ProcessWordRow(1), BoardLogic::WordCheckResult::EXTRAWORD);
    // Swaps B and T around the given A, so BAT becomes TAB.
    board.logic.ApplyTileMoveData(move(1, 0, 1, 2));
    EXPECT_EQ(board.logic.ProcessWordRow(1), BoardLogic::WordCheckResult::REQUIREDWORD);
    EXPECT_TRUE(board.logic.GetWordRowData(1)->isSolved);
    EXPECT_TRUE(board.logic.IsWordSolved("TAB"));
    EXPECT_FALSE(board.logic.IsWordSolved("ACT"));
    EXPECT_EQ(board.found, std::vector<std::string>{"TAB"});
    // Two of the three rows are still open, so one solved word is no victory.
    EXPECT_EQ(board.victories, 0);
}

// Required words are matched against the whole board, not just the row's own target. Row 0 was
// meant for RAT but spells CAT, so the two rows exchange their desired words. Row 1 then already
// spells its new word and needs only to be judged.
TEST(WordBuildBoard, ARowThatSpellsAnotherRowsWordTakesItAndFreesTheOther) {
    Board board({"RAT", "CAT"}, {row("RAT", "CAT"), row("CAT", "rAt")});
    EXPECT_EQ(board.logic.ProcessWordRow(0), BoardLogic::WordCheckResult::REQUIREDWORD);
    EXPECT_EQ(board.logic.GetWordRowData(0)->desiredWord(), "CAT");
    EXPECT_EQ(board.logic.GetWordRowData(1)->desiredWord(), "RAT");
    EXPECT_EQ(shown(board.logic)[1], "RAT") << "its letters were given for CAT, so they are free again";
    EXPECT_EQ(board.logic.ProcessWordRow(1), BoardLogic::WordCheckResult::REQUIREDWORD);
    // Victory is reported once, with the last required row, not once for each solved row.
    EXPECT_EQ(board.victories, 1);
    EXPECT_TRUE(board.logic.CheckVictory());
    EXPECT_FALSE(board.logic.IsHintPossible());
}

TEST(WordBuildBoard, TheHintHelpsTheShortestRowWithFewestGivensFromTheLowestRowHoldingTheLetter) {
    struct Case {
        std::vector<std::string> words, rows;
        std::vector<std::string> after;
    };
    // In the first case BARN wants B in slot 0; the free B ends row 0 and changes places with the
    // E. In the second CAT is chosen despite its given, because length counts before givens. In
    // the third all rows tie, so the first is helped, and its T comes from row 2 although rows 0
    // and 1 hold one too.
    const Case cases[] = {
        // (5 letters, 1 given) then (4 letters, 0 given): the second, never a longer one than the choice.
        {{"HOUSE", "BARN"}, {"hRANB", "ESUO"}, {"hRANE", "bSUO"}},
        {{"CAT", "HOUSE"}, {"cTA", "OUSEH"}, {"caT", "OUSEH"}},
        // The letter is taken from the last row that holds it free.
        {{"TO", "AT", "OT"}, {"OT", "TA", "TO"}, {"tT", "TA", "OO"}},
    };
    for (const Case& c : cases) {
        std::vector<WordRowData> rows;
        for (std::size_t i = 0; i < c.words.size(); ++i)
            rows.push_back(row(c.words[i], c.rows[i]));
        Board board(c.words, rows);
        std::optional<TileMoveData> shownMove;
        ASSERT_TRUE(board.logic.ExecuteHint([&](const TileMoveData& made) { shownMove = made; }));
        EXPECT_EQ(shown(board.logic), c.after) << c.rows[0];
        // The move handed to the callback carries the lock, which is why the placed tile shows in
        // lower case above.
        EXPECT_TRUE(shownMove && shownMove->lockPutSlot == true);
    }
}

TEST(WordBuildBoard, HintsThatFindNoMoveChangeNothing) {
    Board solved({"AB", "CD"}, {row("AB", "ab"), row("CD", "CD")});
    // Set by hand instead of through ProcessWordRow, so no word event or victory check takes part.
    solved.logic.GetWordRowData(0)->isSolved = true;
    EXPECT_TRUE(solved.logic.ExecutePickerHint(1, 1, {}));
    EXPECT_EQ(shown(solved.logic)[1], "Cd") << "a slot that holds its letter, and no free copy elsewhere: fixed there";

    // Slot 1 of CD wants a D, but the tiles are A, B, C and X, so there is nothing to bring in.
    Board stuck({"AB", "CD"}, {row("AB", "aB"), row("CD", "CX")});
    engine::Random random(3);
    EXPECT_FALSE(stuck.logic.ExecutePickerHint(1, 1, {})) << "no free D anywhere";
    int called = 0;
    std::vector<TileMoveData> moves;
    // With both rows marked solved the mega hint has no open row to choose from. It returns false
    // but still reports, with an empty list, so a caller that waits for the callback is not left
    // hanging.
    stuck.logic.GetWordRowData(0)->isSolved = true;
    stuck.logic.GetWordRowData(1)->isSolved = true;
    EXPECT_FALSE(stuck.logic.ExecuteMegaHint(
        [&](const std::vector<TileMoveData>& made) {
            ++called;
            moves = made;
        },
        random));
    EXPECT_EQ(called, 1) << "the mega hint calls back even without a move";
    EXPECT_TRUE(moves.empty());
}

TEST(WordBuildBoard, AMegaHintOnOneOpenRowPlacesUpToThreeOfItsLetters) {
    // The hint draws at random, so twenty seeds are tried; the count and the correctness of the
    // letters must hold whichever slots are drawn.
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        // FEDC is CDEF reversed, so no tile starts in place, and swapping C home brings F home
        // too. Even so exactly three moves are reported and three tiles are given, not four.
        Board board({"AB", "CDEF"}, {row("AB", "ab"), row("CDEF", "FEDC")});
        board.logic.GetWordRowData(0)->isSolved = true;
        engine::Random random(seed);
        std::vector<TileMoveData> moves;
        ASSERT_TRUE(board.logic.ExecuteMegaHint([&](const auto& made) { moves = made; }, random));
        EXPECT_EQ(moves.size(), 3u);
        const WordRowData& open = *board.logic.GetWordRowData(1);
        EXPECT_EQ(open.GetAmountOfGivenLetters(), 3);
        for (const auto& slot : open.slots)
            if (slot->isGiven) {
                EXPECT_EQ(slot->letter, std::string("CDEF")[slot->indexInRow]);
            }
    }
}

TEST(WordBuildBoard, TheSavedFormsKeepTheirOrderAndReadBackIntoTheSameBoard) {
    WordRowData dealing("ODE");
    // Only slot 2 is filled, so the saved form must show both nulls and list 0 and 1 as available.
    dealing.AddLetterToPosition('E', 2, true);
    const GameBoardState board{{"ODE", "ASH"}, {dealing, row("ASH", "HsA")}};
    EXPECT_EQ(
        engine::writeJson(toJson(board.activeLevelWordData[0])),
        R"({"isSolved":false,"availableSlots":[0,1],"slots":[null,null,{"isGiven":true,"letter":"E","indexInRow":2}],"desiredWord":"ODE"})");
    EXPECT_EQ(boardFromJson(toJson(board)), board);

    // The short keys give the level number, the words split at the bar, the givens split at the
    // dash, the chapter and the place in it. Lower case words come out in upper case.
    LevelData level(nlohmann::ordered_json{{"n", 2}, {"r", "we|us"}, {"l", "1-0"}, {"c", 1}, {"i", 2}});
    EXPECT_EQ(level.words, (std::vector<std::string>{"WE", "US"}));
    ASSERT_EQ(level.fixedWordData.size(), 2u);
    // Level 2 brings its own fixed deal. In UE and SW only the E stands where its word wants it,
    // which agrees with givens of 1 and 0.
    EXPECT_EQ(level.fixedWordData[0].GetCurrentWord(), "UE");
    EXPECT_EQ(level.fixedWordData[1].GetCurrentWord(), "SW");
    const std::string text = engine::writeJson(toJson(level));
    EXPECT_TRUE(text.starts_with(
        R"({"level":2,"chapter":1,"levelInChapter":2,"category":"","words":["WE","US"],"givens":[1,0],"fixedWordData":[)"))
        << text;
    EXPECT_EQ(levelFromJson(*engine::parseJson(text)), level);
}

TEST(WordBuildBoard, ASavedBoardThatParsesButDoesNotFitItsLevelIsRefused) {
    LevelData level;
    level.words = {"CAT", "DOG"};
    level.givens = {0, 0};
    // True only if the text reads as a board and that board also suits the level, so a refusal at
    // either stage counts as not fitting.
    const auto fits = [&](const std::string& text) {
        const auto board = boardFromJson(*engine::parseJson(text));
        return board && boardFitsLevel(*board, level);
    };
    const std::string letter = R"({"isGiven":false,"letter":"%","indexInRow":#})";
    const auto slot = [&](char l, int i) {
        std::string made = letter;
        made.replace(made.find('%'), 1, std::string(1, l));
        made.replace(made.find('#'), 1, std::to_string(i));
        return made;
    };
    // The row holds T, A, C for the word CAT: a scrambled row is a normal state of play and must
    // be accepted.
    const std::string cat = R"({"isSolved":false,"availableSlots":[],"slots":[)" + slot('T', 0) + "," + slot('A', 1) +
                            "," + slot('C', 2) + R"(],"desiredWord":"CAT"})";
    const std::string dog = R"({"isSolved":false,"availableSlots":[],"slots":[)" + slot('D', 0) + "," + slot('O', 1) +
                            "," + slot('G', 2) + R"(],"desiredWord":"DOG"})";
    const std::string shortDog = R"({"isSolved":false,"availableSlots":[],"slots":[)" + slot('D', 0) + "," +
                                 slot('O', 1) + R"(],"desiredWord":"DOG"})";
    // The available slot 2 agrees with the null, so the row is consistent in itself and is refused
    // for the gap alone.
    const std::string holedDog = R"({"isSolved":false,"availableSlots":[2],"slots":[)" + slot('D', 0) + "," +
                                 slot('O', 1) + R"(,null],"desiredWord":"DOG"})";
    const std::string foreignDog = R"({"isSolved":false,"availableSlots":[],"slots":[)" + slot('D', 0) + "," +
                                   slot('O', 1) + "," + slot('X', 2) + R"(],"desiredWord":"DOG"})";
    const auto boardOf = [](const std::string& rows) {
        return R"({"remainingRequiredWords":["CAT","DOG"],"activeLevelWordData":[)" + rows + "]}";
    };
    EXPECT_TRUE(fits(boardOf(cat + "," + dog)));
    EXPECT_FALSE(fits(boardOf(cat + "," + shortDog))) << "a slot count that is not the word's length";
    EXPECT_FALSE(fits(boardOf(cat + "," + holedDog))) << "a missing slot";
    EXPECT_FALSE(fits(boardOf(cat + "," + foreignDog))) << "a letter that the level does not have";
    EXPECT_FALSE(fits(boardOf(cat))) << "a row too few";
    std::string twoLetters = boardOf(cat + "," + dog);
    // The 12 characters replaced are the quoted key, the colon and the quoted T. This text is
    // refused while being read, before any comparison with a level.
    twoLetters.replace(twoLetters.find(R"("letter":"T")"), 12, R"("letter":"TT")");
    EXPECT_FALSE(boardFromJson(*engine::parseJson(twoLetters))) << "a letter is one character";
}

TEST(WordBuildBoard, ALevelThatCannotBeDealtIsRefused) {
    struct Case {
        const char *words, *givens;
        bool playable;
    };
    // Only the first can be dealt. The others have a single word, a word of three letters with all
    // three given, the same word twice, and three givens for two words.
    for (const Case c : {Case{"CAT|DOG", "1-2", true}, Case{"CAT", "1", false}, Case{"CAT|DOG", "3-0", false},
                         Case{"CAT|CAT", "0-0", false}, Case{"CAT|DOG", "0-0-1", false}}) {
        const LevelData level(nlohmann::ordered_json{{"n", 5}, {"r", c.words}, {"l", c.givens}});
        EXPECT_EQ(level.IsPlayable(), c.playable) << c.words << " " << c.givens;
    }
}
