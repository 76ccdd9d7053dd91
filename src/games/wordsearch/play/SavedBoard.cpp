/*
 * Turns a board in progress into JSON text and back. writeSavedPlay and readPlay must agree on
 * every key and form, and savedBoard hands both to one SavedLevel for each language's key. Reading
 * does not take the text at its word: readPlay and readBoard check sizes, letters, placements and
 * word lists against each other, because later code indexes the board with them.
 */
#include "games/wordsearch/play/SavedBoard.h"

#include "games/common/PuzzleLanguage.h"

#include "engine/base/Log.h"
#include "engine/values/Text.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace WordSearch {
namespace {

using engine::Json;
using engine::member;

// Limits each side of the board, not the number of its cells.
constexpr int kMostCells = LevelInfo::kLargestGridSize;

/// The shortest text that reads back to the same float, always with a point.
Json floatNumber(float value) {
    // Converting the float straight to a double would write 0.1 as 0.10000000149011612; going
    // through its shortest text keeps 0.1.
    std::string text = fmt::format("{}", value);
    // A whole value such as 30 would otherwise be stored as an integer; it becomes "30.0". Text
    // with an exponent already reads as a floating-point number.
    if (text.find_first_of(".e") == std::string::npos)
        text += ".0";
    // Infinity and NaN have no JSON form, so their text does not parse and the plain double is
    // stored instead.
    return engine::parseJson(text).value_or(Json(static_cast<double>(value)));
}

// Unwraps a value that the save cannot do without; what names it for the error. Fields with a
// sensible default use value_or instead.
template <class T>
T need(std::optional<T> value, const char* what) {
    return needSaved(std::move(value), what);
}

// The lines after a check rely on its condition, such as readPlay using *level right away, so a
// failed check must not return.
void check(bool condition, const std::string& reason) {
    checkSaved(condition, reason);
}

Board readBoard(const Json& json) {
    Board board = Board::empty(need(engine::asInt(member(json, "rowSize")), "row count"),
                               need(engine::asInt(member(json, "columnSize")), "column count"));
    check(board.rowSize > 0 && board.rowSize <= kMostCells && board.columnSize > 0 && board.columnSize <= kMostCells,
          "its size is out of range");
    board.usedWords = need(engine::asStrings(member(json, "usedWords")), "word list");
    const Json& rows = member(json, "boardCharacters");
    // The loops below index rows and boardCharacters by the stated size, so the number of rows,
    // and then the length of each row, has to match it.
    check(rows.is_array() && static_cast<int>(rows.size()) == board.rowSize, "its rows do not match its size");
    for (int row = 0; row < board.rowSize; ++row) {
        const std::vector<int> codes = need(engine::asInts(rows[row]), "letters");
        check(static_cast<int>(codes.size()) == board.columnSize, "a row does not match its size");
        for (int col = 0; col < board.columnSize; ++col) {
            const int code = codes[col];
            // Letters are stored as code points. 65 for A passes; the space (32) and control codes
            // below it fail, as do the surrogates D800 to DFFF, which are no characters by
            // themselves, and values past the end of Unicode.
            check(code > 32 && code < 0x110000 && (code < 0xD800 || code > 0xDFFF), "a letter is not a character");
            board.boardCharacters[row][col] = static_cast<char32_t>(code);
        }
    }
    const Json& placements = member(json, "wordPlacements");
    check(placements.is_array(), "it has no placements");
    for (const Json& item : placements) {
        WordPlacement placement;
        placement.word = need(engine::asString(member(item, "word")), "placed word");
        // The start is one text, row first: "3-5" is row 3, column 5.
        const std::vector<std::string> start =
            engine::split(need(engine::asString(member(item, "startingPosition")), "start"), '-');
        check(start.size() == 2, "a start is not a row and a column");
        placement.startingPosition = {need(engine::parseInt(start[0]), "start row"),
                                      need(engine::parseInt(start[1]), "start column")};
        placement.verticalDirection = need(engine::asInt(member(item, "verticalDirection")), "row step");
        placement.horizontalDirection = need(engine::asInt(member(item, "horizontalDirection")), "column step");
        placement.starred = engine::asBool(member(item, "starred")).value_or(false);
        const int length = placement.length();
        // Each step is -1, 0 or 1, which allows the eight directions. Both steps may be 0 only for
        // a single letter, since a longer word would stay on one cell.
        check(length > 0 && std::abs(placement.verticalDirection) <= 1 &&
                  std::abs(placement.horizontalDirection) <= 1 &&
                  (length == 1 || placement.verticalDirection != 0 || placement.horizontalDirection != 0),
              "a placement has no direction");
        // Both ends inside is enough: the word runs straight, so the cells between them are inside
        // too. This has to come before lineText reads those cells.
        check(board.inside(placement.startingPosition) && board.inside(placement.end()),
              "a placement leaves the board");
        // Ties the placement to the letters: the cells from start to end must read as the word in
        // that direction.
        check(board.lineText(placement.startingPosition, placement.end()) == placement.word,
              "a placement does not spell its word");
        board.wordPlacements.push_back(std::move(placement));
    }
    // Runs after all placements are read, as it looks each word up among them.
    for (const std::string& word : board.usedWords)
        check(board.GetWordPlacement(word) != nullptr, "a word of its list is not placed");
    return board;
}

SavedPlay readPlay(const Json& json) {
    SavedPlay play;
    // The level is stored as JSON text inside the JSON, so it is parsed a second time. HintedWords
    // below has the same form.
    const std::optional<Json> level = engine::parseJson(need(engine::asString(member(json, "ActiveLevel")), "level"));
    check(level && level->is_object(), "its level is not an object");
    play.level = LevelInfo::fromJson(*level);
    play.selectedModeIndex = engine::asInt(member(json, "SelectedModeIndex")).value_or(0);
    // A missing index becomes -1, unlike the selected one, which falls back to 0.
    play.activeModeIndex = engine::asInt(member(json, "ActiveModeIndex")).value_or(-1);
    play.boardState = need(engine::asInt(member(json, "ActiveBoardState")), "state");
    check(play.boardState >= 0 && play.boardState <= 4, "its state is unknown");
    play.seqIndex = engine::asInt(member(json, "ActiveSeqIndex")).value_or(0);
    play.timeLeft = engine::asFloat(member(json, "TimeLeft")).value_or(0);
    // Repeated words are kept once, in the order they were first found.
    for (const std::string& word : need(engine::asStrings(member(json, "FoundWords")), "found words"))
        if (std::ranges::find(play.foundWords, word) == play.foundWords.end())
            play.foundWords.push_back(word);
    const std::optional<Json> hinted = engine::parseJson(engine::asString(member(json, "HintedWords")).value_or("{}"));
    check(hinted && hinted->is_object(), "its hinted words are not an object");
    for (const auto& [word, index] : hinted->items())
        play.hintedWords[word] = need(engine::asInt(index), "hinted letter");
    // A negative count is raised to 0 rather than refused.
    play.hintsUsed = std::max(0, engine::asInt(member(json, "HintsUsed")).value_or(0));
    play.freeHintUsed = engine::asBool(member(json, "FreeHintUsed")).value_or(false);
    const Json& board = member(json, "ActiveBoard");
    // The text "null", not a JSON null, marks a play without a board. The checks below need a
    // board and are skipped then; any other value that is not an object is refused.
    if (engine::asString(board) == "null")
        return play;
    check(board.is_object(), "its board is not an object");
    play.board = readBoard(board);
    const Board& placed = *play.board;
    // The words and hints were read before the board, so they can be compared with it only now.
    for (const std::string& word : play.foundWords)
        check(std::ranges::find(placed.usedWords, word) != placed.usedWords.end(), "a found word is not on the board");
    for (const auto& [word, index] : play.hintedWords) {
        const WordPlacement* placement = placed.GetWordPlacement(word);
        // Letters count from 0: for a word of 5 letters the index may be 0 to 4.
        check(placement && index >= 0 && index < placement->length(), "a hinted word is not on the board");
    }
    // The size itself is allowed: with 8 words the index may be 0 to 8, where 8 means that none is
    // left.
    check(play.seqIndex >= 0 && play.seqIndex <= static_cast<int>(placed.usedWords.size()),
          "its next word is outside the list");
    // Only infinity and NaN fail here; a negative time passes.
    check(std::isfinite(play.timeLeft), "its time is not a number");
    return play;
}

} // namespace

