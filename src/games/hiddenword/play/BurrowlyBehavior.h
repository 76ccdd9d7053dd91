#pragma once

#include "shell/ShellBehavior.h"

/// The hidden-word game's answers to the shell, most of them forwarded to its controller.
class BurrowlyBehavior : public ShellBehavior {
public:
    bool AdsAllowedByScene() override;
    void WildWeekedOnContinue() override { PlayGame(); }
    bool SupportsHintTutorials() override { return true; }
    std::string DebugChapterName() override;
    void AppendGameLevelInfo(std::string& builder) override;
    bool UsesSingleScene() override { return true; }
    std::string GetUrlSharePrefix() override { return "https://{0}"; }
    void OnClick_UseHint() override;
    std::string GetLevelNameForTracking() override;
    std::string GetLevelForTracking() override;
    bool DailyChallengeSupported() override { return true; }
    /// Saves the level in progress, ends a challenge and goes home; Home and Escape come here.
    void OnClickHome() override;
    void SaveAllLevelsForCurrentGame(const engine::Json& response) override;
    bool SupportAdvancedPlayerPopup() override { return false; }
    SceneType getSceneType() override;
    void Hack_CompleteLevelBehavior() override;
    void LoadScene(SceneType sceneToLoad) override;
    void PlayGame() override;
    int GetHintsUsed() override;
    bool RandomizedChallengeParsing() override { return false; }
    std::vector<HelpPage> HowToPlayPages() override;
    bool RestartAwardedLevel() override;
};
