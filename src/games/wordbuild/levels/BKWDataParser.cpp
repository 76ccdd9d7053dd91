#include "games/wordbuild/levels/BKWDataParser.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/storage/Files.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Resources.h"
#include "engine/values/Text.h"
#include "games/common/PuzzleLanguage.h"

#include <algorithm>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <numeric>
#include <utility>

namespace fs = std::filesystem;

namespace Brickwise {
namespace {

constexpr const char* kResourceFolder = "game/Brickwise/";
constexpr std::array kLengthKeys{"3", "4", "5", "6", "7", "8"};
/// Draws of a word or a category that may be refused before the draw takes what is left.
constexpr int kDrawTries = 50;

std::vector<fs::path> textFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const fs::path& file : engine::listFiles(folder))
        if (file.extension() == ".txt")
            files.push_back(file);
    return files;
}

} // namespace

void BKWDataParser::Initialize() {
    // A change of the player's language reads that language's levels and words.
    if (loaded && language == puzzles::language())
        return;
    language = puzzles::language();
    LoadAllData();
    loaded = true;
}

void BKWDataParser::LoadAllData() {
    // Level files of an older version move into their folder before the copy.
    const std::string languageFolder = puzzles::folder(language);
    const fs::path folder = levelFilesFolder(languageFolder);
    const ContentCopy copy{kResourceFolder + languageFolder,
                           {{"Levels", languageFolder + kLevelFilesFolder},
                            {"Lengths", languageFolder + "Lengths"},
                            {"Categories", languageFolder + "Categories"}},
                           puzzles::key(PP_CopiedContent, language)};
    copyContentOnce(copy);
    // A damaged copy is mended from the build's own files, once.
    if (!chapters.load(folder)) {
        engine::logWarning("[BKWDataParser] A copied level file is damaged. Reloading Data");
        forgetContentCopy();
        copyContentOnce(copy);
        chapters.load(folder);
    }
    // The length lists, the largest of the files, wait until a board first asks for them.
    lengthsLoaded = false;
    LoadCategories();
    state.usedCategories =
        engine::asStrings(
            engine::parseJson(engine::securePrefs().getString(PP_UsedCategories, "[]")).value_or(engine::Json::array()))
            .value_or(std::vector<std::string>{});
    LoadData();
}

namespace {

/// Adds the words of a length list to the list given, upper case, read straight from its text: as a JSON value, a list
/// of tens of thousands of words would take several times what the words themselves take, beside them. False for any
/// other text, which may have added some.
bool readWordList(std::string_view text, WordList& words) {
    struct Words : nlohmann::json_sax<nlohmann::json> {
        explicit Words(WordList& words) : words(words) {}
        WordList& words;
        int depth = 0;
        bool string(string_t& word) override {
            words.add(puzzles::packedWord(word));
            return depth == 1;
        }
        bool start_array(std::size_t) override { return ++depth == 1; }
        bool end_array() override { return --depth == 0; }
        bool null() override { return false; }
        bool boolean(bool) override { return false; }
        bool number_integer(number_integer_t) override { return false; }
        bool number_unsigned(number_unsigned_t) override { return false; }
        bool number_float(number_float_t, const string_t&) override { return false; }
        bool binary(binary_t&) override { return false; }
        bool start_object(std::size_t) override { return false; }
        bool key(string_t&) override { return false; }
        bool end_object() override { return false; }
        bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }
    } list(words);
    // No more words than pairs of quotes, nor letters than the text has bytes.
    words.reserve(text.size(), static_cast<std::size_t>(std::ranges::count(text, '"') / 2));
    const bool sound = nlohmann::json::sax_parse(text.begin(), text.end(), &list);
    words.shrinkToFit();
    return sound;
}

} // namespace

void BKWDataParser::LoadLengths() {
    diffLengthWords.clear();
    alphabetical.clear();
    for (const fs::path& file : textFiles(engine::dataFolder() / puzzles::folder(language) / "Lengths")) {
        const auto length = engine::parseInt(file.stem().string());
        WordList words;
        if (!length || !readWordList(engine::readFile(file).value_or(""), words)) {
            engine::logError("[BKWDataParser] The word list " + file.filename().string() + " is damaged.");
            continue;
        }
        WordList& list = diffLengthWords[*length];
        if (list.empty())
            list = std::move(words);
        else
            for (std::size_t at = 0; at < words.size(); ++at)
                list.add(words[at]);
    }
    // The lists keep their order for the random picks; a sorted index of each finds a word without a second copy of
    // every word.
    for (const auto& [length, list] : diffLengthWords) {
        std::vector<std::uint32_t>& order = alphabetical[length];
        order.resize(list.size());
        std::iota(order.begin(), order.end(), 0u);
        std::ranges::sort(order, {}, [&list](std::uint32_t at) { return list[at]; });
    }
}

