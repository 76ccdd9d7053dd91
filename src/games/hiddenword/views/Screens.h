#pragma once

#include "games/common/SingleScreenScene.h"
#include "games/common/UIScreenChooseLevel.h"
#include "ui/screens/UIScreenController.h"

namespace engine {
class Label;
}
namespace look {
class ProgressBar;
}

namespace Burrowly {

/// The home screen: the logo, the chapter's progress, and the buttons that play on or list the levels.
class UIScreenMain_Burrowly : public UIScreen {
public:
    MainScreenParts parts;

    void OnShowing(const std::string& data) override;
    void OnPlayButtonClicked();
    void OnChooseLevelButtonClicked() { OnPlayButtonClicked(); }
    /// Resumes the level in progress, or starts the player's level.
    void OnPlayOrContinueButtonClicked();
};

/// The chapter's levels. A tap on an open one plays on from the player's level, as the level in progress is kept.
class UIScreenChooseLevel_Burrowly : public WordSearch::UIScreenChooseLevel {
public:
    int currentLevel() const override;
    int currentChapter() const override;
    int maxLevelsPerChapter() const override { return 20; }
    int GetFirstLevelInChapter(int chapter) const override;
    int GetLastLevelInChapter(int chapter) const override;
    std::string GetLevelInfo(int level) const override;
    int GetLevelSize(int level) const override;
    void OnLevelListItemClicked(int level) override;
    void OnCloseClicked();
};

} // namespace Burrowly
