/*
 * Checks that a game in progress survives being written as text and read back, and that a record
 * which contradicts itself is refused as a whole. The play helper builds one small consistent
 * game; the tests write it, change it or damage its JSON, and pass it to readSavedPlay. Level,
 * board, found words and hints refer to one another, so a test that changes the board's words must
 * change the lists that name them too.
 */
#include "games/wordsearch/play/SavedBoard.h"
#include "engine/values/Json.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace WordSearch;

namespace {

// The parts have to agree, since reading checks them against each other: the placements spell
// their words in the rows, and the found and hinted words are on the board. A new value is built
// at each call, so tests can change theirs freely.
SavedPlay play() {
    SavedPlay saved;
    DynamicSKRLevel level;
    level.LevelIndex = 27;
    level.Chapter = 4;
    level.LevelInChapter = 7;
    level.GridSize = 3;
    level.Category = "Pets";
    level.RequiredWords = {"CAT", "DOG"};
    saved.level = LevelInfo(level);
    saved.boardState = 2;
    saved.timeLeft = 90;
    saved.foundWords = {"CAT"};
    saved.hintedWords = {{"DOG", 1}};
    saved.hintsUsed = 2;
    Board board = Board::empty(3, 3);
    board.boardCharacters = {U"CAT", U"DOG", U"ZZZ"};
    // The order differs from that of the placements, so a reader that rebuilt this list from them
    // would be noticed.
    board.usedWords = {"DOG", "CAT"};
    board.wordPlacements = {{"CAT", {0, 0}, 0, 1, false}, {"DOG", {1, 0}, 0, 1, false}};
    saved.board = board;
    return saved;
}

} // namespace

TEST(SavedBoard, WritesTheRecordAndReadsItBack) {
    const std::string text = writeSavedPlay(play());
    const engine::Json json = *engine::parseJson(text);
    // Looks at the raw text, because after parsing 90 and 90.0 would compare as equal.
    EXPECT_NE(text.find("\"TimeLeft\":90.0"), std::string::npos);
    // Letters are stored as code points, so the row CAT becomes 67, 65, 84.
    EXPECT_EQ(json["ActiveBoard"]["boardCharacters"][0], engine::Json({67, 65, 84}));
    EXPECT_EQ(json["ActiveBoard"]["wordPlacements"][1]["startingPosition"], "1-0");
    // The hints are a string that itself contains JSON, not a nested object, and the quotes inside
    // it are escaped in the file.
    EXPECT_EQ(json["HintedWords"], "{\"DOG\":1}");

    const std::optional<SavedPlay> read = readSavedPlay(text);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->level.levelIndex, 27);
    EXPECT_EQ(read->level.category, "Pets");
    EXPECT_EQ(read->level.GridSize(), 3);
    EXPECT_EQ(read->foundWords, std::vector<std::string>{"CAT"});
    EXPECT_EQ(read->hintedWords.at("DOG"), 1);
    EXPECT_EQ(read->board->usedWords, (std::vector<std::string>{"DOG", "CAT"}));
    EXPECT_EQ(read->board->boardCharacters, play().board->boardCharacters);
    // DOG starts at (1, 0) and runs right, so its third letter is at (1, 2).
    EXPECT_EQ(read->board->GetWordPlacement("DOG")->end(), (Position{1, 2}));
}

TEST(SavedBoard, ASpanishBoardKeepsItsEnyes) {
    SavedPlay saved = play();
    saved.board->boardCharacters = {U"AÑO", U"DOG", U"ZÑZ"};
    saved.board->usedWords = {"DOG", "AÑO"};
    saved.board->wordPlacements = {{"AÑO", {0, 0}, 0, 1, false}, {"DOG", {1, 0}, 0, 1, false}};
    // CAT is no longer on this board, so the found words change with it.
    saved.foundWords = {"AÑO"};
    // The hinted letter counts letters, not bytes: the last of AÑO.
    saved.hintedWords = {{"AÑO", 2}};
    const std::optional<SavedPlay> read = readSavedPlay(writeSavedPlay(saved));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->board->boardCharacters, saved.board->boardCharacters);
    EXPECT_EQ(read->foundWords, std::vector<std::string>{"AÑO"});
    // Three letters end at column 2. Counted in bytes the word would have four and end outside the
    // 3 by 3 board.
    EXPECT_EQ(read->board->GetWordPlacement("AÑO")->end(), (Position{0, 2}));
    EXPECT_EQ(read->hintedWords.at("AÑO"), 2);
}

TEST(SavedBoard, ARecordWithoutABoardKeepsTheRest) {
    SavedPlay saved = play();
    saved.board.reset();
    // Found and hinted words name words of the board, so they are cleared along with it.
    saved.foundWords.clear();
    saved.hintedWords.clear();
    const std::optional<SavedPlay> read = readSavedPlay(writeSavedPlay(saved));
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->board);
    EXPECT_EQ(read->hintsUsed, 2);
}

TEST(SavedBoard, RefusesRecordsThatDescribeNoConsistentBoard) {
    using engine::Json;
    // The undamaged record is one that reads back, so each refusal below comes from the single
    // change made to it.
    const Json good = *engine::parseJson(writeSavedPlay(play()));
    // Several damages leave valid JSON with plausible values, and only comparing the parts shows
    // the error. From 2-2, CAT would run right to column 4 of a board that ends at column 2. With
    // a vertical step of 1 added, the same placement reads diagonally from (0, 0) and spells COZ.
    // A hint of 3 for DOG is one past its last letter, which has index 2.
    const std::vector<std::pair<const char*, std::function<void(Json&)>>> damages{
        {"a row too short",
         [](Json& j) {
             j["ActiveBoard"]["boardCharacters"][1] = Json({68, 88});
         }},
        {"too few rows", [](Json& j) { j["ActiveBoard"]["rowSize"] = 4; }},
        {"a letter that is no character", [](Json& j) { j["ActiveBoard"]["boardCharacters"][0][0] = -5; }},
        {"a start off the board", [](Json& j) { j["ActiveBoard"]["wordPlacements"][0]["startingPosition"] = "2-2"; }},
        {"a start without a dash", [](Json& j) { j["ActiveBoard"]["wordPlacements"][0]["startingPosition"] = "00"; }},
        {"a placement that spells another word",
         [](Json& j) { j["ActiveBoard"]["wordPlacements"][0]["verticalDirection"] = 1; }},
        {"a listed word without a placement", [](Json& j) { j["ActiveBoard"]["usedWords"].push_back("EMU"); }},
        {"a found word not on the board", [](Json& j) { j["FoundWords"] = Json({"EMU"}); }},
        {"a hinted letter past the word", [](Json& j) { j["HintedWords"] = "{\"DOG\":3}"; }},
        {"a next word past the list", [](Json& j) { j["ActiveSeqIndex"] = 9; }},
        {"a level that is not JSON", [](Json& j) { j["ActiveLevel"] = "{"; }},
        {"an unknown state", [](Json& j) { j["ActiveBoardState"] = 12; }},
    };
    for (const auto& [what, damage] : damages) {
        // Works on a copy, so the damages don't add up from case to case.
        Json damaged = good;
        damage(damaged);
        EXPECT_FALSE(readSavedPlay(engine::writeJson(damaged))) << what;
    }
    EXPECT_FALSE(readSavedPlay("not json"));
    // Valid JSON, but a list where the record must be an object; parsing alone isn't enough.
    EXPECT_FALSE(readSavedPlay("[1,2]"));
}
