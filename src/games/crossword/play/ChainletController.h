#pragma once

#include "core/base/MonoSingleton.h"
#include "engine/base/Signal.h"
#include "games/crossword/board/Board.h"
#include "games/crossword/levels/CHLLevel.h"
#include "games/crossword/levels/LevelGeneration.h"

#include <functional>
#include <memory>
#include <optional>

namespace Chainlet {

class Grid;
class ShowWordHint_Chainlet;

/// The level's required words as fields of its grid, from their placements; a word without a readable placement is
/// logged and left out.
std::vector<Field> levelFields(const CHLLevel& level);
/// Whether every required word has a placement inside the grid, and words that cross agree on the letter they share:
/// a level that can be solved.
bool layoutHolds(const CHLLevel& level);

enum class CrosswordGameState { None = 0, Generating = 1, Playable = 2, Completed = 3, Transitioning = 4 };

/// Runs the crossword's levels: asks the level source for a definition, builds its crossword over frames within a
/// time budget, lays it on the grid, keeps the definition and the level's hint count saved, gives hints, and moves
/// the level through its states, which the game screen follows.
class ChainletController : public MonoSingleton<ChainletController> {
public:
    static constexpr const char* LevelSaveKey = "chl_level_save";
    static constexpr const char* HintsUsedKey = "chl_hints_used";

    engine::Ref<Grid> XwordGrid;
    CrosswordGameState gameState = CrosswordGameState::None;
    std::optional<CHLLevel> CurrentLevel;
    int hintsUsed = 0;
    /// For tests and the bench: how generation shares the frames, and the clock it reads (the game's when empty).
    GenerationBudget budget;
    std::function<double()> generationClock;

    engine::Signal<> onLevelStart;
    engine::Signal<CrosswordGameState> OnGameStateChanged;

    /// Shows the play screen and begins the saved level, or the player's.
    void PlayGame();
    void LoadAndBeginLevel();
    void BeginGeneratingLevel(CHLLevel levelInfo);
    void StartLevel();
    void Save();
    void Load();
    void OnLevelComplete();
    void SetCurrentGameState(CrosswordGameState state);
    /// Reveals one letter, at no cost; the hint button charges. False when no cell is left to reveal.
    bool GiveHint();
    /// Every placed word back to the bank; hinted letters stay.
    void ResetLevel();
    void ClearPreviousGame();
    /// Moves the player to a level and begins it afresh: the saved level and its letters are dropped.
    void SkipToLevel(int level);
    int GetGridCellSize() const;
    int GetTotalWordsForCurrentLevel() const;
    bool isFTUX() const;
    bool generating() const { return gameState == CrosswordGameState::Generating; }
    /// Frames that the last generation took, for the bench and the tests.
    int lastGenerationFrames() const { return generationFrames; }
    /// The next level's crossword is being built, or waits, while the level-clear shows: for the tests.
    bool preparingNextLevel() const { return ahead != nullptr; }

    void Hack_CompleteLevel();
    void Hack_RestartLevel();
    bool Hack_GiveWord();
    void Hack_GenerateChapterTest();
    bool testChapterGen = false;

protected:
    void onCreate() override;
    void onFrame() override;
    void onDestroy() override;

private:
    /// A definition as the level source gave it, the same definition being completed, and its generation.
    struct Preparation {
        Preparation(CHLLevel asked, engine::Random& random, GenerationBudget budget, std::function<double()> clock);
        /// The generation fills in this object's own level, so it stays where it was made.
        Preparation(const Preparation&) = delete;
        CHLLevel asked;
        CHLLevel level;
        std::string language;
        LevelGeneration generation;
    };

    engine::Routine GenerateForCurrentLevel(int request, std::shared_ptr<Preparation> preparation);
    /// Builds the next level's crossword ahead, a frame's share at a time, until that level begins or it is dropped.
    engine::Routine PrepareNextLevel(std::shared_ptr<Preparation> preparation);
    void prepareNextLevel();
    engine::Routine GenerateWholeChapter();
    void TrackLevelStart();
    void TrackLevelComplete();

    int generationRequest = 0;
    int generationFrames = 0;
    std::shared_ptr<Preparation> ahead;
};

} // namespace Chainlet
