#pragma once

#include "core/ports/SceneType.h"
#include "engine/values/Decimal.h"
#include "engine/values/Json.h"

#include <string>
#include <vector>

class WordRegion;
struct PurchaseModel;

/// What the shared code asks whenever an answer depends on the game; App::getBehavior holds the one of the run. It
/// keeps no state. Where a game has no answer of its own to an action, the base logs that and does nothing.
class GameBehavior {
public:
    virtual ~GameBehavior() = default;

    // Scenes and the ways between them.
    /// One scene with the screens "main", "chooseLevel" and "game", rather than a lobby scene and a game scene.
    virtual bool UsesSingleScene() { return false; }
    virtual SceneType getSceneType();
    virtual void LoadScene(SceneType sceneToLoad);
    virtual void PlayGame();
    virtual void OnClickHome();
    virtual void WildWeekedOnContinue();
    virtual void ReloadGameplayLevel();

    // Levels.
    /// From 1.
    virtual int PlayerLevel();
    virtual void SetPlayerLevel(int level);
    virtual int PlayerLevelHighest();
    virtual int GetChapterIndexOffset() { return 0; }
    virtual std::string GetLevelForTracking();
    virtual std::string GetLevelNameForTracking();
    /// Stores a list of chapters that the word server sent.
    virtual void SaveLevelsFromChaptersCurrentGame(const engine::Json& chapters, const std::string& language);
    virtual void SaveAllLevelsForCurrentGame(const engine::Json& response);
    virtual bool DailyChallengeSupported() { return false; }
    /// A challenge's level is drawn among those that fit, rather than being the first.
    virtual bool RandomizedChallengeParsing() { return true; }

    // Hints. The three actions use a free one, for the tutorials.
    virtual bool SupportsHintTutorials() { return false; }
    virtual bool SupportsHintPopup() { return true; }
    virtual bool SupportsPickerHint() { return false; }
    virtual bool SupportsMegaHint() { return false; }
    virtual bool IsPickerHintActivated() { return false; }
    virtual bool DemoPopupEnabled() { return false; }
    virtual void OnClick_UseHint();
    virtual void OnClick_UseMegaHint();
    virtual void OnClick_UsePickerHint();
    /// On the current level. Throws in a game that does not count them.
    virtual int GetHintsUsed();

    // Popups, ads and the store.
    virtual bool SupportAdvancedPlayerPopup() { return true; }
    virtual bool WaitForGenerationBeforeGamePopups() { return false; }
    virtual bool ShowCoinCollectOnServerCoinAwardPopup() { return false; }
    virtual bool ShowAdsControlPopupAutomatically() { return true; }
    virtual bool AdsAllowedByScene() { return false; }
    /// Takes out, in place, the packs that this game does not sell.
    virtual std::vector<PurchaseModel>& FilterStoreCreditPacksPerGame(std::vector<PurchaseModel>& unfiltered);

    // Texts. A format has the one placeholder {0}.
    virtual std::string GetTitleFormat() { return "{0}"; }
    virtual std::string GetUrlSharePrefix();
    virtual std::string GetLocalizedEmailPopupText();
    virtual std::string StoreBonusAmountText(engine::Decimal bonusFraction);
    virtual std::string InfinityText();

    // The letter wheel and its answer board.
    virtual WordRegion* getRegion();
    virtual int GetWordPanRadius(int /*numTile*/) { return 250; }
    virtual float GetPanElipseAdjustment() { return 1; }
    virtual float SetWordTileScale(int numTile);
    /// As a part of a cell's size.
    virtual float LineWordCellGap() { return 0.08f; }

    // For testers.
    virtual std::string DebugChapterName() { return "Sr_chapter overload not set"; }
    virtual void AppendGameLevelInfo(std::string& builder);
    virtual std::string GetExtraReqWordsInfo() { return "Not Applicable to This Game."; }
    /// The name of the console's panel for this game.
    virtual std::string GetGameSpecificDebugOptions() { return "GlintvaleDebugOptionsMain"; }
    virtual void Hack_CompleteLevelBehavior();
    virtual void Hack_CompleteChapterBehavior();
    virtual void SetInfinityMode(bool setTo);
};
