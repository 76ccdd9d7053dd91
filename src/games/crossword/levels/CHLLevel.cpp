/*
 * Turns crossword levels into text and back, and builds them from level-file records or from bare
 * counts. LevelFromJSON and Deserialize both split their input into parts, read the numbers
 * strictly, check the grid sides and finish with withinLimits, so a level they return keeps within
 * the same bounds. Any failed step gives nothing rather than a half-filled level. Serialize and
 * Deserialize must agree on the order of eleven fields, as writePlacement and readPlacement must
 * on row, column and direction.
 */
#include "games/crossword/levels/CHLLevel.h"

#include "engine/values/Text.h"
#include "games/common/PuzzleLanguage.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Chainlet {
namespace {

// Used for lists, where an empty part means no item: "A||B" gives two parts and empty text gives
// none. The loop runs once more at the end of the text, finds nothing and stops.
std::vector<std::string> splitSkippingEmpty(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(separator, start), text.size());
        if (end > start)
            parts.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// Used where the position of a part matters, so empty parts are kept: "a##b" gives three parts and
// empty text gives one empty part.
std::vector<std::string> splitAll(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        parts.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            return parts;
        start = end + 1;
    }
}

// Takes the whole text or nothing: "12" and "-3" are read, while "12x", " 5", "+5" and empty text
// are refused.
std::optional<int> plainInt(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

/// A whole number written as a number or as text, in any of the forms 5, "5", 5.0 or " 5 ".
std::optional<int> wholeNumber(const engine::Json& value) {
    if (value.is_number_integer())
        return value.get<int>();
    std::string text;
    if (value.is_number_float())
        text = fmt::format("{}", value.get<double>());
    else if (value.is_string())
        text = value.get<std::string>();
    else
        return std::nullopt;
    // Spaces and commas are dropped wherever they stand, so "1,200" is read as 1200.
    text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == ' ' || c == ','; }), text.end());
    char* end = nullptr;
    const double number = std::strtod(text.c_str(), &end);
    // Refuses text with something left over, and fractions such as 5.5. The bound of 1e9 keeps the
    // cast below within the range of an int.
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(number) || number != std::floor(number) ||
        std::abs(number) > 1e9)
        return std::nullopt;
    return static_cast<int>(number);
}

bool gridSideFits(int side) {
    return side >= 1 && side <= CHLLevel::kLargestGridSide;
}

/// A level within what the game's own content ever holds: so many words at most, none longer than a grid side, and
/// counts that are no larger.
bool withinLimits(const CHLLevel& level) {
    const auto fits = [](const std::vector<std::string>& words, bool letters) {
        return words.size() <= static_cast<std::size_t>(CHLLevel::kMostWords) &&
               std::ranges::all_of(words, [letters](const std::string& word) {
                   // Words are held to the grid side, as they run along it; placement texts are
                   // held to 16 characters, ample for one like "10,11,1".
                   return word.size() <= static_cast<std::size_t>(letters ? CHLLevel::kLargestGridSide : 16);
               });
    };
    const auto counted = [](int count) { return count >= 0 && count <= CHLLevel::kMostWords; };
    return fits(level.FixedRequiredWords, true) && fits(level.ExtraWords, true) &&
           fits(level.FixedWordPositions, false) && counted(level.NumRequiredWords) && counted(level.NumExtraWords) &&
           counted(level.NumWordLengths);
}

std::optional<std::string> textOf(const engine::Json& record, const char* key) {
    const engine::Json& value = engine::member(record, key);
    if (!value.is_string())
        return std::nullopt;
    return value.get<std::string>();
}

} // namespace

// Leaves the word lists empty and the grid at its default size; LevelGeneration takes the empty
// list of required words as the sign to build a crossword and then sets both.
CHLLevel CHLLevel::DynamicLevel(int chapter, int levelIndex, int levelInChapter, int numWordLengths,
                                int numRequiredWords, int numExtraWords) {
    CHLLevel level;
    level.Chapter = chapter;
    level.LevelIndex = levelIndex;
    level.LevelInChapter = levelInChapter;
    level.NumWordLengths = numWordLengths;
    level.NumRequiredWords = numRequiredWords;
    level.NumExtraWords = numExtraWords;
    return level;
}

std::optional<CHLLevel> CHLLevel::LevelFromJSON(const engine::Json& record) {
    if (!record.is_object())
        return std::nullopt;
    const auto chapter = wholeNumber(engine::member(record, "c"));
    const auto index = wholeNumber(engine::member(record, "n"));
    const auto inChapter = wholeNumber(engine::member(record, "i"));
    const auto words = textOf(record, "r");
    const auto extra = wholeNumber(engine::member(record, "e"));
    const auto places = textOf(record, "m");
    const auto grid = textOf(record, "g");
    const auto lengths = wholeNumber(engine::member(record, "l"));
    // All eight keys are required here. The chapter and place may be missing from a level file
    // only because readLevelFile fills them in beforehand.
    if (!chapter || !index || !inChapter || !words || !extra || !places || !grid || !lengths)
        return std::nullopt;
    // Height comes first: "8|10" is 8 rows and 10 columns. Any other number of parts is refused.
    const std::vector<std::string> size = splitAll(*grid, '|');
    const auto height = size.size() == 2 ? plainInt(size[0]) : std::nullopt;
    const auto width = size.size() == 2 ? plainInt(size[1]) : std::nullopt;
    if (!height || !width || !gridSideFits(*height) || !gridSideFits(*width))
        return std::nullopt;
    CHLLevel level;
    level.Chapter = *chapter;
    level.LevelIndex = *index;
    level.LevelInChapter = *inChapter;
    // Packed before the split, so that the length check in withinLimits counts letters and not the
    // bytes of Ñ.
    level.FixedRequiredWords = splitSkippingEmpty(puzzles::packedWord(*words), '|');
    level.NumExtraWords = *extra;
    level.FixedWordPositions = splitSkippingEmpty(*places, '|');
    level.GridHeight = *height;
    level.GridWidth = *width;
    level.NumWordLengths = *lengths;
    // Counted from the words and not read from the record: "CAT|DOG|COW" gives 3. The extra words
    // have only a count at this point; LevelGeneration picks them later.
    level.NumRequiredWords = static_cast<int>(level.FixedRequiredWords.size());
    if (!withinLimits(level))
        return std::nullopt;
    return level;
}

