#pragma once

#include "core/base/MonoSingleton.h"
#include "games/common/ChapteredLevels.h"
#include "games/wordsearch/levels/LevelInfo.h"
#include "games/wordsearch/levels/LevelRules.h"

namespace engine {
class Random;
}

namespace WordSearch {
/// The categories' words, by category id.
using Categories = std::vector<std::pair<std::string, CategoryWords>>;
/// A predefined level as its record in a level file gives it, its words drawn from its category; nothing for a
/// record that lacks its count of hidden words.
std::optional<DynamicSKRLevel> readPredefinedLevel(const ChapteredLevels::Entry& entry, const Categories& categories,
                                                   engine::Random& random);
} // namespace WordSearch

/// The word search's level source. Levels 1 to 120 come from the chapter files that ship with the game, copied to the
/// data folder on the first run; higher ones are generated in chapters of 20 from the category word lists, with a grid
/// that grows after each chapter played without a paid hint. It also remembers the recent categories.
class SKRDataParser : public MonoSingletonSelfGenerating<SKRDataParser> {
public:
    static constexpr const char* PP_Saved = kContentCopiedKey;
    static constexpr const char* PP_HintsThisChapter = kHintsThisChapterKey;
    static constexpr const char* PP_UsedCategories = "PP_UsedCategories";
    /// The build's content stamp at the last copy; a new build's content is copied again.
    static constexpr const char* PP_CopiedContent = "skr_copied_content";
    static constexpr int builtInChapters = 10;

    /// Loads the data on first use.
    DynamicSKRLevel GetLevelDefinition(int level);
    DynamicSKRLevel GetPredefinedLevel(int level);
    DynamicSKRLevel GetDynamicallyGeneratedLevel(int level);

    /// Called once for each completed board, before the player level rises.
    void LevelCompleted(int hintsUsed, const std::string& category, int chapter, int levelCompleted);

    /// The last level of a chapter; 0 for a chapter that has none.
    int GetLastLevelInChapter(int chapter);
    /// The level after the previous chapter's last.
    int GetFirstLevelInChapter(int chapter);
    int GetNumLevelsPerChapter(int chapter);
    int GetChapterForPlayerLevel(int level);
    /// The grid size that a level is known to have without drawing its words; 0 when it is not known yet.
    int GetKnownGridSize(int level);
    std::string GetKnownCategory(int level);
    int GetNumChapters();

    bool MysteryWordIncrement();
    int hintsUsedOnThisChapter() const { return adaptation.hintsThisChapter; }
    float desiredGridSize() const { return desiredSize; }
    std::vector<std::string> GetAllCategoriesIds();
    const std::vector<std::string>& UsedCategories() const { return usedCategories; }

    std::string DebugDynamicGridSize() const;
    std::string DebugHintsThisChapter() const;
    std::string DebugUsedCategories() const;
    DynamicSKRLevel DebugGetLevelForCategory(const std::string& category);
    void CheckForLevelsInconsistency();

protected:
    void onCreate() override;

private:
    using Entry = ChapteredLevels::Entry;

    void Initialize();
    void LoadData();
    /// False when a file was damaged.
    bool LoadCategoriesInMemory();
    /// Once a run: copies the build's files again over damaged or outdated copies, and reads them anew.
    bool ReloadCopies(const std::string& why);
    void SaveData();
    std::optional<DynamicSKRLevel> buildPredefined(const Entry& entry);

    ChapteredLevels levels{WordSearch::kGeneratedChapters, "SKRDataParser"};
    WordSearch::Categories Categories;
    std::vector<std::string> usedCategories;
    float desiredSize = 10;
    ChapterAdaptation adaptation;
    /// The language of what was loaded.
    std::string language;
    bool initialized = false;
    bool reloaded = false;
};