void BKWDataParser::LoadCategories() {
    categories.clear();
    for (const fs::path& file : textFiles(engine::dataFolder() / puzzles::folder(language) / "Categories")) {
        const auto json = engine::parseJson(engine::readFile(file).value_or(""));
        if (!json || !json->is_object()) {
            engine::logError("[BKWDataParser] The category file " + file.filename().string() + " is damaged.");
            continue;
        }
        std::map<std::string, std::vector<std::string>> words;
        for (const char* key : kLengthKeys)
            if (auto list = engine::asStrings(engine::member(*json, key))) {
                for (std::string& word : *list)
                    word = puzzles::packedWord(word);
                words[key] = std::move(*list);
            }
        categories.emplace_back(file.stem().string(), std::move(words));
    }
}

void BKWDataParser::LoadData() {
    state.hintsOnThisChapter = engine::securePrefs().getInt(PP_HintsThisChapter, state.hintsOnThisChapter);
    state.levelDifficulty = engine::securePrefs().getFloat(PP_LevelDifficulty, DEFAULT_LEVEL_DIFFICULTY);
    state.chapterGivenLetters =
        engine::asInts(
            engine::parseJson(engine::securePrefs().getString(PP_ChapterGivens, "[]")).value_or(engine::Json::array()))
            .value_or(std::vector<int>{});
    if (state.chapterGivenLetters.empty())
        state.chapterGivenLetters.assign(GIVEN_WORDS_LIST.begin(), GIVEN_WORDS_LIST.end());
}

void BKWDataParser::SaveData() {
    engine::securePrefs().setInt(PP_HintsThisChapter, state.hintsOnThisChapter);
    engine::securePrefs().setFloat(PP_LevelDifficulty, state.levelDifficulty);
    engine::securePrefs().setString(PP_ChapterGivens, engine::writeJson(engine::Json(state.chapterGivenLetters)));
    engine::securePrefs().setString(PP_UsedCategories, engine::writeJson(engine::Json(state.usedCategories)));
}

void BKWDataParser::Debug_Reset() {
    Initialize();
    state = AdaptiveState{};
    SaveData();
}

LevelData BKWDataParser::GetLevelDefinition(int level) {
    Initialize();
    if (level <= NUM_PREDEFINED_LEVELS)
        if (auto predefined = GetPredefinedLevel(level))
            return *predefined;
    return GetDynamicallyGeneratedLevel(level);
}

std::optional<LevelData> BKWDataParser::GetPredefinedLevel(int level) {
    Initialize();
    const ChapteredLevels::Entry* record = chapters.find(level);
    return record ? predefinedLevel(*record) : std::nullopt;
}

std::optional<LevelData> predefinedLevel(const ChapteredLevels::Entry& record) {
    LevelData data(*record.json);
    data.chapter = record.chapter;
    data.levelInChapter = record.levelInChapter;
    if (!data.IsPlayable()) {
        // One word, a repeated word, or a word given whole: no board can be dealt from it.
        engine::logError(
            fmt::format("[BKWDataParser] Level {} cannot be dealt; a generated one stands in.", record.level));
        return std::nullopt;
    }
    return data;
}

LevelData BKWDataParser::GetDynamicallyGeneratedLevel(int level) {
    Initialize();
    LevelData data;
    data.level = level;
    if (level > NUM_PREDEFINED_LEVELS) {
        data.chapter = generatedChapter(level);
        data.levelInChapter = generatedSlot(level);
    } else {
        // Stands in for a fixed level that the files lack.
        data.chapter = GetChapterForPlayerLevel(level);
        data.levelInChapter = std::max(1, level - GetFirstLevelInChapter(data.chapter) + 1);
    }
    const int value = difficultyValue(state.levelDifficulty, std::clamp(data.levelInChapter, 1, 12));
    const auto& combinations = lengthCombinations(value);
    const std::vector<int>& lengths = combinations[engine::random().below(static_cast<int>(combinations.size()))];
    data.category = GetRandomUnusedCategory();
    data.words = GetRandomWords(data.category, lengths);
    // A category short of words of these lengths (Spanish has few of three letters) hands the board to one that has.
    for (auto other = categories.begin(); other != categories.end() && !data.IsPlayable(); ++other) {
        data.category = other->first;
        data.words = GetRandomWords(data.category, lengths);
        data.givens.assign(data.words.size(), 0);
    }
    data.givens = givenLetterList(state.chapterGivenLetters, data.words.size(), engine::random());
    for (std::size_t i = 0; i < data.words.size(); ++i)
        data.givens[i] = std::min(data.givens[i], static_cast<int>(data.words[i].size()) - 1);
    if (!data.IsPlayable()) {
        // Word lists too short for these lengths: the shortest words there are still make a board.
        engine::logError(fmt::format("[BKWDataParser] Not enough words for level {}.", level));
        data.words = {"CAT", "DOG"};
        data.givens = {0, 0};
    }
    return data;
}

