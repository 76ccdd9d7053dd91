#pragma once

#include "core/base/MonoSingleton.h"
#include "engine/base/Signal.h"
#include "engine/values/Decimal.h"
#include "engine/values/Json.h"
#include "games/hiddenword/levels/LevelInfo.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace Burrowly {

class InputWord;
class SubmittedWords;
class InputLetterButtons;
class UIScreenGame_Burrowly;

/// A fixed level as its record in a level file gives it, in the chapter given; null for a record whose number is not
/// one of a fixed level.
std::shared_ptr<LevelInfo> levelOfRecord(const engine::Json& record, int chapter);

/// Runs the play of the hidden-word game: the fixed levels, the level in play and its state, the judging of guesses,
/// the hint rule, the save of the level in progress, level completion with progress and tracking, and the daily
/// challenge's stages with their guess limit. The scene holds one; the screens, the behaviour and the tutorial call it.
class BurrowlyController : public MonoSingleton<BurrowlyController> {
public:
    enum class GameState { None = 0, Loaded = 1, Generating = 2, Active = 3, Completed = 4, GameOver = 5 };

    bool debug_saves = false;
    /// The guesses of a daily-challenge stage; its tier's value replaces it.
    int AllowedWordAttempts = 5;
    engine::Ref<InputWord> inputWord;
    engine::Ref<InputLetterButtons> inputLetterButtons;
    engine::Ref<SubmittedWords> submittedWords;
    engine::Ref<engine::Node> helpButton;
    /// The screen "game", which may be out of sight.
    engine::Ref<UIScreenGame_Burrowly> gameScreenView;
    GameState gameState = GameState::None;
    bool isSaveNeeded = false;
    int hintsUsed = 0;

    engine::Signal<> onLevelComplete, onLevelStart;

    std::shared_ptr<LevelInfo> CurrentLevel;

    std::string RequiredWord() const { return CurrentLevel ? CurrentLevel->word : std::string{}; }
    int MaxWordsShown() const { return static_cast<int>(RequiredWord().size()); }
    std::string FoundUnneededLetters() const { return CurrentLevel ? CurrentLevel->foundUnneededLetters : ""; }
    void AddFoundUnneededLetter(char letter);
    bool FreeHintsUsed() const { return CurrentLevel && CurrentLevel->freeHintUsed; }
    int LevelsCount() const { return static_cast<int>(levelInfos.size()); }
    int MaxLevelsPerChapter() const { return maxLevelsPerChapter; }
    int HintsUsed() const { return hintsUsed; }
    bool isFTUX() const;
    bool isInfiniteMode() const { return !CurrentLevel || CurrentLevel->levelIndex < 0; }
    /// The challenge flag of the shell, as it stands now.
    static bool PlayingChallenge();
    /// The level in play was started as a challenge stage.
    bool playingChallengeLevel() const { return challengeLevel; }
    int ChallengeGuessesRemaining() const;
    std::filesystem::path SaveFilePath() const;
    static std::filesystem::path SaveFilePath(bool challenge);
    static std::filesystem::path SaveFilePath(bool challenge, const std::string& language);
    bool loadedLevels() const { return levelsLoaded; }

    bool IsValidLevel(int level) const;
    int GetChapterFromLevel(int level) const;
    std::string GetNameFromLevel(int level) const;
    const LevelInfo* GetLevelInfoFromLevel(int level) const;
    int GetWordLengthFromLevel(int level) const;

    void Initialize() { LoadLevels(); }
    void PlayGame();
    void StartNewLevel(int levelIndex);
    void InitializeLevel(std::shared_ptr<LevelInfo> levelInfo);
    /// True when the guess was taken: the hidden word, or a word that joins the history.
    bool SubmitWord(const std::string& word, bool legalWord);
    bool GiveHint(int& position);
    /// The shell's free hint.
    bool GiveHint();
    /// A hint would reveal a letter now: the board takes input and a slot is still open. Asking changes nothing,
    /// so a gift that waits for the board may ask as often as it likes; the tutorial levels take none.
    bool CanGiveHint() const;
    bool TryGiveHint(int& position);
    bool LevelComplete();

    void Save();
    std::shared_ptr<LevelInfo> LoadSave();
    void DeletePreviousSave();
    void HandleReturnToLobby() { Save(); }

    void SkipToLevel(int level);
    void SkipTutorial();
    std::shared_ptr<LevelInfo> GenerateDynamicLevel(int levelIndex);
    std::shared_ptr<LevelInfo> GenerateLevel();
    std::shared_ptr<LevelInfo> GenerateInfiniteLevel();

    void StartNewChallengeLevel();
    void CheckChallengeWordAttemptsGameOver();
    void HandleBuyAttempt();
    void HandleReset();

    /// The chapter reward that the last completed level paid; 0 when it paid none.
    engine::Decimal lastChapterReward() const { return chapterReward; }

    static std::string levelName(const std::string& number);

protected:
    void InitMonoSingleton() override;
    void onStart() override;
    void onDestroy() override;

private:
    void LoadLevels();
    void AddFoundWord(const std::string& word);
    void LogSaveDebug(const std::string& text) const;
    void TrackLevelStart();
    void TrackLevelComplete();
    void revealHint(int position, const std::string& reason);
    UIScreenGame_Burrowly* gameScreen() const;

    std::vector<std::shared_ptr<LevelInfo>> levelInfos;
    int maxLevelsPerChapter = 0;
    bool levelsLoaded = false;
    std::string levelsLanguage;
    /// The language of the level in play.
    std::string levelLanguage;
    bool challengeLevel = false;
    engine::Decimal chapterReward;
};

} // namespace Burrowly
