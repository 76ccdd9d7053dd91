#pragma once

#include "core/ports/GameBehavior.h"

/// The word search's answers to the shell, all read from the controller, the level source and the screens.
class WordSearchBehavior : public GameBehavior {
public:
    bool UsesSingleScene() override { return true; }
    SceneType getSceneType() override;
    void OnClickHome() override;
    void PlayGame() override;
    void WildWeekedOnContinue() override;
    bool SupportsHintTutorials() override { return true; }
    bool SupportsPickerHint() override { return false; }
    void OnClick_UseHint() override;
    int GetHintsUsed() override;
    bool WaitForGenerationBeforeGamePopups() override;
    bool AdsAllowedByScene() override;
    std::string GetUrlSharePrefix() override { return "http://{0}"; }
    std::string GetLevelForTracking() override;
    std::string GetLevelNameForTracking() override;
    std::string DebugChapterName() override;
    void Hack_CompleteLevelBehavior() override;
};