int BKWDataParser::GetLastLevelInChapter(int chapter) {
    Initialize();
    return chapters.lastLevelInChapter(chapter);
}

int BKWDataParser::GetNumLevelsPerChapter(int chapter) {
    Initialize();
    return chapters.levelsInChapter(chapter);
}

int BKWDataParser::GetNumChapters() {
    Initialize();
    return static_cast<int>(chapters.chapters().size());
}

int BKWDataParser::GetChapterForPlayerLevel(int level) {
    Initialize();
    return chapters.chapterOf(level);
}

int BKWDataParser::GetFirstLevelInChapter(int chapter) {
    Initialize();
    return chapters.firstLevelInChapter(chapter);
}

void BKWDataParser::ensureLengths() {
    Initialize();
    if (!std::exchange(lengthsLoaded, true))
        LoadLengths();
}

const WordList& BKWDataParser::GetExtraWordsOfLength(int length) {
    ensureLengths();
    static const WordList none;
    const auto found = diffLengthWords.find(length);
    return found == diffLengthWords.end() ? none : found->second;
}

bool BKWDataParser::IsListedWord(const std::string& word) {
    ensureLengths();
    for (const auto& [length, order] : alphabetical) {
        const WordList& list = diffLengthWords.at(length);
        const auto found =
            std::ranges::lower_bound(order, std::string_view(word), {}, [&list](std::uint32_t at) { return list[at]; });
        if (found != order.end() && list[*found] == word)
            return true;
    }
    return false;
}

std::vector<std::string> BKWDataParser::GetWordsListFromCategory(const std::string& category, int wordLength) {
    Initialize();
    const std::string key = std::to_string(wordLength);
    for (const auto& [name, words] : categories)
        if (name == category) {
            if (const auto found = words.find(key); found != words.end())
                return found->second;
            break;
        }
    const WordList& listed = GetExtraWordsOfLength(wordLength);
    std::vector<std::string> words;
    words.reserve(listed.size());
    for (std::size_t at = 0; at < listed.size(); ++at)
        words.emplace_back(listed[at]);
    return words;
}

std::string BKWDataParser::GetRandomUnusedCategory() {
    Initialize();
    if (categories.empty())
        return {};
    const auto used = [&](const std::string& name) {
        return std::ranges::find(state.usedCategories, name) != state.usedCategories.end();
    };
    std::vector<std::string> unused;
    for (const auto& [name, words] : categories)
        if (!used(name))
            unused.push_back(name);
    // With every category used lately, the least recent one comes back.
    if (unused.empty()) {
        for (const std::string& name : state.usedCategories)
            if (std::ranges::any_of(categories, [&](const auto& entry) { return entry.first == name; }))
                return name;
        return categories.front().first;
    }
    return unused[engine::random().below(static_cast<int>(unused.size()))];
}

std::vector<std::string> BKWDataParser::GetRandomWords(const std::string& category, const std::vector<int>& lengths) {
    std::vector<std::string> words;
    for (const int length : lengths) {
        const auto fresh = [&](const std::string& word) {
            return !word.empty() && std::ranges::find(words, word) == words.end();
        };
        std::vector<std::string> pool = GetWordsListFromCategory(category, length);
        std::erase_if(pool, [&](const std::string& word) { return !fresh(word); });
        // A category short of words of this length lends from the length list.
        if (pool.empty()) {
            const auto& listed = GetExtraWordsOfLength(length);
            for (int i = 0; i < kDrawTries && pool.empty() && !listed.empty(); ++i)
                if (const std::string word(listed[engine::random().below(static_cast<int>(listed.size()))]);
                    fresh(word))
                    pool.push_back(word);
        }
        if (pool.empty())
            continue;
        // In capitals already, one byte a letter, as the lists are read.
        words.push_back(pool[engine::random().below(static_cast<int>(pool.size()))]);
    }
    return words;
}

void BKWDataParser::LevelCompleted(int hintsUsed, const std::string& category, int chapter, int levelCompleted) {
    Initialize();
    if (Brickwise::levelCompleted(state, hintsUsed, category, levelCompleted == GetLastLevelInChapter(chapter)))
        SaveData();
}

} // namespace Brickwise
