#pragma once

#include "shell/frame/SingleScreenBehavior.h"

/// The word search's answers to the shell, read from the controller and the level source; the frame answers by screen.
class WordSearchBehavior : public SingleScreenBehavior {
public:
    void PlayGame() override;
    void WildWeekedOnContinue() override;
    bool SupportsHintTutorials() override { return true; }
    bool SupportsPickerHint() override { return false; }
    void OnClick_UseHint() override;
    int GetHintsUsed() override;
    bool WaitForGenerationBeforeGamePopups() override;
    std::string GetUrlSharePrefix() override { return "http://{0}"; }
    std::string GetLevelForTracking() override;
    std::string GetLevelNameForTracking() override;
    std::string DebugChapterName() override;
    void AppendGameLevelInfo(std::string& builder) override;
    void Hack_CompleteLevelBehavior() override;
    std::vector<HelpPage> HowToPlayPages() override;
    /// The game has one scene, so the awarded level simply starts on the play screen.
    bool RestartAwardedLevel() override;
};