std::string CHLLevel::MashStringArray(const std::vector<std::string>& strs, std::string_view joiner) {
    return engine::join(strs, joiner);
}

// An empty list leaves an empty field, so there are eleven fields whatever the level holds. A
// generated level without words yet may read "7#121#1###12#12#2#5#3#". A new or moved field must
// be matched in Deserialize.
std::string CHLLevel::Serialize() const {
    // Words are saved as they show, Ñ in full, and read back to one byte a letter.
    return fmt::format("{}#{}#{}#{}#{}#{}#{}#{}#{}#{}#{}", Chapter, LevelIndex, LevelInChapter,
                       puzzles::shown(MashStringArray(FixedRequiredWords, "|")),
                       MashStringArray(FixedWordPositions, "|"), GridHeight, GridWidth, NumWordLengths,
                       NumRequiredWords, NumExtraWords, puzzles::shown(MashStringArray(ExtraWords, "|")));
}

std::optional<CHLLevel> CHLLevel::Deserialize(std::string_view data) {
    if (data.empty())
        return std::nullopt;
    // splitAll keeps the empty fields of levels without words; dropping them would shift the later
    // fields and spoil the count of eleven.
    const std::vector<std::string> fields = splitAll(puzzles::packed(data), '#');
    if (fields.size() != 11)
        return std::nullopt;
    int numbers[8] = {};
    // The positions of the number fields; 3, 4 and 10 are lists. Slot and field differ after the
    // first three: numbers[3] comes from field 5, the height, and numbers[7] from field 9, the
    // count of extra words.
    constexpr int kNumberFields[8] = {0, 1, 2, 5, 6, 7, 8, 9};
    for (int i = 0; i < 8; ++i) {
        const auto value = plainInt(fields[static_cast<std::size_t>(kNumberFields[i])]);
        if (!value)
            return std::nullopt;
        numbers[i] = *value;
    }
    if (!gridSideFits(numbers[3]) || !gridSideFits(numbers[4]))
        return std::nullopt;
    CHLLevel level;
    level.Chapter = numbers[0];
    level.LevelIndex = numbers[1];
    level.LevelInChapter = numbers[2];
    level.FixedRequiredWords = splitSkippingEmpty(fields[3], '|');
    level.FixedWordPositions = splitSkippingEmpty(fields[4], '|');
    level.GridHeight = numbers[3];
    level.GridWidth = numbers[4];
    level.NumWordLengths = numbers[5];
    level.NumRequiredWords = numbers[6];
    level.NumExtraWords = numbers[7];
    level.ExtraWords = splitSkippingEmpty(fields[10], '|');
    // Saved text gets the same check as a level file, so a saved count of 41 is refused just as it
    // would be there.
    if (!withinLimits(level))
        return std::nullopt;
    return level;
}

// Meant for reading only, with an empty list shown as null; Deserialize can't read this form.
std::string CHLLevel::ToString() const {
    const auto array = [](const std::vector<std::string>& list) {
        return list.empty() ? std::string("null") : engine::writeJson(engine::Json(list));
    };
    return fmt::format("[CHLLevel] Chapter:{}, LevelIndex:{}, LevelInChapter:{}, FixedRequiredWords:{}, "
                       "FixedWordPositions:{}, GridHeight:{}, GridWidth:{}, NumWordLengths:{}, NumRequiredWords:{}, "
                       "NumExtraWords:{}, ExtraWords:{}",
                       Chapter, LevelIndex, LevelInChapter, array(FixedRequiredWords), array(FixedWordPositions),
                       GridHeight, GridWidth, NumWordLengths, NumRequiredWords, NumExtraWords, array(ExtraWords));
}

std::optional<Placement> readPlacement(std::string_view text) {
    const std::vector<std::string> parts = splitSkippingEmpty(text, ',');
    // Parts after the third are ignored.
    if (parts.size() < 3)
        return std::nullopt;
    const auto row = plainInt(parts[0]), column = plainInt(parts[1]), direction = plainInt(parts[2]);
    if (!row || !column || !direction)
        return std::nullopt;
    // The text gives the row first but Placement holds x first, so the two swap: "4,7,1" becomes x
    // 7, y 4, down. Any direction other than 0 becomes 1.
    return Placement{*column, *row, *direction == 0 ? 0 : 1};
}

// Takes the row before the column, so a caller holding x and y passes y first, as
// LevelGeneration::store does.
std::string writePlacement(int row, int column, int direction) {
    return fmt::format("{},{},{}", row, column, direction);
}

} // namespace Chainlet
