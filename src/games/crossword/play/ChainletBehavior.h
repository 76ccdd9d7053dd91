#pragma once

#include "shell/frame/SingleScreenBehavior.h"

/// The crossword's answers to the shell, read from the controller, the level source and the screens.
class ChainletBehavior : public SingleScreenBehavior {
public:
    void PlayGame() override;
    void WildWeekedOnContinue() override;
    bool SupportsHintTutorials() override { return true; }
    bool SupportsHintPopup() override { return true; }
    bool SupportAdvancedPlayerPopup() override { return false; }
    bool ShowCoinCollectOnServerCoinAwardPopup() override { return true; }
    /// A free hint: the shell's hint offers pay for it themselves.
    void OnClick_UseHint() override;
    int GetHintsUsed() override;
    bool WaitForGenerationBeforeGamePopups() override;
    std::string GetUrlSharePrefix() override { return "https://{0}"; }
    std::string GetLevelForTracking() override;
    std::string GetLevelNameForTracking() override;
    std::string StoreBonusAmountText(engine::Decimal bonusFraction) override;
    void AppendGameLevelInfo(std::string& builder) override;
    void Hack_CompleteLevelBehavior() override;
    std::string GetGameSpecificDebugOptions() override { return "DebugOptions_Chainlet"; }
    std::vector<HelpPage> HowToPlayPages() override;
    /// The awarded level begins afresh in place of the saved one.
    bool RestartAwardedLevel() override;
};
