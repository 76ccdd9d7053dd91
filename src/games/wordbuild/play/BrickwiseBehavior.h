/*
 * Declares which shell features the word-building game takes part in and which requests it answers
 * itself. Fixed answers are given inline, and the rest are worked out from the current mode when
 * asked, so the class keeps no state of its own.
 */
#pragma once

#include "shell/frame/SingleScreenBehavior.h"

/// The word-building game's answers to the shell, by screen, and its ways in: play, home, the free hints.
class BrickwiseBehavior : public SingleScreenBehavior {
public:
    void PlayGame() override;
    void WildWeekedOnContinue() override;
    // Claiming the plain, picker and mega hints goes together with the three click handlers below,
    // which carry them out as free hints.
    bool SupportsHintTutorials() override { return true; }
    bool SupportsPickerHint() override { return true; }
    bool SupportsMegaHint() override { return true; }
    bool SupportAdvancedPlayerPopup() override { return false; }
    void OnClick_UseHint() override;
    void OnClick_UseMegaHint() override;
    void OnClick_UsePickerHint() override;
    int GetHintsUsed() override;
    std::string GetUrlSharePrefix() override { return "https://{0}"; }
    std::string GetLevelForTracking() override;
    std::string GetLevelNameForTracking() override;
    std::string StoreBonusAmountText(engine::Decimal bonusFraction) override;
    std::string DebugChapterName() override;
    void AppendGameLevelInfo(std::string& builder) override;
    void Hack_CompleteLevelBehavior() override;
    std::string GetGameSpecificDebugOptions() override { return "DebugOptions_Brickwise"; }
    std::vector<HelpPage> HowToPlayPages() override;
    bool RestartAwardedLevel() override;
};
