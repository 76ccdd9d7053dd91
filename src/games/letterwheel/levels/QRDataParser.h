#pragma once

#include "core/base/MonoSingleton.h"
#include "games/letterwheel/levels/GameLevel.h"

#include <map>
#include <memory>

/// The source of levels, for the whole run. It keeps each language's chapters, finds the player's level among them,
/// stores the chapters that the word server sends, and picks levels at random once the player is past the last one.
/// It also keeps the word definitions that were looked up.
class QRDataParser : public MonoSingleton<QRDataParser> {
public:
    /// By chapter number.
    using Chapters = std::map<int, Chapter>;

    /// For testers: levels get no required extra words.
    bool QAHACK_NoExtraRequired = false;

    void Initialize();
    /// Reads the current language's chapters on a worker, and before that, at once, the chapter that holds the
    /// player's level. The built-in chapters are copied to the data folder first, once for each client version.
    void LoadDataIntoMemory();

    const LevelDefinition& CurrentLevel() const { return currentLevel; }
    void UpdateCurrentLevel();
    /// A level that no chapter has starts free play, and gives a random one.
    LevelDefinition TranslateLevel(int level);
    GameLevel GetGameLevelForPlayerLevel();
    static GameLevel BuildLevel(const engine::Json& level) { return parseLevel(level); }
    /// An empty record when there is no such level.
    GameLevel GetGameLevelByIndex(int chapter, int level);
    GameLevel GetRandomLevel();

    int GetNumOfChapters(int world = 0);
    int GetNumLevelsInChapter(int chapter);
    int FinalChapterIndex();
    /// The server has no more chapters, or that level is the final one or beyond it.
    bool FinishedContent(int toCompare);

    /// Of the current language.
    Chapters& chapters();
    Chapters& GetChapters(const std::string& language);
    void SetChapters(const std::string& language, Chapters table) { GetChapters(language) = std::move(table); }
    /// Entries that cannot be played, and languages that the game does not offer, are logged and left out.
    void SaveLevelsFromChaptersDict(const engine::Json& entries, const std::string& language);
    void SaveWorldData(const engine::Json& /*worlds*/) {}
    void RequestMoreChapters(int chapter);

    bool FreePlayMode() const { return freePlay; }
    void QAHACK_SetFreePlayMode(bool state) { freePlay = state; }
    const std::string& QAHACK_RanOutReason() const { return ranOutReason; }
    const std::string& QAHACK_FinishedReason() const { return finishedReason; }

    const std::map<std::string, engine::JsonBox>& getStoredWords() const { return storedWords; }
    /// The first record of a word stays.
    void StoreWord(const std::string& word, const engine::Json& record);
    void PopulateStoredWords();

    /// The tile for each slot of a tutorial level's wheel. Any other wheel keeps its tiles in order.
    static std::vector<int> GetIndexesForTutorialLevel(int level, int lettersSize,
                                                       const std::vector<std::string>& letters);
    /// For each slot, whether it may be selected: on a tutorial level's wheel, only the first word's letters.
    static std::vector<bool> GetAllowedLetters(int level, int lettersSize, const std::vector<std::string>& letters,
                                               const std::vector<int>& indexes);

protected:
    void InitMonoSingleton() override { Initialize(); }

private:
    struct Reading;

    /// A chapter of the current language by its number; null when there is none. While the worker reads, the chapter
    /// read ahead answers without waiting for it.
    const Chapter* findChapter(int index);
    /// Waits for the worker's chapters, and takes them.
    void finishReading();
    int finalLevel();
    LevelDefinition pickFreePlayLevel();
    const Chapter& pickFreePlayChapter();

    std::map<std::string, Chapters> chaptersByLanguage;
    /// While the worker reads a language's chapters.
    std::shared_ptr<Reading> reading;
    std::map<std::string, engine::JsonBox> storedWords;
    LevelDefinition currentLevel;
    int highestRequestedChapter = 0;
    bool finishedContent = false;
    bool freePlay = false;
    bool initialized = false;
    std::string ranOutReason = "False. Has not parsed any level data yet.";
    std::string finishedReason = "False. Has not checked for finished content yet.";
};
