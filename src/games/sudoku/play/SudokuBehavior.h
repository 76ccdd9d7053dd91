#pragma once

#include "shell/frame/SingleScreenBehavior.h"

/// Sudoku's answers to the shell, by the screen on show. Its hints are free and it has no levels to track.
class SudokuBehavior : public SingleScreenBehavior {
public:
    bool SupportsHintTutorials() override { return true; }
    std::string GetUrlSharePrefix() override { return "https://{0}"; }
    /// Back to the game in progress, or to the menu when no difficulty has been chosen.
    void PlayGame() override;
    bool SupportAdvancedPlayerPopup() override { return false; }
    void Hack_CompleteLevelBehavior() override;
    std::string GetGameSpecificDebugOptions() override { return "DebugOptions_Sudoku"; }
    bool ShowAdsControlPopupAutomatically() override { return false; }
    std::vector<HelpPage> HowToPlayPages() override;
};
