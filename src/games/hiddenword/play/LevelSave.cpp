/*
 * Turns a level into JSON text and rebuilds one from such text. Writing passes words and letters
 * through puzzles::shown, and reading passes them through puzzles::packed, so play works on one
 * byte per letter. The reader first copies the fields, then checks them against the word, which
 * therefore has to pass first. A bad word, button count, pool or set of given letters refuses the
 * whole save with a message, while bad guesses and absent letters are just dropped.
 */
#include "games/hiddenword/play/LevelSave.h"

#include "engine/values/Json.h"
#include "games/common/PuzzleLanguage.h"
#include "games/common/Utilities.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Burrowly {
namespace {

/// Its Ñ as the one byte that play keeps.
std::string savedTextOf(const engine::Json& object, const char* key) {
    return puzzles::packed(engine::asString(engine::member(object, key)).value_or(""));
}

// A field that yields no integer reads as 0, so a save without LevelLetters is refused later by
// the button count check.
int savedIntOf(const engine::Json& object, const char* key) {
    return engine::asInt(engine::member(object, key)).value_or(0);
}

} // namespace

std::string writeLevelSave(LevelInfo& level) {
    engine::Json data = engine::Json::object();
    // Saved as text, its Ñ as the letter.
    data["LevelWord"] = puzzles::shown(level.word);
    data["LevelName"] = level.name;
    data["LevelIndex"] = level.levelIndex;
    data["LevelChapterIndex"] = level.levelChapterIndex;
    data["LevelChapter"] = level.chapter;
    data["LevelLetters"] = level.numberOfLetterButtons;
    data["LevelLetterPool"] = puzzles::shown(level.letterPool());
    data["LevelGivenLetters"] = puzzles::shown(level.givenLetters);
    engine::Json found = engine::Json::array();
    for (const std::string& word : level.foundWords)
        found.push_back(puzzles::shown(word));
    data["FoundWords"] = std::move(found);
    data["LevelFoundUnneededLetters"] = puzzles::shown(level.foundUnneededLetters);
    data["LevelFreeHintUsed"] = level.freeHintUsed;
    data["LevelWordAttempts"] = level.wordsAttempted;
    return WordSearch::Utilities::ConvertToJsonString(data, false);
}

LoadedLevel readLevelSave(const std::string& text) {
    const auto json = engine::parseJson(text);
    if (!json || !json->is_object())
        return {std::nullopt, "Could not parse json save game"};
    LevelInfo level;
    level.word = savedTextOf(*json, "LevelWord");
    level.name = savedTextOf(*json, "LevelName");
    level.levelIndex = savedIntOf(*json, "LevelIndex");
    level.levelChapterIndex = savedIntOf(*json, "LevelChapterIndex");
    level.chapter = savedIntOf(*json, "LevelChapter");
    level.numberOfLetterButtons = savedIntOf(*json, "LevelLetters");
    level.givenLetters = savedTextOf(*json, "LevelGivenLetters");
    level.foundUnneededLetters = savedTextOf(*json, "LevelFoundUnneededLetters");
    level.freeHintUsed = engine::asBool(engine::member(*json, "LevelFreeHintUsed")).value_or(false);
    level.wordsAttempted = savedIntOf(*json, "LevelWordAttempts");
    const std::string pool = savedTextOf(*json, "LevelLetterPool");
    // The text is already packed, so this byte count is also the number of letters, and the later
    // length checks and indexing rely on that.
    const int length = static_cast<int>(level.word.size());
    if (length < kShortestWord || !isCapitalWord(level.word))
        return {std::nullopt, "[Load] Error: Loaded word was less than 3 characters"};
    if (length > kLongestWord)
        return {std::nullopt,
                fmt::format("[Load] Error: Loaded word {} is longer than {} letters", level.word, kLongestWord)};
    if (level.numberOfLetterButtons < length)
        return {std::nullopt, fmt::format("[Load] Error: Loaded number of buttons ({}) is less than word legnth ({})",
                                          level.numberOfLetterButtons, length)};
    if (static_cast<int>(pool.size()) > kMostButtons || (!pool.empty() && !isCapitalWord(pool)))
        return {std::nullopt, fmt::format("[Load] Error: Loaded letter pool '{}' is not up to {} letters A to Z", pool,
                                          kMostButtons)};
    // A blank marks a slot with no letter given. Empty text becomes one blank per slot, five for a
    // five-letter word.
    if (level.givenLetters.empty())
        level.givenLetters.assign(length, ' ');
    // Equal lengths keep the indexing in the loop below within both strings.
    if (static_cast<int>(level.givenLetters.size()) != length)
        return {std::nullopt, "[Load] Error: Loaded given letters do not match the word"};
    // For CRANE, "C  N " passes because C and N stand in their own slots, while " C   " is
    // refused.
    for (int i = 0; i < length; ++i)
        if (level.givenLetters[i] != ' ' && level.givenLetters[i] != level.word[i])
            return {std::nullopt, "[Load] Error: Loaded given letters do not match the word"};
    // The order of the guesses and any repeats are kept. A missing list gives an empty history.
    for (const std::string& text :
         engine::asStrings(engine::member(*json, "FoundWords")).value_or(std::vector<std::string>{}))
        if (const std::string guess = puzzles::packed(text);
            static_cast<int>(guess.size()) == length && isCapitalWord(guess))
            level.foundWords.push_back(guess);
    // Built apart because the loop is still walking the loaded string. For CRANE, a loaded "SSCT"
    // becomes "ST": the second S is a repeat and C is in the word.
    std::string absent;
    for (char letter : level.foundUnneededLetters)
        if (isCapitalWord(std::string(1, letter)) && level.word.find(letter) == std::string::npos &&
            absent.find(letter) == std::string::npos)
            absent += letter;
    level.foundUnneededLetters = absent;
    // A save with an empty pool is still accepted, and setLetterPool is then not called.
    if (!pool.empty()) {
        level.setLetterPool(pool);
        // One copy of a letter in the pool serves all its places in the word, so APPLE needs only
        // one P.
        for (char letter : level.word)
            if (pool.find(letter) == std::string::npos)
                return {std::nullopt,
                        fmt::format("[Load] Error: Letter pool does not contain letters needed to complete the level "
                                    "({}/{})",
                                    level.word, pool)};
    }
    return {std::move(level), {}};
}

} // namespace Burrowly
