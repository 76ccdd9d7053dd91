#pragma once

#include "core/base/MonoSingleton.h"
#include "engine/base/Signal.h"
#include "games/wordsearch/board/Board.h"
#include "games/wordsearch/levels/LevelInfo.h"
#include "games/wordsearch/levels/LevelRules.h"
#include "games/wordsearch/play/SavedBoard.h"

#include <atomic>
#include <map>
#include <memory>
#include <optional>

namespace WordSearch {

class CharacterGrid;
class WordList;
enum class HighlightType { Word, Hint, Selection, Debug };

/// Runs the play of the word search: the level table, the play modes, the board on screen and its state, the found
/// and hinted words and the countdown of a timed mode. The scene holds one; the screens start levels on it, the grid
/// hands it every traced line, and it saves the board in progress after each found word and hint.
class WordSearchController : public MonoSingleton<WordSearchController> {
public:
    struct ModeInfo {
        enum class SortType { Random = 0, Alphabetical = 1, Length = 2 };
        std::string modeName;
        SortType sortType = SortType::Random;
        bool isTimed = false;
        bool isSequential = false;

        bool operator==(const ModeInfo&) const = default;
    };
    enum class BoardState { None = 0, Generating = 1, BoardActive = 2, Completed = 3, TimesUp = 4 };

    static constexpr const char* SavePrefsKey = kSavedBoardKey;
    static constexpr const char* SeenMysteryWordKey = "SKRSeenMysteryWord";
    static constexpr float kTimedSeconds = 90, kSecondsPerWord = 5;
    /// Paid when the last level of a chapter is completed; a board whose time runs out pays nothing.
    static constexpr int kChapterCompleteBonus = 25;
    static constexpr int MaxMysteryLevel = kMaxPredefinedLevels;

    // Set by the scene.
    engine::Ref<CharacterGrid> characterGrid;
    engine::Ref<WordList> wordList;
    std::string randomCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::vector<ModeInfo> modeInfos;
    std::vector<std::string> filterWords;
    /// For tests: the generator's budget, which otherwise keeps its default.
    std::optional<std::int64_t> generatorBudgetMilliseconds;

    std::optional<ModeInfo> SelectedMode, ActiveMode;
    std::shared_ptr<LevelInfo> ActiveLevel;
    std::optional<Board> ActiveBoard;
    BoardState ActiveBoardState = BoardState::None;
    int ActiveSeqIndex = 0;
    /// In the order found.
    std::vector<std::string> FoundWords;
    std::map<std::string, int> HintedWords;
    int HintsUsed = 0;
    bool freeHintUsed = false;
    float TimeLeft = 0;
    bool IsBoardLoadingFromSave = false;
    bool loadedCurrentLevelFromSave = false;
    bool debugPreHighlight = false;

    engine::Signal<> OnBoardStateChanged;
    engine::Signal<> OnWordFound;

    const std::vector<std::shared_ptr<LevelInfo>>& LevelInfos() const { return levelInfos; }
    int TimeLeftInSeconds() const;
    bool IsTimedMode() const { return ActiveMode && ActiveMode->isTimed; }
    bool IsSequentialMode() const { return ActiveMode && ActiveMode->isSequential; }
    bool IsBoardActive() const { return ActiveBoardState == BoardState::BoardActive; }
    int GetChapter() const { return ActiveLevel ? ActiveLevel->chapter : 0; }
    bool IsValidLevel(int levelIndex) const;
    bool IsWordFound(const std::string& word) const;

    /// From 1.
    void StartLevel(int levelIndex);
    void StartLevel(const DynamicSKRLevel& level);
    void StartLatestLevel();
    void SetSelectedMode(int modeIndex);
    void SetActiveBoardState(BoardState state);

    std::string GetWord(Position start, Position end) const;
    /// The board's word that the line spells, if it is one still to find.
    std::optional<std::string> OnWordSelected(Position start, Position end);

    /// One more letter of a word still to find; the one that reveals its last letter finds it. An empty word lets the
    /// controller choose. False when no hint was given.
    bool GiveHint(float delay, const std::string& hintedWord, bool free);
    void HighlightWordDebugCheat(bool highlightAllRemaining, bool debugHighlight);
    void DebugHighlightAll();

    void Save();
    static void DeleteSave();

    void GenerateMysteryLevelInfo(int hintsUsedLastChapter);
    std::optional<MysterLevelParsedData> GetHiddenWords(int level);
    /// The hidden words that a board of the active level gets.
    int HiddenWordsForActiveLevel();

protected:
    void InitMonoSingleton() override;
    void onStart() override;
    void onFrame() override;

private:
    void LoadSave();
    void CreateBoard(const LevelInfo& level);
    void OnBoardCreated(int request, std::optional<Board> board);
    void SetActiveBoard(Board board);
    void SetWordFound(const std::string& word, const WordPlacement& placement);
    void OnLevelComplete();
    void SetNextLevel(bool startNow);
    /// The level on the board lies behind the player's own, chosen again from the list.
    bool replaying() const;
    void TrackLevelStart();
    void TrackLevelComplete();
    void resetBoard(std::shared_ptr<LevelInfo> level);
    engine::Routine ActivateSavedBoard();
    engine::Routine HighlightSavedWords();
    engine::Routine GiveHintAnimation(float delay, Position start, Position end, std::string word);
    int modeIndex(const std::optional<ModeInfo>& mode, int none) const;

    std::vector<std::shared_ptr<LevelInfo>> levelInfos;
    std::optional<MysterySchedule> info;
    /// Boards of earlier requests are dropped when they arrive, and their runs are told to stop early.
    int boardRequest = 0;
    std::shared_ptr<std::atomic<bool>> boardCancelled;
};

} // namespace WordSearch
