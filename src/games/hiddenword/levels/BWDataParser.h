#pragma once

#include "core/base/MonoSingleton.h"
#include "core/economy/GameEcon.h"
#include "engine/values/Json.h"
#include "games/hiddenword/levels/PlayerVars.h"

#include <vector>

namespace Burrowly {

/// The hidden-word game's level source. Levels 1 to 120 come from eleven chapter files that ship with the game and are
/// copied to the data folder on the first run (or that the word server sends); from 121 on, levels are generated in
/// chapters of 20, shaped by the adaptive variables it also keeps.
class BWDataParser : public MonoSingletonSelfGenerating<BWDataParser> {
public:
    static constexpr int MaxPredefinedLevels = 120;
    static constexpr int levelsPerChapter = 20;
    static constexpr int builtInChapters = 10;
    static constexpr const char* PP_HintsThisChapter = "PP_HintsThisChapter";
    static constexpr const char* pref_pl_vars_key = "brw_pl_vars";
    static constexpr const char* PP_Saved = "PP_2jht_brw";
    /// The build's content stamp at the last copy; a new build's levels are copied again.
    static constexpr const char* PP_CopiedContent = "brw_copied_content";

    using Record = engine::Json;
    using Chapter = std::vector<Record>;

    // Defined beside the records' reader, so that the header needs only the declarations of JSON values.
    BWDataParser();
    ~BWDataParser() override;

    virtual void Initialize();

    int GetNumChapters();
    /// Empty for a chapter that is missing.
    const Chapter& GetLevelsForChapter(int chapter);
    int GetNumLevels(int world, int chapter);
    /// The record whose "n" is the level; null when none is.
    const Record* TranslateLevelNumberToLevel(int level);
    std::string GetLevelWord(int level);
    int GetLevelLetterButtons(int level);
    std::string GetLevelNameFromGameLevel(int level) { return std::to_string(level); }
    int GetLevelChapter(int level);
    int GetFirstLevelInChapter(int chapter);
    int GetLastLevelInChapter(int chapter);
    static std::string GetLevelGivenLetters(const std::string& word, const std::string& possibleGiven);
    /// Stores the word server's chapters, for the next start. Levels that cannot be played are left out.
    void SaveWorldData(const engine::Json& worlds);

    // Generated levels.
    int DynamicWordLengthForLevel(int level) { return vars().wordLength(level); }
    int DynamicNumLettersForLevel(int level) { return vars().numLetters(level); }
    bool DynamicGivenLetterForLevel(int level) { return vars().givenLetter(level); }
    static int DynamicChapterForLevel(int level) { return (level - 121) / levelsPerChapter + 11; }
    static int GetHintsPerChapterThreshold();
    void PowerUpPlayerVars() { vars().powerUp(); }
    void PrepPlayerVarsForNewChapter() { vars().prepForNewChapter(); }
    void LoadPlayerVars();
    void StorePlayerVars();
    std::string SerializePlayerVars() { return vars().serialize(); }
    /// False, with the variables unchanged, for a text that cannot be read.
    bool DeserializePlayerVars(const std::string& text);
    void UsedHint();
    void SaveData();
    int hintsOnThisChapter = 0;
    PlayerVars& vars();

    void Debug_ResetPlayerVars();
    void Debug_PowerUpPlayerVars();
    void Debug_PrintPlayerVars();
    std::string Debug_GetPlayerVarsDump() { return vars().dump(); }
    float Debug_GetWordLengthTotalIncrement() { return vars().desiredWordLength - *GameEcon::plvDesiredWordLengthBase; }
    float Debug_GetDesiredWordLength() { return vars().desiredWordLength; }

    /// Reads the files again on the next query.
    void reload() { initialized = false; }

private:
    void LoadData();
    void CopyResources();
    void ReadChapterFiles();

    std::vector<Chapter> Chapters;
    PlayerVars playerVars;
    /// The language of the levels read.
    std::string language;
    bool initialized = false;
};

/// Whether a level record holds what a level needs: its number, a word of 3 to 7 capitals and a button count.
bool isPlayableRecord(const engine::Json& record);
/// The playable level records of a level file's text; a damaged file, and each record that cannot be played, is
/// logged under the file's name and left out.
BWDataParser::Chapter readLevelFile(std::string_view text, const std::string& name);

} // namespace Burrowly
