#pragma once

#include "engine/base/Object.h"
#include "engine/base/Signal.h"
#include "engine/base/Static.h"
#include "games/wordbuild/board/BoardData.h"

namespace Brickwise {

class BKWGameDataController;

/// Runs one level at a time: finds its definition, resumes the saved level or has a board dealt, saves after every
/// change, sells and carries out the three hints, and at victory moves the player on. It draws nothing.
class BKWGameMode : public engine::Object {
public:
    enum class LevelState { None = 0, Generating = 1, Playing = 2, Completed = 3 };

    static constexpr const char* PP_SAVE_GAME = "PP_BKW_Save";
    static constexpr const char* PP_SAVE_LEVEL = "PP_BKW_SaveLvl";
    static constexpr const char* PP_SAVE_LEVEL_TRACKING = "PP_BKW_SaveLvlTrk";

    /// Raised on every change of state, by every mode.
    static inline engine::Static<engine::Signal<LevelState>> OnLevelStateChanged;

    BKWGameMode();
    ~BKWGameMode() override;

    LevelState CurrentLevelState() const { return state; }
    const std::optional<LevelData>& ActiveLevel() const { return levelData; }
    int hintsUsed = 0;
    int freeHintsUsed = 0;
    int attempts = 0;
    bool isGameOver = false;

    void StartLevel();
    virtual std::optional<LevelData> GetLevelData() { return std::nullopt; }
    void Reset();
    virtual void SetUpLevel(std::optional<LevelData> level);
    void Save();
    bool Load(std::optional<LevelData>& level, std::optional<GameBoardState>& board);
    void DeleteSave();
    void DeleteSaveGame();

    bool CanHint() const;
    bool CanPurchaseHint() const;
    bool CanPurchaseMegaHint() const;
    bool CanPurchasePickerHint() const;
    void OnHintClicked();
    void OnMegaHintClicked();
    void OnPickerHintClicked(bool free);
    /// True when a letter went in; a board with no move to give is left as it was.
    bool OnFreeHintClicked();
    void OnFreeMegaHintClicked();
    /// Charges for, or counts, a picker hint that was carried out.
    void PurchasePickerHint(bool free);
    void Hacks_GrantWord();

    /// The shortest required word still to form.
    std::optional<std::string> GetFirstIncompleteWord() const;

    /// Subscribes to the board's events while the game screen is shown, once however often it is shown.
    void OnScreenSwitched(const std::string& outgoing, const std::string& incoming, bool isOverlay);

    virtual void OnVictory();

protected:
    void SetCurrentLevelState(LevelState next);
    void OnGameDataGenerated(const std::vector<WordRowData>& rows);
    virtual void OnWordFound(const std::string& word);
    void OnExtraWordFound(const std::string& word);
    void OnWordChecked();
    void BaseVictory();
    void PurchaseHint();
    void PurchaseMegaHint();
    void subscribe();
    void unsubscribe();

    std::optional<LevelData> levelData;
    LevelState state = LevelState::None;

private:
    engine::Ref<BKWGameDataController> subscribedTo;
    std::optional<LevelData> savedLevel;
    std::string savedLevelText;
};

/// The levels of the game in order, from the player's level.
class BKWChapterMode : public BKWGameMode {
public:
    BKWChapterMode();
    std::optional<LevelData> GetLevelData() override;
    void SetUpLevel(std::optional<LevelData> level) override;
    void OnVictory() override;
    void SkipToLevel(int level);

private:
    std::vector<LevelData> levelDatas;
};

/// The daily challenge has no levels of its own in this game; the main screen never offers it.
class BKWDailyChallenge : public BKWGameMode {};

} // namespace Brickwise
