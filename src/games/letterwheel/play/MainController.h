#pragma once

#include "core/player/Prefs.h"
#include "engine/base/Signal.h"
#include "engine/scene/Component.h"
#include "games/letterwheel/levels/GameLevel.h"
#include "games/letterwheel/levels/SavedLevel.h"
#include "games/letterwheel/play/SceneInstance.h"
#include "ui/audio/WGAudioController.h"

namespace engine {
class Camera;
class Label;
} // namespace engine

/// The base of the controller that each letter-wheel scene has.
class BaseController : public engine::Component {
public:
    std::string sceneName;
    WGMusicController::Type music = WGMusicController::Type::Menu;

protected:
    virtual void OnStartLogic();

    void onStart() override { OnStartLogic(); }
    void onPause(bool paused) override;
};

/// Runs one level: hands it to the wheel and the board, counts what the player does, and when it is solved pays,
/// advances the player and queues the clear popup. The scene is loaded anew for every level.
class MainController : public BaseController {
public:
    /// The scene's controller, or the challenge's while one is played. Null outside a level.
    static MainController* instance();
    /// The daily challenge plays its stages with a controller of its own, a subclass that it names here.
    template <class Alternate>
    static void RegisterAlternate() {
        instances->registerAlternate<Alternate>();
    }

    engine::Ref<engine::Label> levelNameText;
    engine::Ref<engine::Camera> mainCamera;
    GameMode gameMode = GameMode::Normal;
    GameLevel gameLevel;
    int world = 0, subWorld = 0;
    /// The level's position in its chapter.
    int level = 0;
    bool isGameComplete = false;
    bool IsFreeplayMode = false;
    int ExtraRequiredWordsUsed = 0;
    bool ExtraRequiredWordsPostPurchase = false;

    /// Also raised when the level is left for another.
    engine::Signal<> onLevelComplete;
    engine::Signal<> onHideUI, onShowUI;

    /// Only the first call counts.
    virtual void OnComplete();
    virtual void OnCompleteFreePlay();
    virtual void OnLevelClearClosed();
    void OnChapterClearClosed();
    void AdvanceLevelLogic();

    bool IsLevelComplete() const { return isGameComplete; }
    bool IsLastLevelOfChapter() const;
    bool CompletedAllKnownLevels() const;
    std::string BuildLevelName() const;

    /// The hints that a chapter may use and still count as played without any.
    static int GetHintsPerChapterThreshold();
    /// The positions of this chapter's levels that require extra words; drawn once for each chapter.
    static std::vector<int> GetExtraWordLevels();
    /// After the reward for extra words was paid: starts the count towards the next.
    static void UpdateExtraWordProgress();

    // What the player did on this level. Each change is saved.
    int HintsUsed() const { return counts.hintsUsed; }
    int HintsUsedPicker() const { return counts.pickerHintsUsed; }
    int HintsUsedMega() const { return counts.megarHintsUsed; }
    int ExtraWordsFound() const { return counts.extraWordsFound; }
    int ShufflesUsed() const { return counts.shufflesUsed; }
    bool FreeHintsUsed() const { return counts.freeHintUsed; }
    /// "|", then each answer found followed by "|".
    const std::string& WordsCompleted() const { return counts.wordsCompleted; }
    void SetHintsUsed(int count) { record(counts.hintsUsed, count); }
    void SetHintsUsedPicker(int count) { record(counts.pickerHintsUsed, count); }
    void SetHintsUsedMega(int count) { record(counts.megarHintsUsed, count); }
    void SetExtraWordsFound(int count) { record(counts.extraWordsFound, count); }
    void SetShufflesUsed(int count) { record(counts.shufflesUsed, count); }
    void SetWordsCompleted(std::string words) { record(counts.wordsCompleted, std::move(words)); }
    void SetFreeHintsUsed(bool used);
    void GetLevelTrackingProgress();
    void SaveLevelTrackingProgress() const;
    void ClearLevelTrackingProgress() const;

    void TrackLevelStart() const;
    void TrackLevelComplete() const;

    void HideUI() { onHideUI.emit(); }
    void ShowUI() { onShowUI.emit(); }
    void OnLocalize();
    void SkipToLevel(int playerLevel);
    void SkipTutorial();
    void Hack_SetLevelToLastLevelOfChapter();

protected:
    void onCreate() override;
    void OnStartLogic() override;

private:
    template <class T>
    void record(T& counter, T value) {
        counter = std::move(value);
        SaveLevelTrackingProgress();
    }
    engine::Json levelEventProperties() const;
    void queueClearPopup();

    static inline engine::Static<SceneInstance<MainController>> instances;

    savedlevel::Counts counts;
    std::string currentLanguage;
    /// The language of the level's puzzles, under whose keys its counts are kept.
    std::string levelLanguage = "en";
    bool cached_isLastLevelOfChapter = false;
};