std::string writeSavedPlay(const SavedPlay& play) {
    Json json = Json::object();
    // Written as text, not as a nested object, because readPlay expects a string here.
    json["ActiveLevel"] = engine::writeJson(play.level.toJson());
    json["SelectedModeIndex"] = play.selectedModeIndex;
    json["ActiveModeIndex"] = play.activeModeIndex;
    json["ActiveBoardState"] = play.boardState;
    json["ActiveSeqIndex"] = play.seqIndex;
    json["TimeLeft"] = floatNumber(play.timeLeft);
    json["FoundWords"] = play.foundWords;
    Json hinted = Json::object();
    for (const auto& [word, index] : play.hintedWords)
        hinted[word] = index;
    json["HintedWords"] = engine::writeJson(hinted);
    json["HintsUsed"] = play.hintsUsed;
    json["FreeHintUsed"] = play.freeHintUsed;
    // Without a board the text ends here, with the marker that readPlay looks for.
    if (!play.board) {
        json["ActiveBoard"] = "null";
        return engine::writeJson(json);
    }
    const Board& board = *play.board;
    Json saved = Json::object();
    saved["rowSize"] = board.rowSize;
    saved["columnSize"] = board.columnSize;
    saved["usedWords"] = board.usedWords;
    Json rows = Json::array();
    for (const std::u32string& row : board.boardCharacters) {
        Json codes = Json::array();
        // Each letter becomes its code point, so A is stored as 65 and Ñ as 209, and a row has one
        // number for each column.
        for (const char32_t c : row)
            codes.push_back(static_cast<int>(c));
        rows.push_back(std::move(codes));
    }
    saved["boardCharacters"] = std::move(rows);
    Json placements = Json::array();
    // The list of name and value pairs becomes a JSON object. The start's text has to keep the
    // row-column form with a dash, because readBoard splits it there.
    for (const WordPlacement& placement : board.wordPlacements)
        placements.push_back(Json{{"word", placement.word},
                                  {"startingPosition", placement.startingPosition.text()},
                                  {"verticalDirection", placement.verticalDirection},
                                  {"horizontalDirection", placement.horizontalDirection},
                                  {"starred", placement.starred}});
    saved["wordPlacements"] = std::move(placements);
    json["ActiveBoard"] = std::move(saved);
    return engine::writeJson(json);
}

// Both objects are made on first use and live until the program ends, so the reference stays
// valid. The language is asked on each call, so after a change the next call gives the other
// board. Any language but "es" uses the English one, under the plain key.
const SavedLevel<SavedPlay>& savedBoard() {
    // Each language keeps its own board in progress.
    static const SavedLevel<SavedPlay> english({.secureKey = kSavedBoardKey}, "WordSearchController", "board",
                                               {.write = writeSavedPlay, .read = readPlay});
    static const SavedLevel<SavedPlay> spanish({.secureKey = puzzles::key(kSavedBoardKey, "es")},
                                               "WordSearchController", "board",
                                               {.write = writeSavedPlay, .read = readPlay});
    return puzzles::language() == "es" ? spanish : english;
}

// The language only selects which object parses; both use readPlay, so the same text passes or
// fails alike.
std::optional<SavedPlay> readSavedPlay(std::string_view text) {
    return savedBoard().parse(std::string(text));
}

} // namespace WordSearch
