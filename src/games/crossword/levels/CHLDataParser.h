#pragma once

#include "core/base/MonoSingleton.h"
#include "games/crossword/levels/CHLLevel.h"
#include "games/crossword/levels/PlayerVars.h"

#include <map>

/// The level records of a level file, each with its chapter and its place in the chapter (from 1) filled in where
/// the file leaves them out; records without a level number are left out. Nothing for a damaged file.
namespace Chainlet {
std::optional<std::vector<engine::Json>> readLevelFile(std::string_view text, int chapterIndex);
}

/// The crossword's source of levels and words. Levels up to 120 come from the chapter files that ship with the game,
/// copied to the data folder when the build's content changes; higher ones are generated in chapters of 20 from the
/// word lists, shaped by the player vars, which grow harder after a chapter played with few hints.
class CHLDataParser : public MonoSingletonSelfGenerating<CHLDataParser> {
public:
    static constexpr const char* PP_dataVersion = "PP_dataVersion";
    static constexpr const char* PP_Saved = "PP_SavedDataOnce";
    static constexpr const char* PP_HintsThisChapter = "PP_HintsThisChapter";
    static constexpr const char* pref_pl_vars_key = "chl_pl_vars";
    /// The build's content stamp at the last copy; a new build's content is copied again.
    static constexpr const char* PP_CopiedContent = "chl_copied_content";
    static constexpr int version = 3;

    void Initialize();
    /// A new definition on every call; an empty one, with only its number, for a level that no file holds.
    Chainlet::CHLLevel GetLevelDefinition(int level);
    Chainlet::CHLLevel GetDynamicallyGeneratedLevel(int level);
    const std::vector<std::string>& GetWordsOfLength(int length);

    int GetCurrentChapter();
    int GetCurrentChapterFirstLevel();
    int GetCurrentChapterLastLevel();
    int GetChapterOfLevel(int level);
    /// 0 for a built-in chapter without levels.
    int GetFirstLevelInChapter(int chapter);
    int GetLastLevelInChapter(int chapter);
    /// The first word of a predefined level, for the level list; empty when not known.
    std::string GetKnownFirstWord(int level);

    int LevelJustCompleted = 0, RecentChapter = 0, RecentChapterFirstLevel = 0, RecentChapterLastLevel = 0;
    void SetRecentVars();
    /// Advances the player one level; at the end of a chapter from level 120 on, adapts the player vars.
    void LevelCompleted();
    void UsedHint();
    void SaveData();
    int hintsUsedThisChapter() const { return hintsOnThisChapter; }
    const Chainlet::PlayerVars& playerVars() const { return vars; }

    void LoadPlayerVars();
    void StorePlayerVars();
    void PowerUpPlayerVars();

    std::string DebugHintsThisChapter() const;
    void Debug_ResetPlayerVars();
    void Debug_PrintPlayerVars();
    void Debug_PowerUpPlayerVars();
    float Debug_GetDesiredRequiredWords() const { return vars.desiredNumReqWords; }
    float Debug_GetRequiredWordsTotalIncrement() const;
    float Debug_GetRequiredWordsDeviation(int levelInChapter) const;
    float Debug_GetCurrentDesiredRequiredWords(int levelInChapter) const;
    void DebugProgressToChapter() { hintsOnThisChapter = 0; }

protected:
    void onCreate() override;

private:
    struct Entry {
        engine::JsonBox json;
        int chapter = 0;
        int levelInChapter = 0;
        int number = 0;
    };

    void LoadData();
    /// False when a file is missing or damaged.
    bool LoadFiles();
    void CopyResources();
    const Entry* TranslateLevel(int level) const;
    int playerLevel() const;

    std::vector<std::vector<Entry>> Chapters;
    std::map<int, std::vector<std::string>> WordsByLength;
    Chainlet::PlayerVars vars = Chainlet::PlayerVars::defaults();
    int hintsOnThisChapter = 0;
    /// The language of what was loaded.
    std::string language;
    bool initialized = false;
};
