/*
 * Holds the rules for filling and changing a row of tiles, and turns levels and boards into JSON
 * and back. A row starts with Initialize, is filled through AddLetterToPosition and is later
 * changed in place by UpdateLetterAtPosition. Reading back goes in two stages: levelFromJson and
 * boardFromJson check the form of each record, then boardFitsLevel checks that the two belong
 * together. In memory a letter is one byte, so text is packed when read and expanded when written.
 */
#include "games/wordbuild/board/BoardData.h"

#include "engine/base/Random.h"
#include "engine/values/Text.h"
#include "games/common/PuzzleLanguage.h"

#include <algorithm>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

using engine::Json;

namespace Brickwise {

// RowIndex prints indexInRow, the tile's place within its row.
std::string LetterData::toString() const {
    return fmt::format("[Letter: {}, IsGiven: {}, RowIndex: {}]", letter, isGiven ? "True" : "False", indexInRow);
}

WordRowData::WordRowData(const std::string& targetWord, const std::vector<LetterData>& letters, bool isWordSolved) {
    // Has to come before the solved flag and the letters, because it empties the slots and sets
    // isSolved to false.
    Initialize(targetWord);
    isSolved = isWordSolved;
    for (const LetterData& letter : letters)
        AddLetterToPosition(letter.letter, letter.indexInRow, letter.isGiven);
}

// Starts the row over: for "TO" it leaves two empty slots and 0 and 1 as the free ones.
void WordRowData::Initialize(const std::string& targetWord) {
    target = targetWord;
    slots.assign(targetWord.size(), std::nullopt);
    availableSlots.clear();
    for (int i = 0; i < static_cast<int>(targetWord.size()); ++i)
        availableSlots.push_back(i);
    isSolved = false;
}

// Empty slots are skipped without a mark, so B, a gap and E read as "BE". Only for a full row does
// a letter's place in the text equal its slot.
std::string WordRowData::GetCurrentWord() const {
    std::string word;
    for (const auto& slot : slots)
        if (slot)
            word += slot->letter;
    return word;
}

void WordRowData::AddLetterToPosition(char letter, int location, std::optional<bool> given) {
    bool isGiven = given.value_or(true);
    // A random place wins over the caller's wish: the tile is not given even if given is true.
    // With no slot free the letter is dropped.
    if (location < 0) {
        if (availableSlots.empty())
            return;
        // Picks an entry of the list, not a slot number: with slots 1 and 3 free, a draw of 0
        // means slot 1 and a draw of 1 means slot 3.
        location = availableSlots[engine::random().below(static_cast<int>(availableSlots.size()))];
        isGiven = false;
    }
    if (location >= static_cast<int>(slots.size()))
        return;
    // Taking the slot off the free list keeps a later random letter from landing on this one. For
    // a slot already filled this changes nothing, and the new letter replaces the old.
    std::erase(availableSlots, location);
    slots[location] = LetterData(letter, location, isGiven);
}

// A filled slot keeps its index, and its given status too unless a new one is passed; an empty
// slot gets a tile that is not given. Unlike AddLetterToPosition, this leaves availableSlots as it
// is.
void WordRowData::UpdateLetterAtPosition(int location, char value, std::optional<bool> givenStatus) {
    if (location < 0 || location >= static_cast<int>(slots.size()))
        return;
    if (!slots[location])
        slots[location] = LetterData(value, location, false);
    slots[location]->letter = value;
    if (givenStatus)
        slots[location]->isGiven = *givenStatus;
}

void WordRowData::SetLetterGivenStatus(int location, bool givenStatus) {
    if (location >= 0 && location < static_cast<int>(slots.size()) && slots[location])
        slots[location]->isGiven = givenStatus;
}

int WordRowData::GetAmountOfGivenLetters() const {
    return static_cast<int>(std::ranges::count_if(slots, [](const auto& slot) { return slot && slot->isGiven; }));
}

// The index test matters for rows read from JSON, whose letters carry whatever index was saved. A
// row without a target is never complete.
bool WordRowData::IsComplete() const {
    if (slots.size() != target.size() || target.empty())
        return false;
    for (int i = 0; i < static_cast<int>(slots.size()); ++i)
        if (!slots[i] || slots[i]->indexInRow != i)
            return false;
    return true;
}

std::string WordRowData::toString() const {
    std::vector<std::string> parts;
    for (const auto& slot : slots)
        parts.push_back(slot ? slot->toString() : "<color=#FF5656FF>NULL</color>");
    return fmt::format("[Word: {}, Slots: {}, Solved: {}]", target, engine::join(parts, ", "),
                       isSolved ? "True" : "False");
}

// Reads without judging: a missing number becomes 0, and IsPlayable tells whether the result can
// be used. "WE|US" under "r" becomes two words, and "1-0" under "l" the counts 1 and 0.
LevelData::LevelData(const Json& record) {
    level = engine::asInt(engine::member(record, "n")).value_or(0);
    chapter = engine::asInt(engine::member(record, "c")).value_or(0);
    levelInChapter = engine::asInt(engine::member(record, "i")).value_or(0);
    const std::string wordText = engine::toText(engine::member(record, "r"));
    for (std::string& word : engine::split(wordText, WORDS_SPLIT, engine::EmptyParts::Drop))
        words.push_back(puzzles::packedWord(word));
    for (const std::string& part :
         engine::split(engine::toText(engine::member(record, "l")), GIVEN_SPLIT, engine::EmptyParts::Drop))
        givens.push_back(engine::parseInt(part).value_or(0));
    // Needs the words already packed, since the tutorial rows are built by picking single bytes
    // from them.
    fixedWordData = GetFixedWordDataForTutorialLevel(level, words);
}

bool LevelData::IsPlayable() const {
    // There may be fewer counts than words, but not more, as each count belongs to the word at the
    // same index.
    if (words.size() < 2 || givens.size() > words.size())
        return false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        // Words have to differ because solved and remaining words are told apart by their text
        // alone.
        if (words[i].empty() || std::ranges::count(words, words[i]) > 1)
            return false;
        // A two-letter word may have 0 or 1 given letters; 2 would leave nothing to move.
        if (i < givens.size() && (givens[i] < 0 || givens[i] >= static_cast<int>(words[i].size())))
            return false;
    }
    return true;
}

