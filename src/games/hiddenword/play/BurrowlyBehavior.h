#pragma once

#include "shell/frame/SingleScreenBehavior.h"

/// The hidden-word game's answers to the shell, most of them forwarded to its controller.
class BurrowlyBehavior : public SingleScreenBehavior {
public:
    void WildWeekedOnContinue() override { PlayGame(); }
    bool SupportsHintTutorials() override { return true; }
    std::string DebugChapterName() override;
    void AppendGameLevelInfo(std::string& builder) override;
    std::string GetUrlSharePrefix() override { return "https://{0}"; }
    void OnClick_UseHint() override;
    std::string GetLevelNameForTracking() override;
    std::string GetLevelForTracking() override;
    bool DailyChallengeSupported() override { return true; }
    /// Saves the level in progress, ends a challenge and goes home; Home and Escape come here.
    void OnClickHome() override;
    void SaveAllLevelsForCurrentGame(const engine::Json& response) override;
    bool SupportAdvancedPlayerPopup() override { return false; }
    void Hack_CompleteLevelBehavior() override;
    void LoadScene(SceneType sceneToLoad) override;
    void PlayGame() override;
    int GetHintsUsed() override;
    bool RandomizedChallengeParsing() override { return false; }
    std::vector<HelpPage> HowToPlayPages() override;
    bool RestartAwardedLevel() override;
};
