#pragma once

#include "core/base/MonoSingleton.h"
#include "engine/values/Json.h"
#include "games/common/ChapteredLevels.h"
#include "games/wordbuild/board/BoardData.h"
#include "games/wordbuild/levels/LevelRules.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace Brickwise {

/// Words one after another in one text, with where each begins: a fraction of what as many strings take.
class WordList {
public:
    std::size_t size() const { return starts.size() - 1; }
    bool empty() const { return size() == 0; }
    std::string_view operator[](std::size_t at) const {
        return std::string_view(letters).substr(starts[at], starts[at + 1] - starts[at]);
    }
    void add(std::string_view word) {
        letters += word;
        starts.push_back(static_cast<std::uint32_t>(letters.size()));
    }
    /// Room for about this many letters and words.
    void reserve(std::size_t letterCount, std::size_t wordCount) {
        letters.reserve(letterCount);
        starts.reserve(wordCount + 1);
    }
    void shrinkToFit() {
        letters.shrink_to_fit();
        starts.shrink_to_fit();
    }

private:
    std::string letters;
    std::vector<std::uint32_t> starts{0};
};

/// A fixed level as its record in a level file gives it; nothing, logged, for one that no board can be dealt from.
std::optional<LevelData> predefinedLevel(const ChapteredLevels::Entry& record);

/// The word-building game's level source. Levels 1 to 120 come from the chapter files that ship with the game, copied
/// to the data folder on the first run; higher ones are generated in chapters of 12 from the category word lists, at a
/// difficulty that rises after each chapter played with few hints. Its word lists by length decide what is an extra
/// word. Everything is loaded on first use.
class BKWDataParser : public MonoSingletonSelfGenerating<BKWDataParser> {
public:
    static constexpr const char* PP_SavedDataOnce = kContentCopiedKey;
    /// The build's content stamp at the last copy; a new build's content is copied again.
    static constexpr const char* PP_CopiedContent = "bkw_copied_content";
    static constexpr const char* PP_HintsThisChapter = "PP_HintsThisChapter";
    static constexpr const char* PP_LevelDifficulty = "PP_LevelDifficulty";
    static constexpr const char* PP_ChapterGivens = "PP_ChapterGivens";
    static constexpr const char* PP_UsedCategories = "PP_UsedCategories";

    void Initialize();
    bool initialized() const { return loaded; }

    LevelData GetLevelDefinition(int level);
    /// Nothing for a level that the files lack or hold in a form that cannot be dealt.
    std::optional<LevelData> GetPredefinedLevel(int level);
    LevelData GetDynamicallyGeneratedLevel(int level);

    int GetLastLevelInChapter(int chapter);
    int GetNumLevelsPerChapter(int chapter);
    int GetNumChapters();
    int GetChapterForPlayerLevel(int level);
    /// The first level of a chapter, for the level list.
    int GetFirstLevelInChapter(int chapter);

    const WordList& GetExtraWordsOfLength(int length);
    /// Whether the length list holds the word; upper case, as the lists are.
    bool IsListedWord(const std::string& word);
    std::vector<std::string> GetWordsListFromCategory(const std::string& category, int wordLength);
    std::string GetRandomUnusedCategory();
    std::vector<std::string> GetRandomWords(const std::string& category, const std::vector<int>& lengths);

    float LevelDifficulty() const { return state.levelDifficulty; }
    const std::vector<int>& ChapterGivenLetters() const { return state.chapterGivenLetters; }
    const AdaptiveState& Adaptive() const { return state; }
    void LevelCompleted(int hintsUsed, const std::string& category, int chapter, int levelCompleted);

    void SaveData();
    void LoadData();
    /// For the console: puts the adaptive state back to a new player's.
    void Debug_Reset();

private:
    void LoadAllData();
    void LoadLengths();
    void ensureLengths();
    void LoadCategories();

    ChapteredLevels chapters{
        GeneratedChapterRule{NUM_PREDEFINED_LEVELS, BUILT_IN_CHAPTERS + 1, LEVELS_PER_GENERATED_CHAPTER},
        "BKWDataParser"};
    std::map<int, WordList> diffLengthWords;
    /// For each length, the places in its list in alphabetical order.
    std::map<int, std::vector<std::uint32_t>> alphabetical;
    std::vector<std::pair<std::string, std::map<std::string, std::vector<std::string>>>> categories;
    AdaptiveState state;
    /// The language of what was loaded.
    std::string language;
    bool loaded = false;
    bool lengthsLoaded = false;
};

} // namespace Brickwise