std::vector<WordRowData> GetFixedWordDataForTutorialLevel(int level, const std::vector<std::string>& words) {
    // The length tests guard the reads of letters 0 and 1 below.
    if (level > 2 || words.size() < 2 || words[0].size() < 2 || words[1].size() < 2)
        return {};
    // From the words' own letters, so that each language's tutorial words work: level 1 is solved by one swap (BE|TO
    // starts as OE|TB), level 2 by two (WE|US starts as UE|SW).
    WordRowData first(words[0]), second(words[1]);
    if (level < 2) {
        first.AddLetterToPosition(words[1][1], 0, false);
        first.AddLetterToPosition(words[0][1], 1, true);
        second.AddLetterToPosition(words[1][0], 0, true);
        second.AddLetterToPosition(words[0][0], 1, false);
    } else {
        // Traced for WE and US: U and W trade places, giving WE and SU, then the two tiles of the
        // lower row trade, giving US. Only the E starts in its place, and it is the one given
        // tile.
        first.AddLetterToPosition(words[1][0], 0, false);
        first.AddLetterToPosition(words[0][1], 1, true);
        second.AddLetterToPosition(words[1][1], 0, false);
        second.AddLetterToPosition(words[0][0], 1, false);
    }
    return {first, second};
}

// Saved forms: words and letters as they show, an Ñ in full, read back to one byte a letter.

namespace {

std::vector<std::string> shownWords(const std::vector<std::string>& words) {
    std::vector<std::string> shown;
    for (const std::string& word : words)
        shown.push_back(puzzles::shown(word));
    return shown;
}

// Nothing for JSON that is not a string, so that callers can tell a missing member from an empty
// text.
std::optional<std::string> packedText(const Json& json) {
    const auto text = engine::asString(json);
    return text ? std::optional(puzzles::packed(*text)) : std::nullopt;
}

std::optional<std::vector<std::string>> packedWords(const Json& json) {
    auto words = engine::asStrings(json);
    if (words)
        for (std::string& word : *words)
            word = puzzles::packedWord(word);
    return words;
}

Json letterJson(const LetterData& letter) {
    Json json = Json::object();
    json["isGiven"] = letter.isGiven;
    json["letter"] = puzzles::shown(std::string(1, letter.letter));
    json["indexInRow"] = letter.indexInRow;
    return json;
}

std::optional<LetterData> letterFromJson(const Json& json) {
    const auto given = engine::asBool(engine::member(json, "isGiven"));
    const auto letter = packedText(engine::member(json, "letter"));
    const auto index = engine::asInt(engine::member(json, "indexInRow"));
    // The length is tested after packing: an Ñ takes two bytes in UTF-8 but one here, so testing
    // the raw text would refuse it. The index is not checked against the row; IsComplete does that
    // later.
    if (!given || !letter || letter->size() != 1 || !index)
        return std::nullopt;
    return LetterData((*letter)[0], *index, *given);
}

std::optional<WordRowData> rowFromJson(const Json& json) {
    const auto word = packedText(engine::member(json, "desiredWord"));
    const auto solved = engine::asBool(engine::member(json, "isSolved"));
    const auto available = engine::asInts(engine::member(json, "availableSlots"));
    const Json& slots = engine::member(json, "slots");
    if (!word || !solved || !available || !slots.is_array())
        return std::nullopt;
    WordRowData row;
    // Sets the target, then the saved values replace what Initialize filled in. Without the clear,
    // the saved slots of "TO" would follow two empty ones and the row would have four.
    row.Initialize(*word);
    row.isSolved = *solved;
    row.availableSlots = *available;
    row.slots.clear();
    for (const Json& slot : slots) {
        // A null stands for an empty slot and keeps its place, so the letters after it stay at
        // their own index. A letter that does not parse refuses the whole row.
        if (slot.is_null()) {
            row.slots.emplace_back();
            continue;
        }
        const auto letter = letterFromJson(slot);
        if (!letter)
            return std::nullopt;
        row.slots.emplace_back(letter);
    }
    return row;
}

} // namespace

Json toJson(const WordRowData& row) {
    Json json = Json::object();
    json["isSolved"] = row.isSolved;
    json["availableSlots"] = row.availableSlots;
    Json slots = Json::array();
    // An empty slot is written as null rather than left out, which rowFromJson relies on to
    // restore the positions.
    for (const auto& slot : row.slots)
        slots.push_back(slot ? letterJson(*slot) : Json());
    json["slots"] = std::move(slots);
    json["desiredWord"] = puzzles::shown(row.desiredWord());
    return json;
}

// These member names differ from the short ones of the level files, so a saved level is read by
// levelFromJson and not by the constructor that takes a record.
Json toJson(const LevelData& level) {
    Json json = Json::object();
    json["level"] = level.level;
    json["chapter"] = level.chapter;
    json["levelInChapter"] = level.levelInChapter;
    json["category"] = level.category;
    json["words"] = shownWords(level.words);
    json["givens"] = level.givens;
    Json fixed = Json::array();
    for (const WordRowData& row : level.fixedWordData)
        fixed.push_back(toJson(row));
    json["fixedWordData"] = std::move(fixed);
    return json;
}

Json toJson(const GameBoardState& board) {
    Json json = Json::object();
    json["remainingRequiredWords"] = shownWords(board.remainingRequiredWords);
    Json rows = Json::array();
    for (const WordRowData& row : board.activeLevelWordData)
        rows.push_back(toJson(row));
    json["activeLevelWordData"] = std::move(rows);
    return json;
}

std::optional<LevelData> levelFromJson(const Json& json) {
    LevelData level;
    const auto number = engine::asInt(engine::member(json, "level"));
    const auto chapter = engine::asInt(engine::member(json, "chapter"));
    const auto inChapter = engine::asInt(engine::member(json, "levelInChapter"));
    const auto words = packedWords(engine::member(json, "words"));
    const auto givens = engine::asInts(engine::member(json, "givens"));
    // These five members are required. A missing category becomes empty text and missing fixed
    // rows an empty list, but one bad fixed row refuses the level.
    if (!number || !chapter || !inChapter || !words || !givens)
        return std::nullopt;
    level.level = *number;
    level.chapter = *chapter;
    level.levelInChapter = *inChapter;
    level.category = engine::asString(engine::member(json, "category")).value_or("");
    level.words = *words;
    level.givens = *givens;
    if (const Json& fixed = engine::member(json, "fixedWordData"); fixed.is_array())
        for (const Json& entry : fixed) {
            auto row = rowFromJson(entry);
            if (!row)
                return std::nullopt;
            level.fixedWordData.push_back(std::move(*row));
        }
    // Comes last, when words and counts are both in place, so a level that parses but cannot be
    // dealt is refused too.
    if (!level.IsPlayable())
        return std::nullopt;
    return level;
}

// Checks only that each part parses. Whether the rows are full and hold the right letters is left
// to boardFitsLevel, which needs the level as well.
std::optional<GameBoardState> boardFromJson(const Json& json) {
    GameBoardState board;
    const auto remaining = packedWords(engine::member(json, "remainingRequiredWords"));
    const Json& rows = engine::member(json, "activeLevelWordData");
    if (!remaining || !rows.is_array())
        return std::nullopt;
    board.remainingRequiredWords = *remaining;
    for (const Json& entry : rows) {
        auto row = rowFromJson(entry);
        if (!row)
            return std::nullopt;
        board.activeLevelWordData.push_back(std::move(*row));
    }
    return board;
}

bool boardFitsLevel(const GameBoardState& board, const LevelData& level) {
    const auto& rows = board.activeLevelWordData;
    if (rows.size() != level.words.size())
        return false;
    // The level's words are copied because they are sorted below, and the level must keep its own
    // order.
    std::vector<std::string> targets, letters, words = level.words;
    for (const WordRowData& row : rows) {
        // Full rows are needed before letters are compared, as GetCurrentWord passes over gaps.
        if (!row.IsComplete())
            return false;
        targets.push_back(row.desiredWord());
        letters.push_back(row.GetCurrentWord());
    }
    // Rows may have exchanged targets, and tiles moved between rows, but the board still holds the level's words and
    // exactly their letters.
    std::ranges::sort(targets);
    std::ranges::sort(words);
    // Sorting all letters makes their places irrelevant: OE and TB join to OETB, BE and TO to
    // BETO, and both sort to BEOT. One letter too many, missing or changed makes the texts differ.
    std::string all = engine::join(letters, ""), wanted = engine::join(words, "");
    std::ranges::sort(all);
    std::ranges::sort(wanted);
    if (targets != words || all != wanted)
        return false;
    // An empty list passes, so a board whose words are all found still fits its level.
    return std::ranges::all_of(board.remainingRequiredWords,
                               [&](const std::string& word) { return std::ranges::count(words, word) == 1; });
}

} // namespace Brickwise
